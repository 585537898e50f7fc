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
#include <utility>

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

// CRC-16 of Modbus RTU (polynomial 0xA001, initial value 0xFFFF), written here so that the
// peer shares no code with the client it checks.
unsigned crc(const unsigned char* p, std::size_t n)
{
    unsigned c = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int b = 0; b < 8; ++b)
            c = c & 1 ? (c >> 1) ^ 0xA001 : c >> 1;
    }
    return c;
}

bool crc_closes(const std::vector<unsigned char>& f)
{
    return f.size() >= 4 && crc(f.data(), f.size() - 2) == unsigned(f[f.size() - 2] | f[f.size() - 1] << 8);
}

void write_all(int fd, const std::vector<unsigned char>& bytes)
{
    for (std::size_t off = 0; off < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w > 0)
            off += std::size_t(w);
        else if (errno != EAGAIN && errno != EINTR)
            return;
        else
            ::usleep(500);
    }
}

constexpr unsigned char report_slave_id = 0x11, write_single_coil = 0x05, read_holding = 0x03, write_multiple = 0x10;
constexpr unsigned server_coils = 16;

} // namespace

libmodbus_peer::libmodbus_peer(kind k, int slave) : libmodbus_peer(k, slave, {})
{}

libmodbus_peer::libmodbus_peer(kind k, int slave, std::vector<unsigned char> mod) : kind_(k), mod_(std::move(mod))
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
        if (!mod_.empty())
            open_front();
    }
}

// Clients come to the front; the front goes on to the server.
void libmodbus_peer::open_front()
{
    server_port_ = port_;
    front_listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    if (front_listen_ < 0 || ::bind(front_listen_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0
        || ::listen(front_listen_, 1) != 0 || ::getsockname(front_listen_, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        throw std::runtime_error("front listen");
    port_ = ntohs(sa.sin_port);
    front_ = std::thread([this] { serve_front(); });
}

libmodbus_peer::~libmodbus_peer()
{
    stop_ = true;
    server_.join();
    if (bridge_.joinable())
        bridge_.join();
    if (front_.joinable())
        front_.join();
    modbus_close(ctx_);
    modbus_free(ctx_);
    modbus_mapping_free(map_);
    for (int fd : {listen_, front_listen_, masters_[0], masters_[1], client_slave_})
        if (fd >= 0)
            ::close(fd);
}

unsigned short libmodbus_peer::reg(unsigned r) const
{
    return map_->tab_registers[r];
}

bool libmodbus_peer::coil(unsigned c) const
{
    return map_->tab_bits[c] != 0;
}

std::vector<std::vector<unsigned char>> libmodbus_peer::own_coils() const
{
    std::lock_guard<std::mutex> lock(own_mutex_);
    return own_;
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

void libmodbus_peer::serve_front()
{
    while (!stop_) {
        pollfd p{front_listen_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept4(front_listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(server_port_);
        if (server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0)
            relay(client, server, false);
        ::close(client);
        if (server >= 0)
            ::close(server);
    }
}

void libmodbus_peer::relay(int client, int server, bool rtu)
{
    frame pending;
    unsigned char buf[512];
    while (!stop_) {
        pollfd p[2] = {{server, POLLIN, 0}, {client, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents & POLLIN) {
            const ssize_t n = ::read(server, buf, sizeof buf);
            if (n > 0)
                write_all(client, frame(buf, buf + n));
            else if (!rtu)
                return;
        }
        if (p[1].revents & POLLIN) {
            const ssize_t n = ::read(client, buf, sizeof buf);
            if (n <= 0) {
                if (!rtu)
                    return;
                continue;
            }
            pending.insert(pending.end(), buf, buf + n);
        }
        // A serial request ends where its CRC closes it; a TCP one after its header's length,
        // which the controllers' clients count without the unit identifier.
        if (rtu && crc_closes(pending)) {
            take(pending, client, server, rtu);
            pending.clear();
        } else if (!rtu && pending.size() >= 8) {
            const std::size_t len = pending[4] << 8 | pending[5];
            pollfd more{client, POLLIN, 0};
            if (pending.size() >= 7 + len || (pending.size() == 6 + len && ::poll(&more, 1, 20) == 0)) {
                take(frame(pending.begin(), pending.begin() + std::min(pending.size(), 7 + len)), client, server, rtu);
                pending.clear();
            }
        }
        if (pending.size() > 600) {
            write_all(server, pending);
            pending.clear();
        }
        if ((p[0].revents | p[1].revents) & POLLHUP)
            ::usleep(1000);
    }
}

void libmodbus_peer::take(const frame& request, int client, int server, bool rtu)
{
    const std::size_t head = rtu ? 1 : 7;
    frame pdu(request.begin() + long(head), request.end() - (rtu ? 2 : 0));
    // To the server in the standard form; answers of its own in the controllers' form, whose TCP
    // header counts the PDU alone.
    auto send = [&](int fd, const frame& body) {
        frame out;
        if (rtu) {
            out.push_back(request[0]);
            out.insert(out.end(), body.begin(), body.end());
            const unsigned c = crc(out.data(), out.size());
            out.push_back(static_cast<unsigned char>(c));
            out.push_back(static_cast<unsigned char>(c >> 8));
        } else {
            const std::size_t len = body.size() + (fd == server ? 1 : 0);
            out = {request[0], request[1], 0, 0, static_cast<unsigned char>(len >> 8), static_cast<unsigned char>(len),
                   request[6]};
            out.insert(out.end(), body.begin(), body.end());
        }
        write_all(fd, out);
    };
    if (pdu.empty()) {
        send(server, pdu);
        return;
    }
    const unsigned fc = pdu[0];
    const unsigned address = pdu.size() >= 3 ? pdu[1] << 8 | pdu[2] : 0;
    if (fc == report_slave_id && !mod_.empty()) {
        // The slave id, the run indicator, then the rest of the modification.
        frame answer{report_slave_id, static_cast<unsigned char>(mod_.size() + 1), mod_[0], 0xFF};
        answer.insert(answer.end(), mod_.begin() + 1, mod_.end());
        send(client, answer);
    } else if (fc == write_single_coil && (pdu.size() != 5 || address >= server_coils)) {
        {
            std::lock_guard<std::mutex> lock(own_mutex_);
            own_.push_back(pdu);
        }
        send(client, pdu);
    } else {
        if ((fc == read_holding || fc == write_multiple) && pdu.size() >= 3) {
            pdu[1] = static_cast<unsigned char>((address / 2) >> 8);
            pdu[2] = static_cast<unsigned char>(address / 2);
        }
        send(server, pdu);
    }
}

// Copies bytes between the two pseudo-terminals as a null-modem cable would; with a modification,
// the client's requests go through the front.
void libmodbus_peer::bridge()
{
    for (int fd : masters_)
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    if (!mod_.empty()) {
        relay(masters_[1], masters_[0], true);
        return;
    }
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
