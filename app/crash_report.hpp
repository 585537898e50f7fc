#pragma once
// Reports of failures the program cannot recover from: a fatal signal, std::terminate, an
// exception that escapes the entry point. The report is a log with the failure, the system,
// a symbolised stack and the loaded modules (no memory contents), and optionally the open
// configuration; it can be zipped and sent to technical support or saved.
//
// A fatal signal leaves only a raw stack: the handler writes the return addresses and the
// process's memory map to a new file and ends the process. The next start builds the report
// from that file (pending_dumps, report_pending).

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace crashrpt {

// The support address (a build setting; empty: no mail is offered) and the mail's subject.
extern std::wstring support_address;
extern std::wstring mail_subject;

// Handlers of fatal signals and std::terminate.
void install();

// The signal's name ("SIGSEGV"); "UNKNOWN" for others.
const char* signal_name(int signal);

// The temporary folder of the reports.
std::string temp_folder();

// Creates "<folder>/<base><random><suffix>" for this user alone (0600, never through a link or
// over a file there); its path, or empty when it cannot be made.
std::wstring create_report_file(const std::wstring& base, const std::string& suffix);

class report {
public:
    // Writes the log of the current point, for an exception (null: none); the signal is
    // unused (a fatal signal's report comes from its raw stack).
    report(int signal, const std::exception* e);
    // Writes the log from the raw stack a fatal signal left, and removes that file. A file that
    // is not this user's own regular file, or not a stack at all, gives a report without a log.
    explicit report(const std::wstring& dump);

    // The program file's name without folder and extension.
    std::wstring base;
    // The archive; made by make_zip.
    std::wstring zip_path;
    // Files of the report by full path, with their descriptions.
    std::map<std::wstring, std::wstring> files;

    // The archive of every file, each under its own file name.
    void make_zip();
    // Hands the archive to the user's mail program (xdg-email); false when that failed.
    bool send_mail() const;
    // Copies the archive to path, replacing a file there.
    bool save_as(const std::wstring& path) const;

    const std::wstring& log_path() const { return log_path_; }

private:
    void write_log_file(const std::string& text);

    std::wstring log_path_;
};

// The whole report of one failure; the caller ends the process afterwards.
void handle_crash(int signal, const std::exception* e);

// Raw stacks that fatal signals of earlier runs left in the temporary folder.
std::vector<std::wstring> pending_dumps();
// The report of each of them, shown as handle_crash shows one.
void report_pending();

} // namespace crashrpt
