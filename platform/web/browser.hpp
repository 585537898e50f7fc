#pragma once
// Opens the program's window in a browser.

#include <string>

namespace platform::web {

enum class browser_choice {
    automatic, // chromium --app=URL when installed, otherwise xdg-open URL
    none,      // only print the URL (--no-browser)
};

enum class browser_opened { chromium, xdg_open, printed };

// Starts the browser on URL without a shell (posix_spawn with an argument array); prints the
// URL on standard output when no browser is wanted or none could be started.
browser_opened open_browser(const std::string& url, browser_choice choice = browser_choice::automatic);

// Full path of PROGRAM found on PATH, empty when absent.
std::string find_on_path(const std::string& program);

} // namespace platform::web
