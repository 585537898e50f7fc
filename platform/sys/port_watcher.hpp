#pragma once
// Serial ports that appear in or leave a device folder (/dev), heard through inotify on an
// io_context: the loop that runs the context waits on the watch, no thread, no root rights.

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform::sys {

class port_watcher {
public:
    enum class change { arrival, removal };
    using callback = std::function<void(change, const std::string& name)>;

    // Watches folder; throws std::system_error when it cannot be watched.
    port_watcher(boost::asio::io_context& io, const std::filesystem::path& folder, callback on_change);
    ~port_watcher();
    port_watcher(const port_watcher&) = delete;
    port_watcher& operator=(const port_watcher&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    void read();
    void take(std::size_t bytes);

    std::filesystem::path folder_;
    callback on_change_;
    boost::asio::posix::stream_descriptor stream_;
    alignas(8) std::array<char, 4096> buffer_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::sys
