#pragma once
// Reports of failures the program cannot recover from: a fatal signal, std::terminate, an
// exception that escapes the entry point. The report is a log with the failure, the system,
// a symbolised stack and the loaded modules (no memory contents), and optionally the open
// configuration; it can be zipped and sent to technical support or saved.

#include <exception>
#include <map>
#include <string>

namespace crashrpt {

// The support address (a build setting; empty: no mail is offered) and the mail's subject.
extern std::wstring support_address;
extern std::wstring mail_subject;

// Handlers of fatal signals and std::terminate.
void install();

// The signal's name ("SIGSEGV"); "UNKNOWN" for others.
const char* signal_name(int signal);

class report {
public:
    // Writes the log for a signal (0: none) and an exception (null: none).
    report(int signal, const std::exception* e);

    // The program file's name without folder and extension.
    std::wstring base;
    std::wstring zip_path;
    // Files of the report by full path, with their descriptions.
    std::map<std::wstring, std::wstring> files;

    // The archive of every file, each under its own file name.
    void make_zip() const;
    // Hands the archive to the user's mail program (xdg-email); false when that failed.
    bool send_mail() const;
    // Copies the archive to path, replacing a file there.
    bool save_as(const std::wstring& path) const;

    std::wstring log_path() const;
};

// The whole report of one failure; the caller ends the process afterwards.
void handle_crash(int signal, const std::exception* e);

} // namespace crashrpt
