/*
 * Turns a failure into a log file, and into an archive that can be mailed or saved. An escaped
 * exception or std::terminate is reported by the failing process itself: handle_crash() builds a
 * report and show() presents it. After a fatal signal the process may neither allocate nor look up
 * symbols, so on_signal() only writes raw bytes, and a later start turns them into a log through
 * report_pending(), read_dump() and log_from_dump(). install() has to run before any of this,
 * because the handlers depend on the file name, the notice and the stack it prepares.
 */
#include "app/crash_report.hpp"

#include "app/dialogs/crash_dialogs.hpp"
#include "app/message_text.hpp"

#include "common/file.hpp"

#include "platform/sys/unique_file.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/core/demangle.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <boost/stacktrace.hpp>
#include <boost/stacktrace/safe_dump_to.hpp>

#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sstream>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace crashrpt {

std::wstring support_address;
std::wstring mail_subject;

namespace {

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

// install() sets the handler for this list and on_signal() resets the same list. A signal added
// here also needs its case in signal_name(), or the log calls it "UNKNOWN".
const int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Callback of dl_iterate_phdr. The main program comes first and has an empty name, so an empty
// name is replaced by the program's path only while the list is still empty; later nameless
// entries are dropped.
int collect_module(dl_phdr_info* info, size_t, void* data)
{
    auto& out = *static_cast<std::vector<std::pair<std::string, std::uintptr_t>>*>(data);
    std::string name = info->dlpi_name ? info->dlpi_name : "";
    if (name.empty() && out.empty())
        name = file::modname(nullptr).string();
    if (!name.empty())
        out.emplace_back(name, static_cast<std::uintptr_t>(info->dlpi_addr));
    // Any other value would stop the walk at this module.
    return 0;
}

// One line of the stack: the frame's number, its address as the failing process had it, and
// the function and source line found at `here`, the same code in this process (null: unknown).
void write_frame(std::ostream& log, int n, const void* address, const void* here, const std::string& where)
{
    log << boost::format("#%d %p") % n % address;
    if (here) {
        const boost::stacktrace::frame frame(here);
        const std::string name = frame.name();
        if (!name.empty())
            log << ' ' << name;
        const auto file = frame.source_file();
        if (!file.empty())
            log << boost::format(" (%s:%d)") % file % frame.source_line();
    } else if (!where.empty()) {
        log << ' ' << where;
    }
    log << '\n';
}

void write_system(std::ostream& log)
{
    log << "System Information\n";
    utsname u{};
    if (::uname(&u) == 0)
        log << boost::format("%s %s %s %s\n") % u.sysname % u.release % u.version % u.machine;
    log << boost::format("Number of processors: %d\n\n") % ::sysconf(_SC_NPROCESSORS_ONLN);
}

void write_modules(std::ostream& log, const std::vector<std::pair<std::string, std::uintptr_t>>& modules)
{
    int n = 0;
    for (const auto& [path, base] : modules) {
        const file::version v{std::filesystem::path(path)};
        log << boost::format("Module %d\n%s\nImage Base 0x%x\nFile version: %s\tProduct version: %s\n\n") % ++n % path
                   % base % wide_to_utf8(v.file_version()) % wide_to_utf8(v.product_version());
    }
}

void write_signal(std::ostream& log, int signal, int code, const void* address)
{
    log << boost::format("Exception Information\nSignal: %d (%s)\tCode: %d\nAddress: %p\n\n") % signal
               % signal_name(signal) % code % address;
}

std::string log_text(const std::exception* e)
{
    // Runs in the process that failed, so each address serves both for printing and for the symbol
    // lookup. The stack is taken here, which puts the reporting functions themselves in its first
    // frames.
    std::ostringstream log;
    if (e)
        log << boost::format("Unhandled exception %s: %s\n\n") % boost::core::demangle(typeid(*e).name()) % e->what();
    write_system(log);
    log << "Stack\n";
    int n = 0;
    for (const auto& frame : boost::stacktrace::stacktrace())
        write_frame(log, n++, frame.address(), frame.address(), {});
    log << '\n';
    std::vector<std::pair<std::string, std::uintptr_t>> modules;
    ::dl_iterate_phdr(collect_module, &modules);
    write_modules(log, modules);
    return log.str();
}

// ---- the raw stack of a fatal signal --------------------------------------------------------

// What the signal handler writes: this header, the return addresses, then the process's memory
// map as /proc/self/maps gives it, to the end of the file.
struct dump_header {
    char magic[8];
    std::uint32_t signal;
    std::int32_t code;
    std::uint64_t address;
    std::uint64_t frame_bytes;
};
// The header is written and read back as it lies in memory, by two different runs of the program.
// A change of its layout needs a different mark here, or a file left by an earlier build would be
// read with the wrong fields.
constexpr char dump_magic[8] = {'o', 'r', 'd', 'i', 'k', 's', 't', '1'};
constexpr std::size_t max_frames = 128;
// The largest file read_dump() accepts, which bounds the memory that a file in the temporary
// folder can claim at start.
constexpr std::size_t max_dump = 16 * 1024 * 1024;

// Made by install(), so that the handler only copies bytes.
char dump_path[4096];
// The finished text for stderr, converted beforehand because the handler may not allocate.
char dump_notice[8192];
std::size_t dump_notice_size = 0;

// write() may take only a part, so the rest is sent until nothing is left. An interrupted call is
// repeated; a result of 0 counts as failure, which keeps the loop from spinning without progress.
bool write_all(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Async-signal-safe: open, write, read and close only.
void dump_raw_stack(int signal, const siginfo_t* info)
{
    // Lives on the handler's alternate stack, as does the copy buffer below: with 8-byte pointers
    // that is 128 * 8 = 1024 bytes plus 4096, well within the 64 KiB that install() reserves at
    // the least. Keep this in mind before raising max_frames.
    void* frames[max_frames];
    const std::size_t depth = boost::stacktrace::safe_dump_to(0, frames, sizeof frames);
    if (dump_path[0] == '\0')
        return;
    // O_EXCL and O_NOFOLLOW make the call fail when anything, even a link, already has this name,
    // so no existing file is overwritten; mode 0600 keeps the addresses from other users.
    const int fd = ::open(dump_path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    dump_header h{};
    for (std::size_t i = 0; i < sizeof h.magic; ++i)
        h.magic[i] = dump_magic[i];
    h.signal = static_cast<std::uint32_t>(signal);
    h.code = info ? info->si_code : 0;
    h.address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    h.frame_bytes = std::min(depth, max_frames) * sizeof(void*);
    // When the disk fills up here, the file stays shorter than its header promises, and
    // log_from_dump() rejects it by that length.
    if (write_all(fd, &h, sizeof h) && write_all(fd, frames, h.frame_bytes)) {
        const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        if (maps >= 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(maps, buffer, sizeof buffer)) > 0
                   && write_all(fd, buffer, static_cast<std::size_t>(n))) {}
            ::close(maps);
        }
    }
    ::close(fd);
    write_all(STDERR_FILENO, dump_notice, dump_notice_size);
}

// One line of /proc/<pid>/maps that maps a file.
struct mapping {
    std::uintptr_t start, end, offset;
    std::string path;
};

std::vector<mapping> parse_maps(std::istream& in)
{
    std::vector<mapping> out;
    std::string line;
    // For "7f0000001000-7f0000003000 r-xp 00001000 08:01 42 /usr/lib/a b.so" the result is start
    // 0x7f0000001000, end 0x7f0000003000, offset 0x1000 and the path with its space, since the
    // path is read to the end of the line. Anonymous memory and entries such as [stack] have no
    // path starting with '/' and are skipped; so is a line whose numbers do not parse.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, dev, inode, path;
        fields >> range >> perms >> offset >> dev >> inode;
        std::getline(fields >> std::ws, path);
        const auto dash = range.find('-');
        if (path.empty() || path[0] != '/' || dash == std::string::npos)
            continue;
        try {
            out.push_back({std::stoull(range.substr(0, dash), nullptr, 16),
                           std::stoull(range.substr(dash + 1), nullptr, 16), std::stoull(offset, nullptr, 16), path});
        } catch (const std::exception&) {}
    }
    return out;
}

// The end is exclusive, as in the maps file, so adjoining mappings never both match. The pointer
// refers into maps and is valid only as long as that vector is unchanged.
const mapping* mapping_of(const std::vector<mapping>& maps, std::uintptr_t address)
{
    for (const auto& m : maps)
        if (address >= m.start && address < m.end)
            return &m;
    return nullptr;
}

// Where the code at `address` of the failed process lies in this process, when the same file
// is loaded here too; its file and offset for the log otherwise.
const void* address_here(const std::vector<mapping>& then, const std::vector<mapping>& now, std::uintptr_t address,
                         std::string& where)
{
    const mapping* m = mapping_of(then, address);
    if (!m)
        return nullptr;
    // The position within the file is what both processes have in common, as load addresses differ
    // from run to run. With start 0x7000, offset 0x1000 and address 0x7234 it is 0x7234 - 0x7000 +
    // 0x1000 = 0x1234.
    const std::uintptr_t file_offset = address - m->start + m->offset;
    where = (boost::format("%s+0x%x") % m->path % file_offset).str();
    // Continuing that example, if this process maps offset 0x1000 of the same file at 0x9000, the
    // code is found at 0x9000 + (0x1234 - 0x1000) = 0x9234. A file is usually mapped in several
    // pieces, so the offset has to fall within the piece as well.
    for (const auto& n : now)
        if (n.path == m->path && file_offset >= n.offset && file_offset < n.offset + (n.end - n.start))
            return reinterpret_cast<const void*>(n.start + (file_offset - n.offset));
    return nullptr;
}

// The log of a raw stack; empty when the bytes are not one.
std::string log_from_dump(const std::string& bytes)
{
    dump_header h{};
    if (bytes.size() < sizeof h)
        return {};
    // Copied rather than cast, because the string's bytes need not be aligned for the header.
    std::memcpy(&h, bytes.data(), sizeof h);
    // The size test above has to come first: without it the subtraction could wrap around to a
    // huge number and let any frame_bytes through.
    if (std::memcmp(h.magic, dump_magic, sizeof h.magic) != 0 || h.frame_bytes > bytes.size() - sizeof h
        || h.frame_bytes % sizeof(void*) != 0)
        return {};
    // With 8-byte pointers and 3 frames the header takes 32 bytes and the addresses 24, so the
    // text of the memory map starts at byte 56.
    std::vector<std::uintptr_t> frames(h.frame_bytes / sizeof(void*));
    std::memcpy(frames.data(), bytes.data() + sizeof h, h.frame_bytes);
    std::istringstream then_text(bytes.substr(sizeof h + h.frame_bytes));
    const auto then = parse_maps(then_text);
    std::ifstream now_text("/proc/self/maps");
    const auto now = parse_maps(now_text);

    std::ostringstream log;
    write_signal(log, static_cast<int>(h.signal), h.code, reinterpret_cast<const void*>(h.address));
    write_system(log);
    log << "Stack\n";
    int n = 0;
    for (std::uintptr_t address : frames) {
        // The stack dump ends with a zero frame, which is counted in its depth but is no address.
        // A stack cut off at max_frames may lack it, and then the vector's end stops the loop.
        if (address == 0)
            break;
        std::string where;
        // A return address points after its call: the call itself is one byte before.
        const void* here = address_here(then, now, address - 1, where);
        write_frame(log, n++, reinterpret_cast<const void*>(address), here, where);
    }
    log << '\n';
    std::vector<std::pair<std::string, std::uintptr_t>> modules;
    // The mapping of a file's beginning gives its image base. The modules come from the failed
    // process's map, not from this one, because the printed addresses belong to that process.
    for (const auto& m : then)
        if (m.offset == 0
            && std::none_of(modules.begin(), modules.end(), [&](const auto& x) { return x.first == m.path; }))
            modules.emplace_back(m.path, m.start);
    write_modules(log, modules);
    return log.str();
}

// The bytes of a raw stack this user left; empty for anything else.
std::string read_dump(const std::string& path)
{
    // The folder is shared with other users: O_NOFOLLOW refuses a link in place of the file, and
    // O_NONBLOCK keeps the open from hanging on a pipe of that name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string bytes;
    struct stat st {};
    // Asked of the open descriptor and not of the path, so the file that is checked is the one
    // that is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && st.st_size > 0
        && static_cast<std::size_t>(st.st_size) <= max_dump) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        ssize_t n;
        while (got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0)
            got += static_cast<std::size_t>(n);
        // The file may have shrunk since fstat; only the bytes really read are kept.
        bytes.resize(got);
    }
    ::close(fd);
    return bytes;
}

std::string program_base()
{
    return file::modname(nullptr).stem().string();
}

void on_signal(int signal, siginfo_t* info, void*)
{
    // A second failure while reporting ends the process at once.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int s : fatal_signals)
        ::sigaction(s, &dfl, nullptr);
    dump_raw_stack(signal, info);
    // Ends the process by the same signal, now with its default action.
    sigset_t set;
    // The kernel blocks a signal while its handler runs, so raise() would only leave it pending.
    // Unblocked, it ends the process at this point, and the parent sees a death by that signal.
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Throws the current exception again just to learn its type: one derived from std::exception is
// reported with its type and text, anything else, or a terminate without an exception, without
// them. The report is made inside the catch block, where the caught object is certain to be alive.
void on_terminate()
{
    std::set_terminate(nullptr);
    const std::exception* e = nullptr;
    std::exception_ptr current = std::current_exception();
    try {
        if (current)
            std::rethrow_exception(current);
    } catch (const std::exception& caught) {
        e = &caught;
        handle_crash(0, e);
        std::exit(-1);
    } catch (...) {}
    handle_crash(0, nullptr);
    std::exit(-1);
}

// Starts the program named by args[0], found through PATH, and waits for it to end. No shell is
// involved, so the arguments need no quoting. The result is the exit code, or -1 when the program
// did not start or was ended by a signal; args must not be empty.
int run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

const char* signal_name(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "UNKNOWN";
    }
}

std::string temp_folder()
{
    boost::system::error_code ec;
    auto dir = boost::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

// The empty file stays on disk and reserves the name for the caller, who fills it later.
std::wstring create_report_file(const std::wstring& base, const std::string& suffix)
{
    std::string name;
    const int fd = platform::sys::create_unique(AT_FDCWD, temp_folder() + "/" + wide_to_utf8(base), suffix, 0600, name);
    if (fd < 0)
        return {};
    ::close(fd);
    return utf8_to_wide(name);
}

void install()
{
    // The raw stack's file: a name nobody can foresee, made now so that the handler only opens it.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[12] = {};
    std::string name = temp_folder() + "/" + program_base() + "-crash-";
    // Without random bytes dump_path stays empty; dump_raw_stack() then writes nothing, and
    // on_signal() just ends the process.
    if (::getrandom(random, sizeof random, 0) == static_cast<ssize_t>(sizeof random)) {
        for (unsigned char r : random)
            name += letters[r % (sizeof letters - 1)];
        name += ".stack";
        // A name of 4095 characters is the longest that fits with its terminator. A longer one is
        // not cut, as that would name a different file, but leaves dump_path empty.
        if (name.size() < sizeof dump_path)
            std::memcpy(dump_path, name.c_str(), name.size() + 1);
    }
    const std::string notice = "ordik: " + wide_to_utf8(message_text(msg::crash_subject)) + "\nordik: " + name + "\n";
    // A notice longer than the buffer is cut; the handler uses the stored size and needs no
    // terminator.
    dump_notice_size = std::min(notice.size(), sizeof dump_notice);
    std::memcpy(dump_notice, notice.data(), dump_notice_size);

    // Its own stack, so that a stack overflow can still be reported.
    static std::vector<char> alt(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    // The vector behind it is static because the kernel keeps using this memory after install()
    // returns. The setting belongs to the calling thread alone.
    stack_t ss{};
    ss.ss_sp = alt.data();
    ss.ss_size = alt.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = on_signal;
    // SA_SIGINFO supplies the code and address that go into the dump's header; SA_ONSTACK moves
    // the handler to the alternate stack, without which that stack would be unused.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : fatal_signals)
        ::sigaction(s, &sa, nullptr);
    std::set_terminate(on_terminate);
}

report::report(int, const std::exception* e) : base(utf8_to_wide(program_base()))
{
    write_log_file(log_text(e));
}

report::report(const std::wstring& dump) : base(utf8_to_wide(program_base()))
{
    const std::string path = wide_to_utf8(dump);
    const std::string text = log_from_dump(read_dump(path));
    ::unlink(path.c_str());
    // The raw file is already removed, whether it held a stack or not, so an unusable one is not
    // read again at the next start. Without text the report has no files, and report_pending()
    // passes over it.
    if (!text.empty())
        write_log_file(text);
}

void report::write_log_file(const std::string& text)
{
    std::string name;
    const int fd = platform::sys::create_unique(AT_FDCWD, temp_folder() + "/" + wide_to_utf8(base) + "-crash-", ".log",
                                                0600, name);
    if (fd < 0)
        return;
    const bool written = write_all(fd, text.data(), text.size());
    // The close is checked too, because some file systems report a failed write only then. A log
    // that may be incomplete is deleted and not listed.
    if (::close(fd) == 0 && written) {
        log_path_ = utf8_to_wide(name);
        files[log_path_] = L"Журнал ошибки со стеком вызовов";
    } else {
        ::unlink(name.c_str());
    }
}

void report::make_zip()
{
    // A second call keeps the path and rebuilds the archive there, so files added in between are
    // included.
    if (zip_path.empty())
        zip_path = create_report_file(base + L"-crashreport-", ".zip");
    if (zip_path.empty())
        return;
    int err = 0;
    zip_t* z = ::zip_open(wide_to_utf8(zip_path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return;
    // libzip reads the sources only in zip_close(), so the listed files have to exist until then.
    for (const auto& [path, descr] : files) {
        const std::string file = wide_to_utf8(path);
        zip_source_t* src = ::zip_source_file(z, file.c_str(), 0, -1);
        if (!src)
            continue;
        const std::string name = std::filesystem::path(file).filename().string();
        // Entries carry the bare file name, so of /a/x.log and /b/x.log only the later one
        // remains. A successful add takes over the source; after a failed one it is still ours to
        // free.
        if (::zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
            ::zip_source_free(src);
    }
    // A failed close leaves the archive open in memory, and zip_discard() is what releases it.
    if (::zip_close(z) != 0)
        ::zip_discard(z);
}

bool report::send_mail() const
{
    if (support_address.empty())
        return false;
    std::vector<std::string> args{"xdg-email", "--utf8",
                                  "--subject", wide_to_utf8(mail_subject),
                                  "--body",    wide_to_utf8(message_text(msg::crash_prompt))};
    if (!zip_path.empty())
        args.insert(args.end(), {"--attach", wide_to_utf8(zip_path)});
    args.push_back(wide_to_utf8(support_address));
    // True means that xdg-email ended with code 0, not that the mail was sent.
    return run(args) == 0;
}

bool report::save_as(const std::wstring& path) const
{
    // Needs the archive of make_zip(): with an empty zip_path the copy fails and the result is
    // false.
    boost::system::error_code ec;
    boost::filesystem::copy_file(wide_to_utf8(zip_path), wide_to_utf8(path),
                                 boost::filesystem::copy_option::overwrite_if_exists, ec);
    return !ec;
}

namespace {

void show(report& r)
{
    // While a page shows the windows the user decides, even once the main window is gone;
    // otherwise the report is packed. Its place is told.
    if (platform::win::screen_attached())
        show_report(r);
    else
        r.make_zip();
    std::cerr << "ordik: " << wide_to_utf8(message_text(msg::crash_subject)) << "\n";
    if (!r.log_path().empty())
        std::cerr << "ordik: " << wide_to_utf8(r.log_path()) << "\n";
    // libzip leaves no file for an archive without entries, so a set path alone does not prove
    // that there is one to announce.
    if (!r.zip_path.empty() && std::filesystem::exists(wide_to_utf8(r.zip_path)))
        std::cerr << "ordik: " << wide_to_utf8(r.zip_path) << "\n";
    std::cerr.flush();
}

} // namespace

void handle_crash(int signal, const std::exception* e)
{
    report r(signal, e);
    show(r);
}

std::vector<std::wstring> pending_dumps()
{
    std::vector<std::wstring> out;
    const std::string prefix = program_base() + "-crash-";
    std::error_code ec;
    // An unreadable folder, or an error on the way, ends the loop without an exception; what was
    // found so far is returned.
    for (std::filesystem::directory_iterator it(temp_folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The logs share the prefix, so the suffix tells the raw stacks apart. This process's own
        // name is left out, as it does not belong to an earlier run.
        if (name.starts_with(prefix) && name.ends_with(".stack") && name != std::filesystem::path(dump_path).filename())
            out.push_back(utf8_to_wide(it->path().string()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void report_pending()
{
    for (const std::wstring& dump : pending_dumps()) {
        report r(dump);
        if (!r.files.empty())
            show(r);
    }
}

} // namespace crashrpt
