#pragma once
// Serial ports over termios in raw mode, with the Win32 settings codes and timeout rules.

#include "platform/sys/error_text.hpp"

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::sys {

// Parity codes.
inline constexpr unsigned char NOPARITY = 0;
inline constexpr unsigned char ODDPARITY = 1;
inline constexpr unsigned char EVENPARITY = 2;
inline constexpr unsigned char MARKPARITY = 3;
inline constexpr unsigned char SPACEPARITY = 4;
// Stop-bit codes.
inline constexpr unsigned char ONESTOPBIT = 0;
inline constexpr unsigned char ONE5STOPBITS = 1;
inline constexpr unsigned char TWOSTOPBITS = 2;
// Purge flags.
inline constexpr unsigned PURGE_TXABORT = 0x0001;
inline constexpr unsigned PURGE_RXABORT = 0x0002;
inline constexpr unsigned PURGE_TXCLEAR = 0x0004;
inline constexpr unsigned PURGE_RXCLEAR = 0x0008;
// "No interval" marker of comm_timeouts::read_interval.
inline constexpr std::uint32_t MAXDWORD = 0xFFFFFFFF;

// Timeouts in milliseconds, as COMMTIMEOUTS gives them; 0 means "not used".
// A read waits at most read_total_multiplier * n + read_total_constant and ends early when the line
// stays silent longer than read_interval after a byte. read_interval = MAXDWORD with both totals 0
// returns at once with what has arrived; with the multiplier also MAXDWORD and a constant, it waits
// up to the constant for the first byte and returns what has arrived.
struct comm_timeouts {
    std::uint32_t read_interval = 0;
    std::uint32_t read_total_multiplier = 0;
    std::uint32_t read_total_constant = 0;
    std::uint32_t write_total_multiplier = 0;
    std::uint32_t write_total_constant = 0;
};

// A port that could not be opened or set up; code() is the errno value (ENOENT: no such port),
// text() the system's description.
class serial_error : public sys_error {
public:
    using sys_error::sys_error;
};

class serial_port {
public:
    serial_port() = default;
    // Opens the port: a name in the device folder ("ttyUSB0") or a full path. Exclusive, raw, 8 data bits,
    // no flow control. Only serial lines and pseudo-terminals open (ENOTTY for any other device).
    // Throws serial_error.
    explicit serial_port(std::wstring_view name);
    ~serial_port();
    serial_port(serial_port&& other) noexcept;
    serial_port& operator=(serial_port&& other) noexcept;
    serial_port(const serial_port&) = delete;
    serial_port& operator=(const serial_port&) = delete;

    bool is_open() const { return fd_ >= 0; }
    int native_handle() const { return fd_; }
    void close();

    // Baud rate, parity and stop-bit codes as above. Throws serial_error (EINVAL for a rate or
    // code the port cannot take, 1.5 stop bits included).
    void configure(unsigned baud, unsigned char parity, unsigned char stop_bits);
    void set_timeouts(const comm_timeouts& timeouts) { timeouts_ = timeouts; }
    // Work that goes on while a read or write waits for the line (run every few tens of ms).
    void serve_while_waiting(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); }
    const comm_timeouts& timeouts() const { return timeouts_; }

    // Modem lines; false when the device has none (a pseudo-terminal). Throws on other failures.
    bool set_dtr(bool on);
    bool set_rts(bool on);
    // Discards unsent output and/or unread input (PURGE_* flags).
    void purge(unsigned flags = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    // Waits until the output has left the port.
    void flush();

    // Writes within the write total timeout; returns the count written.
    std::size_t write(const void* data, std::size_t n);
    // Reads up to n bytes within the read timeouts; returns the count read (short on timeout,
    // 0 on a failure or a closed line), never an error.
    std::size_t read(void* buffer, std::size_t n) { return read(buffer, n, false); }
    // Reads bytes that follow those already read: as read, but the interval also runs before the
    // first byte, so a line already silent ends it after the interval, not the total timeout.
    std::size_t read_following(void* buffer, std::size_t n) { return read(buffer, n, true); }
    // Takes up to n bytes that have already arrived, without waiting; 0 when there are none.
    std::size_t read_ready(void* buffer, std::size_t n);

private:
    std::size_t read(void* buffer, std::size_t n, bool following);

    int fd_ = -1;
    comm_timeouts timeouts_;
    std::function<void()> meanwhile_;
};

// Puts the rate, 8 data bits, parity and stop bits into a termios struct; the other fields stay.
// Throws serial_error (EINVAL) for a rate or code a port cannot take, 1.5 stop bits included.
void set_line_settings(termios& t, unsigned baud, unsigned char parity, unsigned char stop_bits);

// Whether a device name is a serial port's ("ttyS0", "ttyUSB0", "ttyACM0").
bool is_serial_port_name(std::string_view name);

// Natural order of names: by the letters before the number that ends them, then by that number
// ("ttyS2" before "ttyS10", "COM9" before "COM12"); equal keys ("COM05", "COM5") as texts.
template <class Text>
bool natural_less(const Text& a, const Text& b)
{
    const auto split = [](const Text& s) {
        auto digits = s.size();
        while (digits > 0 && s[digits - 1] >= '0' && s[digits - 1] <= '9')
            --digits;
        const auto tail = s.substr(digits);
        return std::tuple(s.substr(0, digits), tail.size(), tail);
    };
    const auto ka = split(a);
    const auto kb = split(b);
    return ka != kb ? ka < kb : a < b;
}

// The folder of the serial devices: /dev, or the folder ORDIK_DEVICE_DIR names (tests put their
// simulated ports there).
std::filesystem::path device_folder();

// Serial devices present, as the system names them ("ttyS0", "ttyUSB0"), in natural order: ttyS*
// of the device folder that have a UART behind them, ttyUSB*, ttyACM*, and whatever its
// serial/by-id points to.
std::vector<std::wstring> serial_port_names();
// The same over other folders (for tests): dev stands for /dev, sys_tty for /sys/class/tty.
std::vector<std::wstring> serial_port_names(const std::filesystem::path& dev, const std::filesystem::path& sys_tty);

} // namespace platform::sys
