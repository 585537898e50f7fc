#include "platform/sys/port_watcher.hpp"

#include "platform/sys/serial_port.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform::sys {

port_watcher::port_watcher(boost::asio::io_context& io, const std::filesystem::path& folder, callback on_change)
    : folder_(folder), on_change_(std::move(on_change)), stream_(io)
{
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "inotify");
    if (inotify_add_watch(fd, folder_.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ONLYDIR) < 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), folder_.string());
    }
    stream_.assign(fd);
    read();
}

port_watcher::~port_watcher()
{
    *alive_ = false;
    boost::system::error_code ignored;
    stream_.close(ignored);
}

void port_watcher::read()
{
    stream_.async_read_some(boost::asio::buffer(buffer_), [this, alive = std::weak_ptr<bool>(alive_)](
                                                              const boost::system::error_code& ec, std::size_t bytes) {
        if (alive.expired() || ec == boost::asio::error::operation_aborted)
            return;
        if (!ec)
            take(bytes);
        // The callback may have destroyed the watcher.
        if (!alive.expired() && stream_.is_open()
            && (!ec || ec == boost::asio::error::would_block || ec == boost::asio::error::interrupted))
            read();
    });
}

void port_watcher::take(std::size_t bytes)
{
    auto alive = std::weak_ptr<bool>(alive_);
    for (std::size_t at = 0; at + sizeof(inotify_event) <= bytes;) {
        inotify_event e;
        std::memcpy(&e, buffer_.data() + at, sizeof e);
        const std::size_t next = at + sizeof e + e.len;
        if (next > bytes)
            break;
        const char* raw = buffer_.data() + at + sizeof e;
        const std::string name(raw, strnlen(raw, e.len));
        at = next;
        if (!is_serial_port_name(name) || (e.mask & IN_ISDIR))
            continue;
        const change c = (e.mask & (IN_CREATE | IN_MOVED_TO)) ? change::arrival : change::removal;
        if (on_change_)
            on_change_(c, name);
        if (alive.expired())
            return;
    }
}

} // namespace platform::sys
