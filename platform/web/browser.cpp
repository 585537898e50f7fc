#include "platform/web/browser.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace platform::web {

namespace {

bool spawn(const std::string& path, std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0)
        return false;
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
    return rc == 0;
}

} // namespace

std::string find_on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir.front() != '/')
            continue; // relative PATH entries are not trusted
        std::string candidate = dir + "/" + program;
        struct stat st{};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

browser_opened open_browser(const std::string& url, browser_choice choice)
{
    if (choice == browser_choice::automatic) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            auto chromium = find_on_path(name);
            if (!chromium.empty() && spawn(chromium, {chromium, "--app=" + url}))
                return browser_opened::chromium;
        }
        auto xdg = find_on_path("xdg-open");
        if (!xdg.empty() && spawn(xdg, {xdg, url}))
            return browser_opened::xdg_open;
    }
    std::printf("%s\n", url.c_str());
    std::fflush(stdout);
    return browser_opened::printed;
}

} // namespace platform::web
