#pragma once
// Opens the program's window in a browser.

#include <boost/asio/io_context.hpp>

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::web {

enum class browser_choice {
    automatic, // chromium --app=URL when installed, otherwise xdg-open URL
    none,      // only print the URL (--no-browser)
};

enum class browser_opened { chromium, xdg_open, printed };

// Collects the exit status of the processes it watches as they end, on the io_context, so
// none stays a zombie. It waits only for its own processes, never for other children.
class child_reaper {
public:
    explicit child_reaper(boost::asio::io_context& io);
    ~child_reaper();
    child_reaper(const child_reaper&) = delete;
    child_reaper& operator=(const child_reaper&) = delete;

    void watch(pid_t pid);
    // Processes started and not yet reaped.
    std::size_t watched() const { return children_.size(); }

    struct child;

private:
    void reap(pid_t pid);

    boost::asio::io_context& io_;
    std::map<pid_t, std::unique_ptr<child>> children_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A private file that sends the browser on to a URL, so that the URL (and its token) never
// shows on a command line: created anew (0600) in the user's runtime folder, or in a private
// folder of the temporary one when there is none; removed with the object or by remove().
class forward_file {
public:
    forward_file() = default;
    // Throws std::system_error when the file cannot be made.
    explicit forward_file(const std::string& url);
    ~forward_file();
    forward_file(forward_file&& other) noexcept;
    forward_file& operator=(forward_file&& other) noexcept;

    const std::filesystem::path& path() const { return path_; }
    // file:///... of the file.
    std::string url() const;
    void remove();
    // Leaves the file where it is for good.
    void keep();

private:
    std::filesystem::path path_;
    std::filesystem::path folder_; // a folder made for the file, removed with it
};

// Starts the browser on URL through a forward file without a shell (posix_spawn with an argument
// array); prints the URL on standard output when no browser is wanted or none could be started.
// The started process is given to REAPER when there is one; FORWARD takes the file the browser
// reads, to be removed once the page has loaded (without FORWARD the file stays).
browser_opened open_browser(const std::string& url, browser_choice choice = browser_choice::automatic,
                            child_reaper* reaper = nullptr, forward_file* forward = nullptr);

// Full path of PROGRAM found on PATH, empty when absent.
std::string find_on_path(const std::string& program);

} // namespace platform::web
