/*
 * Carries the program from loading the device modules to its exit code. The constructors load the
 * modules and the destructor releases them, so the object has to outlive whatever uses a device.
 * run() installs the error box for failing window handlers, creates the main window, picks the
 * start document and enters the message loop. An exception that escapes a body given to
 * run_reporting() is shown, written up as a crash report and turned into -1.
 */
#include "app/application.hpp"

#include "app/crash_report.hpp"
#include "app/main_frame.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "common/exception.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/failure_report.hpp"
#include "platform/win/ui.hpp"

#include <cstring>
#include <fstream>
#include <iostream>

using platform::sys::utf8_to_wide;

application::application()
{
    device::factory::init();
}

application::application(const std::filesystem::path& module_folder)
{
    device::factory::init(module_folder);
}

application::~application()
{
    device::factory::done();
}

void report_handler_failures()
{
    platform::win::set_failure_report([](HWND where, const std::exception& e) {
        std::cerr << "ordik: " << e.what() << std::endl;
        show_error(where, boost::wformat(L"Действие не выполнено из-за ошибки: %s\nДокументы открыты, их изменения "
                                         L"не потеряны.")
                              % what_text(e));
    });
}

int application::run(const std::wstring& command_line)
{
    report_handler_failures();
    // Declared before the window, so it is destroyed after it: a handler that fails while the
    // window is torn down still gets its error box.
    struct reporting {
        ~reporting() { platform::win::set_failure_report(nullptr); }
    } const reported;
    main_frame frame;
    frame.create();
    if (on_main_window)
        on_main_window(frame);
    if (!command_line.empty())
        frame.open_command_line(command_line);
    else
        frame.start_variant();
    const int code = platform::win::ui::get().run();
    return code;
}

int run_reporting(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        std::cerr << "ordik: " << e.what() << std::endl;
        // The main window, gone with the failed run, asked the loop to end.
        platform::win::ui::get().drop_quit();
        show_error(nullptr, e);
        crashrpt::handle_crash(0, &e);
        return -1;
    }
}

bool debugger_attached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The label is 10 characters long and strtol skips the tab after it, so "TracerPid:\t0" gives
    // false and "TracerPid:\t512" gives true.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    return false;
}

std::wstring command_line_path(int argc, const char* const* argv)
{
    // Arguments after the first path are ignored: "--port=80 a b" gives "a".
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-browser") == 0 || std::strncmp(argv[i], "--port=", 7) == 0)
            continue;
        return utf8_to_wide(argv[i]);
    }
    return {};
}
