#pragma once
// A disk that refuses what is written, for a step run in a child process: a file size limit, or a
// small memory file system, mounted in the child's own namespace, with no room left on it.

#include <cerrno>
#include <csignal>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace full_disk {

// Runs `step` in a child process and gives the text it returns, or how the child ended
// ("signal 7") when it did not return.
inline std::string in_child(const std::function<std::string()>& step)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(out[0]);
        std::string text;
        try {
            text = step();
        } catch (const std::exception& e) {
            text = std::string("escaped: ") + e.what();
        }
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(out[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "exit " + std::to_string(WEXITSTATUS(status));
    return text;
}

// In the child: files grow to `bytes` at most; a write past that fails with EFBIG (the signal
// the system would send with it is ignored).
inline void limit_file_size(rlim_t bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// In the child: mounts a memory file system of `kib` KiB on `dir`, in a mount namespace of its
// own (as an unprivileged user, in a user namespace too); false where the system allows none.
inline bool mount_small(const std::string& dir, unsigned kib)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto put = [](const char* file, const std::string& text) {
            std::ofstream f(file);
            f << text;
            return static_cast<bool>(f.flush());
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the namespace of the tests.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(kib) + "k";
    return ::mount("ordik-test", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Fills the file system that holds `file` until not a byte more fits.
inline void fill(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {}
    while (::write(fd, block, 1) > 0) {}
    ::close(fd);
}

} // namespace full_disk
