// Serial and TCP links: opening errors, purging, and connections that fail or never answer.
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "helpers.hpp"
#include "common/protocol.hpp"
#include "sim/server.hpp"

#include "platform/win/ui.hpp"

#include <boost/asio/steady_timer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace links_test {

using namespace std::chrono_literals;
using comm_test::bytes;
using comm_test::recording_hook;

namespace {

namespace sys = platform::sys;

const sys::comm_timeouts timeouts{100, 10, 100, 5, 100};

comm::serial_link open_port(const std::wstring& name)
{
    return comm::serial_link(name, 38400, sys::NOPARITY, sys::ONESTOPBIT, timeouts);
}

TEST(serial_link, a_missing_port_is_named_in_the_error)
{
    try {
        open_port(L"ttyNoSuchPort7");
        FAIL() << "opened";
    } catch (const exception& e) {
        EXPECT_EQ(e.message(), L"Ошибка открытия последовательного порта ttyNoSuchPort7:\nПорт не существует");
    }
}

TEST(serial_link, a_port_held_by_another_link_fails_until_released)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty);
    const std::wstring name = comm_test::widen(srv.tty());
    {
        auto first = std::make_unique<comm::serial_link>(name, 38400, sys::NOPARITY, sys::ONESTOPBIT, timeouts);
        try {
            open_port(name);
            FAIL() << "opened twice";
        } catch (const exception& e) {
            const std::wstring prefix = L"Ошибка открытия последовательного порта " + name + L":\n";
            EXPECT_TRUE(e.message().starts_with(prefix)) << what_text(e);
            EXPECT_GT(e.message().size(), prefix.size());
            EXPECT_EQ(e.message().find(L"Порт не существует"), std::wstring::npos);
        }
    }
    EXPECT_NO_THROW(open_port(name));
}

TEST(serial_link, every_write_discards_input_left_from_before)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty);
    auto link = open_port(comm_test::widen(srv.tty()));
    srv.send_raw({1, 2, 3});
    unsigned char buf[8];
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(link.write("\x55", 1), 1u); // no frame: the simulator stays silent
    EXPECT_EQ(link.read(buf, sizeof buf), 0u);

    srv.send_raw({4, 5});
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(link.read(buf, sizeof buf), 2u); // without a write in between the bytes are there

    // Bytes that had come in with a read but were not asked for go the same way, at a write and
    // at a reset.
    for (bool reset : {false, true}) {
        srv.send_raw({6, 7, 8});
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(link.read(buf, 1), 1u);
        EXPECT_EQ(buf[0], 6);
        if (reset)
            link.reset();
        else
            ASSERT_EQ(link.write("\x55", 1), 1u);
        EXPECT_EQ(link.read(buf, sizeof buf), 0u);
    }
    srv.send_raw({9, 10, 11});
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(link.read(buf, 1), 1u);
    EXPECT_EQ(link.read(buf + 1, sizeof buf - 1), 2u);
    EXPECT_EQ(bytes(buf, buf + 3), (bytes{9, 10, 11}));
}

TEST(serial_link, com_ports_in_numeric_order)
{
    struct {
        std::deque<std::wstring> in, out;
    } cases[] = {
        {{L"COM10", L"COM2", L"COM1"}, {L"COM1", L"COM2", L"COM10"}},
        {{L"COM3", L"ttyUSB0", L"COM12", L"Abc"}, {L"Abc", L"COM3", L"COM12", L"ttyUSB0"}},
        {{L"com2", L"COM1"}, {L"COM1", L"com2"}},
        {{L"ttyS10", L"ttyUSB10", L"ttyS2", L"ttyUSB2", L"ttyS0"},
         {L"ttyS0", L"ttyS2", L"ttyS10", L"ttyUSB2", L"ttyUSB10"}},
        {{}, {}},
    };
    for (auto& c : cases) {
        comm::serial_link::sort_names(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(serial_link, names_are_the_ports_present)
{
    const auto present = sys::serial_port_names();
    std::deque<std::wstring> expected(present.begin(), present.end());
    comm::serial_link::sort_names(expected);
    EXPECT_EQ(comm::serial_link::names(), expected);
}

TEST(serial_link, ports_of_a_folder_in_numeric_order)
{
    char pattern[] = "/tmp/ordik-dev-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dev(pattern);
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB10", "ttyUSB2"})
        std::ofstream(dev / name).put('\n');
    const char* const was = std::getenv("ORDIK_DEVICE_DIR");
    const std::string saved = was ? was : "";
    ::setenv("ORDIK_DEVICE_DIR", dev.c_str(), 1);
    // A ttyS name the system knows as an empty UART is not listed.
    std::deque<std::wstring> expected;
    const auto present = sys::serial_port_names();
    for (const wchar_t* name : {L"ttyS2", L"ttyS10", L"ttyUSB2", L"ttyUSB10"})
        if (std::find(present.begin(), present.end(), name) != present.end())
            expected.push_back(name);
    EXPECT_GE(expected.size(), 2u);
    EXPECT_EQ(comm::serial_link::names(), expected);
    if (was)
        ::setenv("ORDIK_DEVICE_DIR", saved.c_str(), 1);
    else
        ::unsetenv("ORDIK_DEVICE_DIR");
    std::filesystem::remove_all(dev);
}

// A loopback port on which nothing listens.
unsigned short closed_port()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), len);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    ::close(fd);
    return ntohs(sa.sin_port);
}

TEST(tcp_link, refused_connection_reports_the_system_text)
{
    recording_hook hook;
    try {
        comm::tcp_link("127.0.0.1", closed_port(), &hook, 500ms);
        FAIL() << "connected";
    } catch (const protocol::error&) {
        FAIL() << "a protocol error for a refused connection";
    } catch (const exception& e) {
        EXPECT_FALSE(e.message().empty());
        EXPECT_EQ(e.message(), sys::error_text(ECONNREFUSED));
    }
    const std::vector<std::wstring> expected = {L"phase Установка связи", L"stage Соединение с 127.0.0.1"};
    EXPECT_EQ(hook.log, expected);
}

// A loopback listener whose queue is full: the handshake of a new connection is never answered.
class silent_listener {
public:
    silent_listener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), len);
        ::listen(fd_, 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
        port_ = ntohs(sa.sin_port);
        // Fill the accept queue; the listener never accepts.
        for (int i = 0; i < 2; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&sa), len);
            fillers_.push_back(c);
        }
        std::this_thread::sleep_for(50ms);
    }
    ~silent_listener()
    {
        for (int c : fillers_)
            ::close(c);
        ::close(fd_);
    }
    unsigned short port() const { return port_; }

private:
    int fd_;
    unsigned short port_;
    std::vector<int> fillers_;
};

TEST(tcp_link, an_address_that_never_answers_times_out)
{
    silent_listener l;
    try {
        comm::tcp_link("127.0.0.1", l.port(), nullptr, 400ms);
        FAIL() << "connected";
    } catch (const protocol::timeout_error& e) {
        EXPECT_EQ(e.message(), L"Таймаут");
    }
}

TEST(tcp_link, a_silent_peer_gives_a_short_read_and_reset_reconnects)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::tcp);
    comm::tcp_link link("127.0.0.1", srv.port(), nullptr, 200ms);
    unsigned char buf[4];
    EXPECT_EQ(link.read(buf, 4), 0u);
    EXPECT_EQ(link.write("QOLM", 4), 4u);
    link.reset();
    // A whole request after the reset is answered on the new connection.
    const bytes request = {'Q', 'O', 'L', 'M', 2, 0, 0, 0, 5, 0x86, 'M', 'L', 'O', 'Q'};
    ASSERT_EQ(link.write(request.data(), 14), 14u);
    unsigned char reply[9];
    ASSERT_EQ(link.read(reply, 9), 9u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), 4), "QOLM");
}

// Whether the window system's io_context got its turn while WAIT ran: a timer due long before
// the wait ends must have fired by the time it returns.
template <class F>
bool served_while(F wait)
{
    auto& io = platform::win::ui::get().io();
    bool fired = false;
    boost::asio::steady_timer timer(io, 50ms);
    timer.async_wait([&](const boost::system::error_code& ec) { fired = !ec; });
    wait();
    const bool during = fired;
    timer.cancel();
    io.poll();
    return during;
}

TEST(links, the_window_is_served_while_a_link_waits_for_the_controller)
{
    sim::controller ctl;
    sim::server pty(ctl, sim::dialect::korbus, sim::wire::pty);
    sim::server tcp(ctl, sim::dialect::korbus, sim::wire::tcp);
    unsigned char buf[4];

    const sys::comm_timeouts long_wait{100, 10, 600, 5, 600};
    comm::serial_link serial(comm_test::widen(pty.tty()), 38400, sys::NOPARITY, sys::ONESTOPBIT, long_wait);
    EXPECT_TRUE(served_while([&] { EXPECT_EQ(serial.read(buf, 4), 0u); })) << "serial read";

    comm::tcp_link link("127.0.0.1", tcp.port(), nullptr, 600ms);
    EXPECT_TRUE(served_while([&] { EXPECT_EQ(link.read(buf, 4), 0u); })) << "tcp read";

    silent_listener never;
    EXPECT_TRUE(served_while([&] {
        EXPECT_THROW(comm::tcp_link("127.0.0.1", never.port(), nullptr, 600ms), protocol::timeout_error);
    })) << "tcp connect";
}

} // namespace

} // namespace links_test
