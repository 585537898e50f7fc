#include "app/application.hpp"
#include "app/crash_report.hpp"
#include "app/main_frame.hpp"
#include "app/message_text.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/web/screen.hpp"

#include <exception>
#include <iostream>

#ifndef ORDIK_SUPPORT_ADDRESS
#define ORDIK_SUPPORT_ADDRESS ""
#endif

int main(int argc, char** argv)
{
    crashrpt::support_address = platform::sys::utf8_to_wide(ORDIK_SUPPORT_ADDRESS);
    crashrpt::mail_subject = message_text(msg::crash_subject);
    if (!debugger_attached())
        crashrpt::install();
    try {
        application app;
        // The windows are shown in the browser for the whole run.
        platform::web::screen screen(platform::web::screen_options_from(argc, argv));
        app.on_main_window = [&screen](main_frame& frame) {
            frame.show_help = [&screen](const std::wstring& path) {
                screen.link().show_help_file(platform::sys::wide_to_utf8(path));
            };
        };
        return app.run(command_line_path(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "ordik: " << e.what() << std::endl;
        crashrpt::handle_crash(0, &e);
        return -1;
    }
}
