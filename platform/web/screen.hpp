#pragma once
// The window system shown in the browser. Every window of platform::win with a document of
// its own (top-level windows, dialogs, message boxes, MDI children) becomes a window of the
// page and is kept in step with it: text, shown, placement, activation, modality, progress,
// flashing, the busy cursor, the clipboard and printing. The page's input goes back through
// the window system's queue, so it runs in order with the window messages and only where a
// modal loop lets it; what the documents changed is sent whenever a loop turn ends or a loop
// pumps.

#include "platform/web/browser.hpp"
#include "platform/web/link.hpp"

#include <memory>
#include <string>

namespace platform::web {

struct screen_options {
    unsigned short port = 0;                            // 0: any free port
    browser_choice browser = browser_choice::automatic; // none: only print the URL
};

// The screen's options of a command line: --no-browser, --port=N. Other arguments are left
// to the program.
screen_options screen_options_from(int argc, const char* const* argv);

// Serves the windows from 127.0.0.1 on the window system's io_context for its life and opens
// the browser on them (the browser process is reaped when it ends). Windows that exist when
// it is made are shown too.
class screen {
public:
    explicit screen(const screen_options& options = {});
    ~screen();
    screen(const screen&) = delete;
    screen& operator=(const screen&) = delete;

    // http://127.0.0.1:PORT/TOKEN/
    std::string url() const;
    client_link& link();

    class impl;

private:
    std::unique_ptr<impl> impl_;
};

} // namespace platform::web
