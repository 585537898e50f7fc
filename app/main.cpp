#include "app/application.hpp"
#include "app/crash_report.hpp"
#include "app/main_frame.hpp"
#include "app/message_text.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/web/screen.hpp"
#include "platform/win/help.hpp"
#include "platform/win/ui.hpp"

#include <chrono>
#include <exception>
#include <iostream>
#include <memory>

#ifndef ORDIK_SUPPORT_ADDRESS
#define ORDIK_SUPPORT_ADDRESS ""
#endif

namespace {

constexpr std::chrono::seconds page_grace{3};

} // namespace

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
        auto& link = screen.link();
        // The pages' help links offer the file as the help command does; the browser's viewer
        // finds the topic.
        platform::win::set_help_handler([&link](const std::filesystem::path& file, const std::wstring&) {
            return link.show_help_file(file.string());
        });
        app.on_main_window = [&link](main_frame& frame) {
            frame.show_help = [&link](const std::wstring& path) {
                link.show_help_file(platform::sys::wide_to_utf8(path));
            };
            // The page asks before it is left while changes would be lost; once it has gone for
            // longer than a reload takes, the program ends.
            frame.modified_changed = [&link](bool modified) { link.set_leave_question(modified); };
            link.on_page_gone(page_grace, [&frame, alive = frame.lifetime()] {
                if (!alive.expired())
                    frame.close_unattended();
            });
            // A fatal signal of an earlier run left its raw stack: its report comes as soon as
            // the page shows the windows, so that the user can answer it.
            if (!crashrpt::pending_dumps().empty()) {
                auto cookie = std::make_shared<int>();
                *cookie = platform::win::ui::get().add_idle_handler([cookie, hwnd = frame.hwnd()] {
                    if (!platform::win::screen_attached())
                        return false;
                    platform::win::ui::get().remove_handler(*cookie);
                    platform::win::ui::get().post_input(hwnd, [] { crashrpt::report_pending(); });
                    return false;
                });
            }
        };
        // An error the run lets out is shown while the page still shows the windows.
        const int code = run_reporting([&] { return app.run(command_line_path(argc, argv)); });
        platform::win::set_help_handler({});
        link.end();
        return code;
    } catch (const std::exception& e) {
        // Before the screen exists nobody can be asked: the report is packed.
        std::cerr << "ordik: " << e.what() << std::endl;
        crashrpt::handle_crash(0, &e);
        return -1;
    }
}
