#pragma once
// Files made under a name nobody else can foresee or take over.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform::sys {

// Creates prefix + six random letters and digits + suffix in the folder `dir_fd` (AT_FDCWD: the
// current folder; prefix may hold a path) with O_EXCL and O_NOFOLLOW, so that no file and no
// symbolic link already there is ever opened, and the given mode. Returns the descriptor,
// open for writing, and puts the name made into `name`; -1 with errno set on failure.
int create_unique(int dir_fd, std::string_view prefix, std::string_view suffix, mode_t mode, std::string& name);

} // namespace platform::sys
