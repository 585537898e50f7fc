#include "platform/sys/unique_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>

namespace platform::sys {

int create_unique(int dir_fd, std::string_view prefix, std::string_view suffix, mode_t mode, std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        std::string candidate(prefix);
        for (unsigned char r : random)
            candidate += letters[r % (sizeof letters - 1)];
        candidate += suffix;
        const int fd = ::openat(dir_fd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            name = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace platform::sys
