#include "platform/sys/serial_port.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>

namespace serial_port_test {

namespace sys = platform::sys;

namespace {

// A pseudo-terminal pair: the test speaks on the master side, the port opens the slave.
// A watchdog ends the process if a read or write never returns.
class serial_port : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::alarm(60);
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        slave_name_ = ::ptsname(master_);
    }
    void TearDown() override
    {
        if (master_ >= 0)
            ::close(master_);
        ::alarm(0);
    }

    sys::serial_port open_port()
    {
        sys::serial_port port(sys::utf8_to_wide(slave_name_));
        port.configure(38400, sys::NOPARITY, sys::ONESTOPBIT);
        return port;
    }

    void master_write(std::string_view bytes)
    {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    std::string master_read(std::size_t n)
    {
        std::string bytes;
        while (bytes.size() < n) {
            char buffer[256];
            const ssize_t got = ::read(master_, buffer, std::min(sizeof buffer, n - bytes.size()));
            if (got <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    // Waits until what the master wrote has reached the port's input.
    static void wait_readable(const sys::serial_port& port)
    {
        pollfd p{port.native_handle(), POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 10000), 1);
    }

    static std::string read_port(sys::serial_port& port, std::size_t n)
    {
        std::string buffer(n, '\0');
        buffer.resize(port.read(buffer.data(), n));
        return buffer;
    }

    int master_ = -1;
    std::string slave_name_;
};

} // namespace

TEST_F(serial_port, bytes_pass_both_ways_unchanged)
{
    auto port = open_port();
    EXPECT_TRUE(port.is_open());
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);

    port.set_timeouts({100, 10, 1000, 5, 1000});
    EXPECT_EQ(port.write(all.data(), all.size()), all.size());
    port.flush();
    EXPECT_EQ(master_read(all.size()), all); // raw: no CR/LF translation, no echo, no signals

    master_write(all);
    EXPECT_EQ(read_port(port, all.size()), all);
}

TEST_F(serial_port, read_ends_on_the_interval_timeout)
{
    auto port = open_port();
    // No total timeout: only the silence after the last byte can end this read.
    port.set_timeouts({50, 0, 0, 0, 0});
    master_write("0123456789");
    EXPECT_EQ(read_port(port, 100), "0123456789");

    // The interval does not run before the first byte: a reply that starts late is still read.
    port.set_timeouts({20, 0, 20000, 0, 0});
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::usleep(200000);
        const bool ok = ::write(master_, "late", 4) == 4;
        ::_exit(ok ? 0 : 1);
    }
    EXPECT_EQ(read_port(port, 100), "late");
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(serial_port, a_following_read_ends_on_the_interval_before_any_byte)
{
    auto port = open_port();
    // No total timeout: a plain read of a silent line would wait for ever.
    port.set_timeouts({20, 0, 0, 0, 0});
    std::string buffer(10, '\0');
    EXPECT_EQ(port.read_following(buffer.data(), buffer.size()), 0u);
    master_write("abc");
    wait_readable(port);
    buffer.resize(port.read_following(buffer.data(), buffer.size()));
    EXPECT_EQ(buffer, "abc");
}

TEST_F(serial_port, read_ends_on_the_total_timeout)
{
    auto port = open_port();
    // No interval: only the total (10 ms per byte + 100 ms) can end a read that gets fewer bytes.
    port.set_timeouts({0, 10, 100, 0, 0});
    master_write("abc");
    EXPECT_EQ(read_port(port, 10), "abc");
    EXPECT_EQ(read_port(port, 10), "");

    // Bytes that are there end the read at once, whatever the timeouts.
    port.set_timeouts({});
    master_write("xyz");
    EXPECT_EQ(read_port(port, 3), "xyz");

    // MAXDWORD interval alone: return what has arrived, without waiting.
    port.set_timeouts({sys::MAXDWORD, 0, 0, 0, 0});
    EXPECT_EQ(read_port(port, 10), "");
    master_write("q");
    wait_readable(port);
    EXPECT_EQ(read_port(port, 10), "q");
    // With a MAXDWORD multiplier: wait up to the constant for the first byte.
    port.set_timeouts({sys::MAXDWORD, sys::MAXDWORD, 100, 0, 0});
    EXPECT_EQ(read_port(port, 10), "");
}

TEST_F(serial_port, write_ends_on_its_total_timeout_when_nobody_reads)
{
    auto port = open_port();
    port.set_timeouts({0, 0, 0, 0, 200});
    const std::string big(4 << 20, 'x');
    const auto sent = port.write(big.data(), big.size());
    EXPECT_LT(sent, big.size());
    port.flush();
}

TEST_F(serial_port, purge_discards_pending_input)
{
    auto port = open_port();
    master_write("stale");
    wait_readable(port);
    port.purge(sys::PURGE_RXCLEAR | sys::PURGE_RXABORT);
    port.set_timeouts({sys::MAXDWORD, 0, 0, 0, 0});
    EXPECT_EQ(read_port(port, 10), "");
    master_write("fresh");
    wait_readable(port);
    port.purge(sys::PURGE_TXCLEAR); // output only: the input stays
    EXPECT_EQ(read_port(port, 10), "fresh");
}

TEST(serial_line_settings, codes_become_termios_flags)
{
    struct case_t {
        unsigned baud;
        unsigned char parity, stop_bits;
        speed_t speed;
        tcflag_t flags; // of PARENB | PARODD | CMSPAR | CSTOPB
    };
    const case_t cases[] = {
        {2400, sys::NOPARITY, sys::ONESTOPBIT, B2400, 0},
        {9600, sys::EVENPARITY, sys::ONESTOPBIT, B9600, PARENB},
        {19200, sys::ODDPARITY, sys::TWOSTOPBITS, B19200, PARENB | PARODD | CSTOPB},
        {57600, sys::MARKPARITY, sys::ONESTOPBIT, B57600, PARENB | PARODD | CMSPAR},
        {115200, sys::SPACEPARITY, sys::TWOSTOPBITS, B115200, PARENB | CMSPAR | CSTOPB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        termios t{};
        t.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CMSPAR | CLOCAL | CREAD;
        sys::set_line_settings(t, c.baud, c.parity, c.stop_bits);
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ(::cfgetispeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR | CSTOPB), c.flags);
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD)); // other fields stay
    }

    // What a port cannot take is refused with the system's text, and the struct stays.
    for (auto [baud, parity, stop_bits] :
         {std::tuple{12345u, sys::NOPARITY, sys::ONESTOPBIT}, std::tuple{9600u, sys::NOPARITY, sys::ONE5STOPBITS},
          std::tuple{9600u, static_cast<unsigned char>(5), sys::ONESTOPBIT}}) {
        termios t{};
        ::cfsetospeed(&t, B4800);
        try {
            sys::set_line_settings(t, baud, parity, stop_bits);
            ADD_FAILURE() << baud << ' ' << int(parity) << ' ' << int(stop_bits) << " accepted";
        } catch (const sys::serial_error& error) {
            EXPECT_EQ(error.code(), EINVAL);
            EXPECT_EQ(error.text(), L"Недопустимый аргумент.");
        }
        EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B4800));
    }
}

TEST_F(serial_port, settings_reach_the_line)
{
    auto port = open_port();
    // (A pseudo-terminal drops the parity bit itself; the rest reaches it.)
    port.configure(115200, sys::NOPARITY, sys::TWOSTOPBITS);
    termios t{};
    ASSERT_EQ(::tcgetattr(port.native_handle(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B115200));
    EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB), static_cast<tcflag_t>(CS8 | CSTOPB));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_THROW(port.configure(9600, sys::NOPARITY, sys::ONE5STOPBITS), sys::serial_error);

    // A pseudo-terminal has no modem lines: the request is refused without an error.
    EXPECT_FALSE(port.set_dtr(true));
    EXPECT_FALSE(port.set_rts(false));
}

TEST_F(serial_port, open_failures_carry_the_system_text)
{
    const struct {
        std::wstring name;
        int code;
        const wchar_t* text;
    } cases[] = {
        {L"ttyNoSuchPort99", ENOENT, L"Нет такого файла или каталога."},
        {L"/dev/null", ENOTTY, L"Неприменимый к данному устройству ioctl."},
        {L"tty", ENOTTY, L"Неприменимый к данному устройству ioctl."}, // the user's own terminal
        {L"../etc/passwd", ENOTTY, L"Неприменимый к данному устройству ioctl."},
        {L"/dev", ENOTTY, L"Неприменимый к данному устройству ioctl."},
    };
    for (const auto& c : cases) {
        try {
            sys::serial_port port(c.name);
            ADD_FAILURE() << sys::wide_to_utf8(c.name) << " opened";
        } catch (const sys::serial_error& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.text(), c.text);
        }
    }

    // A port is held by one user at a time; once let go it opens again.
    std::optional<sys::serial_port> first(open_port());
    try {
        sys::serial_port second(sys::utf8_to_wide(slave_name_));
        ADD_FAILURE() << "a held port opened twice";
    } catch (const sys::serial_error& error) {
        EXPECT_EQ(error.code(), EBUSY);
    }
    first.reset();
    sys::serial_port again(sys::utf8_to_wide(slave_name_));
    EXPECT_TRUE(again.is_open());
}

TEST_F(serial_port, ports_of_another_device_folder_are_listed_and_open_by_name)
{
    char pattern[] = "/tmp/ordik-dev-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dev(pattern);
    // A USB adapter's name standing for the pseudo-terminal, as the tests plug one in.
    std::filesystem::create_symlink(slave_name_, dev / "ttyUSB9");
    ::setenv("ORDIK_DEVICE_DIR", dev.c_str(), 1);
    EXPECT_EQ(sys::device_folder(), dev);
    EXPECT_EQ(sys::serial_port_names(), std::vector<std::wstring>{L"ttyUSB9"});
    {
        sys::serial_port port(L"ttyUSB9");
        port.configure(38400, sys::NOPARITY, sys::ONESTOPBIT);
        master_write("ok");
        wait_readable(port);
        EXPECT_EQ(read_port(port, 2), "ok");
    }
    ::unsetenv("ORDIK_DEVICE_DIR");
    EXPECT_EQ(sys::device_folder(), "/dev");
    std::filesystem::remove_all(dev);
}

} // namespace serial_port_test
