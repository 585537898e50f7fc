#include "libmodbus_peer.hpp"

#include <modbus/modbus.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace comm_test {

namespace {

// A pseudo-terminal: the master and the terminal's path.
int open_pty(std::string& path)
{
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0 || ::ptsname_r(m, name, sizeof name) != 0)
        throw std::runtime_error("posix_openpt");
    path = name;
    return m;
}

} // namespace

libmodbus_peer::libmodbus_peer(kind k, int slave) : kind_(k)
{
    map_ = modbus_mapping_new(16, 0, 65536, 0);
    if (k == kind::rtu) {
        std::string server_tty;
        masters_[0] = open_pty(server_tty);
        masters_[1] = open_pty(client_tty_);
        // Hold the client's terminal open so the line never hangs up between clients.
        client_slave_ = ::open(client_tty_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        ::tcgetattr(client_slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(client_slave_, TCSANOW, &t);
        ctx_ = modbus_new_rtu(server_tty.c_str(), 38400, 'N', 8, 1);
        modbus_set_slave(ctx_, slave);
        if (!ctx_ || modbus_connect(ctx_) != 0)
            throw std::runtime_error("modbus_connect");
        modbus_set_indication_timeout(ctx_, 0, 100000);
        bridge_ = std::thread([this] { bridge(); });
        server_ = std::thread([this] { serve_rtu(); });
    } else {
        ctx_ = modbus_new_tcp("127.0.0.1", 0);
        listen_ = modbus_tcp_listen(ctx_, 1);
        if (listen_ < 0)
            throw std::runtime_error("modbus_tcp_listen");
        sockaddr_in sa{};
        socklen_t len = sizeof sa;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&sa), &len);
        port_ = ntohs(sa.sin_port);
        modbus_set_indication_timeout(ctx_, 0, 100000);
        server_ = std::thread([this] { serve_tcp(); });
    }
}

libmodbus_peer::~libmodbus_peer()
{
    stop_ = true;
    server_.join();
    if (bridge_.joinable())
        bridge_.join();
    modbus_close(ctx_);
    modbus_free(ctx_);
    modbus_mapping_free(map_);
    for (int fd : {listen_, masters_[0], masters_[1], client_slave_})
        if (fd >= 0)
            ::close(fd);
}

unsigned short libmodbus_peer::reg(unsigned r) const
{
    return map_->tab_registers[r];
}

void libmodbus_peer::serve_rtu()
{
    unsigned char query[MODBUS_RTU_MAX_ADU_LENGTH];
    while (!stop_) {
        const int rc = modbus_receive(ctx_, query);
        if (rc > 0)
            modbus_reply(ctx_, query, rc, map_);
    }
}

void libmodbus_peer::serve_tcp()
{
    unsigned char query[MODBUS_TCP_MAX_ADU_LENGTH];
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        int s = listen_;
        if (modbus_tcp_accept(ctx_, &s) < 0)
            continue;
        while (!stop_) {
            const int rc = modbus_receive(ctx_, query);
            if (rc > 0)
                modbus_reply(ctx_, query, rc, map_);
            else if (rc < 0 && errno != ETIMEDOUT)
                break; // the client went away: wait for the next one
        }
        modbus_close(ctx_);
    }
}

// Copies bytes between the two pseudo-terminals as a null-modem cable would.
void libmodbus_peer::bridge()
{
    for (int fd : masters_)
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    unsigned char buf[512];
    while (!stop_) {
        pollfd p[2] = {{masters_[0], POLLIN, 0}, {masters_[1], POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (!(p[i].revents & POLLIN))
                continue;
            const ssize_t n = ::read(masters_[i], buf, sizeof buf);
            for (ssize_t off = 0; n > 0 && off < n;) {
                const ssize_t w = ::write(masters_[1 - i], buf + off, std::size_t(n - off));
                if (w > 0)
                    off += w;
                else if (errno != EAGAIN)
                    break;
            }
        }
        for (int i = 0; i < 2; ++i)
            if ((p[i].revents & POLLHUP) && !(p[i].revents & POLLIN))
                ::usleep(1000);
    }
}

} // namespace comm_test
