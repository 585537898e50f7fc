#include "app/crash_report.hpp"

#include "app/dialogs/crash_dialogs.hpp"
#include "app/message_text.hpp"

#include "file.hpp"

#include "platform/sys/utf8.hpp"

#include <boost/core/demangle.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <boost/stacktrace.hpp>

#include <zip.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <link.h>
#include <spawn.h>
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

const int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::string temp_folder()
{
    boost::system::error_code ec;
    auto dir = boost::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

int collect_module(dl_phdr_info* info, size_t, void* data)
{
    auto& out = *static_cast<std::vector<std::pair<std::string, std::uintptr_t>>*>(data);
    std::string name = info->dlpi_name ? info->dlpi_name : "";
    if (name.empty() && out.empty())
        name = file::modname(nullptr).string();
    if (!name.empty())
        out.emplace_back(name, static_cast<std::uintptr_t>(info->dlpi_addr));
    return 0;
}

void write_log(std::ostream& log, int signal, const siginfo_t* info, const std::exception* e)
{
    if (e) {
        log << boost::format("Unhandled exception %s: %s\n\n") % boost::core::demangle(typeid(*e).name()) % e->what();
    }
    if (signal) {
        log << boost::format("Exception Information\nSignal: %d (%s)\tCode: %d\nAddress: 0x%p\n\n") % signal %
                   signal_name(signal) % (info ? info->si_code : 0) % (info ? info->si_addr : nullptr);
    }
    log << "System Information\n";
    utsname u{};
    if (::uname(&u) == 0)
        log << boost::format("%s %s %s %s\n") % u.sysname % u.release % u.version % u.machine;
    log << boost::format("Number of processors: %d\n\n") % ::sysconf(_SC_NPROCESSORS_ONLN);

    log << "Stack\n";
    int n = 0;
    for (const auto& frame : boost::stacktrace::stacktrace()) {
        log << boost::format("#%d 0x%p %s") % n++ % frame.address() % frame.name();
        const auto file = frame.source_file();
        if (!file.empty())
            log << boost::format(" (%s:%d)") % file % frame.source_line();
        log << '\n';
    }
    log << '\n';

    std::vector<std::pair<std::string, std::uintptr_t>> modules;
    ::dl_iterate_phdr(collect_module, &modules);
    n = 0;
    for (const auto& [path, base] : modules) {
        const file::version v{std::filesystem::path(path)};
        log << boost::format("Module %d\n%s\nImage Base 0x%x\nFile version: %s\tProduct version: %s\n\n") % ++n % path %
                   base % wide_to_utf8(v.file_version()) % wide_to_utf8(v.product_version());
    }
}

siginfo_t last_signal_info;

void on_signal(int signal, siginfo_t* info, void*)
{
    // A second failure while reporting ends the process at once.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    for (int s : fatal_signals)
        ::sigaction(s, &dfl, nullptr);
    if (info)
        last_signal_info = *info;
    handle_crash(signal, nullptr);
    // Ends the process by the same signal, now with its default action.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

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
    } catch (...) {
    }
    handle_crash(0, nullptr);
    std::exit(-1);
}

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

void install()
{
    // Its own stack, so that a stack overflow can still be reported.
    static std::vector<char> alt(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    stack_t ss{};
    ss.ss_sp = alt.data();
    ss.ss_size = alt.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa{};
    sa.sa_sigaction = on_signal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : fatal_signals)
        ::sigaction(s, &sa, nullptr);
    std::set_terminate(on_terminate);
}

report::report(int signal, const std::exception* e)
{
    const std::string folder = temp_folder();
    base = utf8_to_wide(file::modname(nullptr).stem().string());
    zip_path = utf8_to_wide(folder + "/" + wide_to_utf8(base) + "-crashreport.zip");
    ::unlink(wide_to_utf8(zip_path).c_str());

    const std::string log = wide_to_utf8(log_path());
    std::ofstream out(log, std::ios::trunc);
    if (!out)
        return;
    write_log(out, signal, signal ? &last_signal_info : nullptr, e);
    out.flush();
    if (out.good())
        files[log_path()] = L"Журнал ошибки со стеком вызовов";
}

std::wstring report::log_path() const
{
    return utf8_to_wide(temp_folder() + "/" + wide_to_utf8(base) + "-crash.log");
}

void report::make_zip() const
{
    int err = 0;
    zip_t* z = ::zip_open(wide_to_utf8(zip_path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return;
    for (const auto& [path, descr] : files) {
        const std::string file = wide_to_utf8(path);
        zip_source_t* src = ::zip_source_file(z, file.c_str(), 0, -1);
        if (!src)
            continue;
        const std::string name = std::filesystem::path(file).filename().string();
        if (::zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
            ::zip_source_free(src);
    }
    if (::zip_close(z) != 0)
        ::zip_discard(z);
}

bool report::send_mail() const
{
    if (support_address.empty())
        return false;
    std::vector<std::string> args{"xdg-email", "--utf8", "--subject", wide_to_utf8(mail_subject), "--body",
                                  wide_to_utf8(message_text(msg::crash_prompt))};
    if (!zip_path.empty())
        args.insert(args.end(), {"--attach", wide_to_utf8(zip_path)});
    args.push_back(wide_to_utf8(support_address));
    return run(args) == 0;
}

bool report::save_as(const std::wstring& path) const
{
    boost::system::error_code ec;
    boost::filesystem::copy_file(wide_to_utf8(zip_path), wide_to_utf8(path),
                                 boost::filesystem::copy_option::overwrite_if_exists, ec);
    return !ec;
}

void handle_crash(int signal, const std::exception* e)
{
    report r(signal, e);
    // With a window a user sees the user decides; otherwise the report is packed. Its place is told.
    if (!platform::win::ui::get().windows().empty() && platform::win::screen_attached())
        show_report(r);
    else
        r.make_zip();
    std::cerr << "ordik: " << wide_to_utf8(message_text(msg::crash_subject)) << "\n"
              << "ordik: " << wide_to_utf8(r.log_path()) << "\n";
    if (std::filesystem::exists(wide_to_utf8(r.zip_path)))
        std::cerr << "ordik: " << wide_to_utf8(r.zip_path) << "\n";
    std::cerr.flush();
}

} // namespace crashrpt
