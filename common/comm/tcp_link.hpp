#pragma once
// A TCP connection to a controller on the calling thread, with a deadline for every connect,
// read and write; while it waits, the program's window stays answered.

#include "common/comm/link.hpp"

#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>

class process_hook;

namespace comm {

class tcp_link : public link {
public:
    // Connects to `host` (a dotted address) at once; the hook shows the connection phase.
    tcp_link(const std::string& host, unsigned short port, process_hook* hook);
    // The same with another deadline than TIMEOUT.
    tcp_link(const std::string& host, unsigned short port, process_hook* hook, std::chrono::milliseconds deadline);
    ~tcp_link() override;

protected:
    void do_reset() override;
    unsigned do_write(const void* data, unsigned n) override;
    unsigned do_read(void* buf, unsigned n) override;
    medium do_kind() const override { return medium::tcp; }

private:
    static constexpr std::chrono::seconds TIMEOUT{10};

    void connect(const std::string& host, unsigned short port);
    // Waits for EVENTS on the socket until DEADLINE; false when the time ran out or it failed.
    bool wait(short events, std::chrono::steady_clock::time_point deadline) const;

    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_{io_};
    std::string host_;
    unsigned short port_ = 0;
    std::chrono::milliseconds deadline_;
};

} // namespace comm
