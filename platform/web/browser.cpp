/*
 * Opens a URL in a browser by way of a small HTML file that redirects to it, and collects the
 * started processes once they end. open_browser writes the file, tries programs located by
 * find_on_path until one can be spawned, hands its pid to the reaper if there is one, and
 * otherwise falls back to printing the URL. The reaper keeps its processes by pid: watch registers
 * one and reap collects and erases it, called from handlers on the io_context that do nothing once
 * alive_ has expired. A forward_file owns its file on disk until remove() deletes it or keep()
 * lets go of it.
 */
#include "platform/web/browser.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::web {

namespace {

// Answers the pid, or 0 on failure, which no child can have. ARGS is taken by value because argv
// needs writable char pointers; they point into these strings, so ARGS must not change between the
// first push_back and posix_spawn.
pid_t spawn(const std::string& path, std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0)
        return 0;
    // The browser outlives our signal handling: give it default dispositions and its own group.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : 0;
}

// Whether PID has ended; its status is collected then.
bool collected(pid_t pid)
{
    // waitpid with WNOHANG has three outcomes here: the pid (ended, collected now), 0 (still
    // running, answers false) and -1. ECHILD counts as ended, since no later call could collect
    // that process.
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return true;
        if (r < 0 && errno == EINTR)
            continue;
        // Gone already (ECHILD) or still running.
        return r < 0;
    }
}

} // namespace

// A watched process: a descriptor that becomes readable when it ends, or a poll where the
// kernel gives none.
struct child_reaper::child {
    explicit child(boost::asio::io_context& io) : descriptor(io), timer(io) {}
    boost::asio::posix::stream_descriptor descriptor;
    boost::asio::steady_timer timer;
};

child_reaper::child_reaper(boost::asio::io_context& io) : io_(io)
{}

child_reaper::~child_reaper()
{
    *alive_ = false;
    // Processes still running are left alone; what ended is collected now.
    for (auto& [pid, c] : children_)
        collected(pid);
}

void child_reaper::watch(pid_t pid)
{
    // A pid of 0, the failure value of spawn, is ignored, and so is a pid already watched.
    if (pid <= 0 || children_.count(pid))
        return;
    auto c = std::make_unique<child>(io_);
    // Expires together with the reaper. A handler may already be queued with a success code when
    // the reaper is destroyed, so the error code alone would not keep it from using a dangling
    // this.
    auto alive = std::weak_ptr<bool>(alive_);
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        // The descriptor owns fd from here on and closes it.
        c->descriptor.assign(fd);
        c->descriptor.async_wait(boost::asio::posix::descriptor_base::wait_read,
                                 [this, pid, alive](const boost::system::error_code& ec) {
                                     if (!ec && !alive.expired())
                                         reap(pid);
                                 });
        children_.emplace(pid, std::move(c));
        return;
    }
    // Without a process descriptor, reap does the polling. The entry must be in the map first,
    // because reap ignores a pid it does not find there.
    children_.emplace(pid, std::move(c));
    reap(pid);
}

void child_reaper::reap(pid_t pid)
{
    // Handlers carry the pid and look the entry up afresh, so a late one finds nothing and
    // returns.
    auto it = children_.find(pid);
    if (it == children_.end())
        return;
    if (collected(pid)) {
        // The descriptor's handler is done or cancelled; the object goes once the context let it go.
        auto done = std::shared_ptr<child>(std::move(it->second));
        children_.erase(it);
        boost::system::error_code ignored;
        done->descriptor.close(ignored);
        done->timer.cancel();
        boost::asio::post(io_, [done] {});
        return;
    }
    // Readable but not yet collectable, or no descriptor: look again shortly.
    auto alive = std::weak_ptr<bool>(alive_);
    it->second->timer.expires_after(std::chrono::milliseconds(500));
    it->second->timer.async_wait([this, pid, alive](const boost::system::error_code& ec) {
        if (!ec && !alive.expired())
            reap(pid);
    });
}

std::string find_on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // After the last entry start is size + 1, which ends the loop. For "/a::b:/c" the entries are
    // "/a", "", "b" and "/c"; only "/a" and "/c" are searched.
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir.front() != '/')
            continue; // relative PATH entries are not trusted
        std::string candidate = dir + "/" + program;
        struct stat st {};
        // stat follows links, so a link to a regular file counts. The S_ISREG test is needed
        // because a directory can pass X_OK as well.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

namespace {

// The user's own runtime folder, when the session has one that only the user can enter.
std::optional<std::filesystem::path> runtime_folder()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || dir[0] != '/')
        return std::nullopt;
    struct stat st {};
    // lstat does not follow a link, so a folder reached through one is refused. The mask rejects
    // any group or other permission: 0700 passes, 0750 leaves 050 and fails.
    if (::lstat(dir, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return std::nullopt;
    return std::filesystem::path(dir);
}

// Reads errno, so a caller that cleans up first must save errno and put it back before calling.
[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

forward_file::forward_file(const std::string& url)
{
    auto folder = runtime_folder();
    if (!folder) {
        // mkdtemp replaces the XXXXXX in place and makes the folder with mode 0700. folder_ is set
        // only on this path, so remove() never deletes the session's runtime folder.
        std::string dir = (std::filesystem::temp_directory_path() / "ordik-XXXXXX").string();
        if (!::mkdtemp(dir.data()))
            fail("mkdtemp");
        folder_ = dir;
        folder = folder_;
    }
    std::string name = (*folder / "ordik-XXXXXX.html").string();
    // mkstemps creates the file anew (O_EXCL) with mode 0600.
    int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) {
        int e = errno;
        // A constructor that throws gets no destructor call, so the folder made above has to be
        // removed by hand.
        remove();
        errno = e;
        fail("mkstemps");
    }
    path_ = name;
    const std::string html =
        "<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">"
        "<meta http-equiv=\"refresh\" content=\"0;url="
        + url + "\"><title>ordik</title></head></html>\n";
    std::size_t done = 0;
    // write may take only part of the data or be interrupted by a signal; the loop goes on from
    // the bytes already written.
    while (done < html.size()) {
        ssize_t n = ::write(fd, html.data() + done, html.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int e = errno;
            ::close(fd);
            remove();
            errno = e;
            fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

forward_file::~forward_file()
{
    remove();
}

// exchange leaves the source empty. A moved-from path has no specified value, and one left behind
// would make two objects delete the same file.
forward_file::forward_file(forward_file&& other) noexcept
    : path_(std::exchange(other.path_, {})), folder_(std::exchange(other.folder_, {}))
{}

forward_file& forward_file::operator=(forward_file&& other) noexcept
{
    if (this != &other) {
        // The file held until now is deleted before the other one is taken over.
        remove();
        path_ = std::exchange(other.path_, {});
        folder_ = std::exchange(other.folder_, {});
    }
    return *this;
}

void forward_file::keep()
{
    // With both paths empty, remove() and the destructor have nothing to delete.
    path_.clear();
    folder_.clear();
}

std::string forward_file::url() const
{
    return "file://" + path_.string();
}

void forward_file::remove()
{
    // Errors are ignored because the destructor and the noexcept move assignment call this. The
    // file goes before its folder, since a folder that still has entries is not removed. Clearing
    // the paths makes a second call do nothing.
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove(path_, ignored);
    if (!folder_.empty())
        std::filesystem::remove(folder_, ignored);
    path_.clear();
    folder_.clear();
}

browser_opened open_browser(const std::string& url, browser_choice choice, child_reaper* reaper, forward_file* forward)
{
    forward_file local;
    // Run after each spawn attempt. Without FORWARD the file belongs to local, which would delete
    // it on return, before the browser may have read it; keep() prevents that.
    auto started = [&](pid_t pid) {
        if (pid > 0 && reaper)
            reaper->watch(pid);
        if (pid > 0 && !forward)
            local.keep();
        return pid > 0;
    };
    if (choice == browser_choice::automatic) {
        forward_file& file = forward ? *forward : local;
        try {
            file = forward_file(url);
        } catch (const std::system_error&) {
            // A failed construction leaves FILE as it was. Removing what it held makes path()
            // empty, so an earlier file is not mistaken for the new one below.
            file.remove();
        }
        if (!file.path().empty()) {
            const std::string target = file.url();
            for (const char* name : {"chromium", "chromium-browser"}) {
                auto chromium = find_on_path(name);
                if (!chromium.empty() && started(spawn(chromium, {chromium, "--app=" + target})))
                    return browser_opened::chromium;
            }
            auto xdg = find_on_path("xdg-open");
            if (!xdg.empty() && started(spawn(xdg, {xdg, target})))
                return browser_opened::xdg_open;
            // No program started, so nobody will read the file.
            file.remove();
        }
    }
    std::printf("%s\n", url.c_str());
    // Standard output is fully buffered when it goes to a pipe or file; without the flush a reader
    // there could wait for the URL.
    std::fflush(stdout);
    return browser_opened::printed;
}

} // namespace platform::web
