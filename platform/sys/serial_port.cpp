/*
 * Opens a serial line as a raw, non-blocking terminal, moves bytes over it under Win32-style
 * timeouts, and lists the ports present. The constructor checks, locks and prepares the device;
 * configure then sets speed and framing. Reads and writes try the descriptor first and turn to
 * wait_ready only when it would block, which is where the optional callback gets its turns. Set-up
 * and control calls throw serial_error on failure, while reads and writes stop early and return
 * the count of bytes moved.
 */
#include "platform/sys/serial_port.hpp"
#include "platform/sys/wait.hpp"

#include "platform/sys/utf8.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

namespace platform::sys {

// True only when a requested event is reported; a timeout, a failed poll, or a wake-up with
// nothing but an error or hang-up gives false. A negative timeout waits without limit, and zero
// looks once. MEANWHILE runs on the calling thread between polls, so a slow callback lengthens the
// wait.
bool wait_ready(int fd, short events, int timeout_ms, const std::function<void()>& meanwhile)
{
    // The other work gets its turn at least this often.
    constexpr int slice_ms = 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    pollfd p{fd, events, 0};
    for (;;) {
        int wait = timeout_ms;
        // Recomputed each round, so signals and slices do not extend the total: 50 ms with a
        // callback is waited as about 20, 20 and 10. Rounding up keeps a last fraction of a
        // millisecond from becoming a busy loop of zero waits.
        if (timeout_ms >= 0)
            wait = static_cast<int>(std::max<long long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
        if (meanwhile)
            wait = wait < 0 ? slice_ms : std::min(wait, slice_ms);
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR)
            continue;
        if (r > 0)
            return (p.revents & events) != 0;
        // With a callback, a poll that returns 0 may mean just the end of a slice, so the deadline
        // itself is checked.
        if (r < 0 || (timeout_ms >= 0 && std::chrono::steady_clock::now() >= deadline))
            return false;
        if (meanwhile)
            meanwhile();
    }
}

namespace {

using clock = std::chrono::steady_clock;

[[noreturn]] void fail(int code)
{
    throw serial_error(code, error_text(code));
}

// termios takes speed constants, not numbers. A rate outside this list gives nullopt, which
// set_line_settings reports as EINVAL.
std::optional<speed_t> speed_of(unsigned baud)
{
    static constexpr std::pair<unsigned, speed_t> speeds[] = {
        {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
        {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
        {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
        {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
        {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
    };
    for (auto [rate, speed] : speeds)
        if (rate == baud)
            return speed;
    return std::nullopt;
}

// Milliseconds left until a deadline, rounded up, for poll; -1 when there is none.
int poll_timeout(std::optional<clock::time_point> deadline)
{
    if (!deadline)
        return -1;
    // A deadline that has passed gives 0, which read and write take as time over; a remainder of
    // 0.2 ms still gives 1.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 0x7FFFFFFF));
}

// The time allowed for a whole transfer: multiplier 10, constant 500 and 20 bytes give 700 ms.
// Both zero means no limit, as in Win32. The sum is formed in 64 bits and capped to the range of
// poll's int.
std::optional<clock::time_point> total_deadline(std::uint32_t multiplier, std::uint32_t constant, std::size_t n)
{
    const std::uint64_t total = std::uint64_t{multiplier} * n + constant;
    if (total == 0)
        return std::nullopt;
    return clock::now() + std::chrono::milliseconds(std::min<std::uint64_t>(total, 0x7FFFFFFF));
}

// Only serial lines and pseudo-terminals are opened: a port name taken from a document must not
// open another device whose opening has effects (a watchdog, the user's own terminal).
int check_line(const std::string& path)
{
    // stat follows symbolic links, so a link is judged by the device it leads to.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    if (!S_ISCHR(st.st_mode))
        return ENOTTY;
    const unsigned major = ::major(st.st_rdev);
    const unsigned minor = ::minor(st.st_rdev);
    // Major 4 is shared: minors below 64 are virtual consoles, while ttyS0 is 4:64 and passes on
    // to the tests below.
    if (major == 5 || (major == 4 && minor < 64)) // tty, console, ptmx; virtual consoles
        return ENOTTY;
    // Accepted here because the fallback list at the end does not hold these majors.
    if (major >= 136 && major <= 143) // pseudo-terminal slaves
        return 0;
    const auto sys_link = "/sys/dev/char/" + std::to_string(major) + ":" + std::to_string(minor) + "/subsystem";
    std::error_code error;
    const auto subsystem = std::filesystem::read_symlink(sys_link, error);
    if (!error)
        return subsystem.filename() == "tty" ? 0 : ENOTTY;
    // No sysfs: the usual serial drivers (8250, USB serial, CDC ACM, AMBA).
    return major == 4 || major == 188 || major == 166 || major == 204 ? 0 : ENOTTY;
}

} // namespace

// NAME is an absolute path or a name within device_folder(). The descriptor reaches fd_ only after
// every step has succeeded.
serial_port::serial_port(std::wstring_view name)
{
    std::string path = wide_to_utf8(name);
    if (!path.starts_with('/'))
        path = (device_folder() / path).string();
    if (const int code = check_line(path))
        fail(code);
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads and writes report
    // EAGAIN, on which the timeouts rest. O_NOCTTY keeps the line from becoming the controlling
    // terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    // The destructor does not run when a constructor throws, so the descriptor is closed here. The
    // code arrives as an argument, read from errno before close can change it.
    const auto give_up = [fd](int code) {
        ::close(fd);
        fail(code);
    };
    if (!::isatty(fd))
        give_up(ENOTTY);
    // Another program that holds the port keeps it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        give_up(errno == EWOULDBLOCK ? EBUSY : errno);
    ::ioctl(fd, TIOCEXCL);
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        give_up(errno);
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem status lines, so a cable without carrier detect still works; CREAD
    // enables the receiver.
    t.c_cflag |= CLOCAL | CREAD;
    // No hardware or software flow control: an unconnected CTS cannot stall output, and the XON
    // and XOFF bytes pass as plain data.
    t.c_cflag &= ~CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With VMIN 0 a read of an empty line returns 0 at once, which reads as a hang-up; with 1 the
    // non-blocking read reports EAGAIN and the wait below applies.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) != 0)
        give_up(errno);
    fd_ = fd;
}

serial_port::~serial_port()
{
    close();
}

// The source is left with -1, so its destructor closes nothing.
serial_port::serial_port(serial_port&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), timeouts_(other.timeouts_), meanwhile_(std::move(other.meanwhile_))
{}

serial_port& serial_port::operator=(serial_port&& other) noexcept
{
    // Without this test a self-move would close the very port it should keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        timeouts_ = other.timeouts_;
        meanwhile_ = std::move(other.meanwhile_);
    }
    return *this;
}

// Calling it again does nothing. The exclusive mark belongs to the terminal, not the descriptor,
// so it is cleared while the descriptor is still open. Afterwards read, write and read_ready
// return 0.
void serial_port::close()
{
    if (fd_ < 0)
        return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

// Changes only the structure in memory; configure applies it to the device. There are always 8
// data bits. Unknown speed, parity or stop bits throw EINVAL before T is touched.
void set_line_settings(termios& t, unsigned baud, unsigned char parity, unsigned char stop_bits)
{
    const auto speed = speed_of(baud);
    if (!speed)
        fail(EINVAL);
    tcflag_t flags = CS8;
    switch (parity) {
    case NOPARITY: break;
    case ODDPARITY: flags |= PARENB | PARODD; break;
    case EVENPARITY: flags |= PARENB; break;
    // With CMSPAR the parity bit is constant: 1 when PARODD is set, 0 when it is not.
    case MARKPARITY: flags |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: flags |= PARENB | CMSPAR; break;
    default: fail(EINVAL);
    }
    switch (stop_bits) {
    case ONESTOPBIT: break;
    case TWOSTOPBITS: flags |= CSTOPB; break;
    default: fail(EINVAL); // 1.5 stop bits need 5 data bits
    }
    if (::cfsetispeed(&t, *speed) != 0 || ::cfsetospeed(&t, *speed) != 0)
        fail(errno);
    // The old framing bits are cleared first; otherwise a change from odd parity to none would
    // leave parity on. Other flags, such as CLOCAL, are kept.
    t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB)) | flags;
}

// Starts from the current settings so that the raw mode set by the constructor survives.
void serial_port::configure(unsigned baud, unsigned char parity, unsigned char stop_bits)
{
    termios t{};
    if (::tcgetattr(fd_, &t) != 0)
        fail(errno);
    set_line_settings(t, baud, parity, stop_bits);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0)
        fail(errno);
}

namespace {

// Changes just the given modem line and leaves the others as they are. False means the device does
// not support the request, as with a pseudo-terminal; other errors throw.
bool set_line(int fd, int line, bool on)
{
    if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0)
        return true;
    if (errno == ENOTTY || errno == EINVAL)
        return false;
    fail(errno);
}

} // namespace

bool serial_port::set_dtr(bool on)
{
    return set_line(fd_, TIOCM_DTR, on);
}

bool serial_port::set_rts(bool on)
{
    return set_line(fd_, TIOCM_RTS, on);
}

// The abort and clear flags have the same effect here: bytes queued in that direction are
// discarded. With no known flag nothing happens.
void serial_port::purge(unsigned flags)
{
    const bool input = flags & (PURGE_RXABORT | PURGE_RXCLEAR);
    const bool output = flags & (PURGE_TXABORT | PURGE_TXCLEAR);
    if (!input && !output)
        return;
    if (::tcflush(fd_, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH) != 0)
        fail(errno);
}

// Waits until the queued output has been sent, starting again after a signal. Neither the write
// timeouts nor the callback apply here.
void serial_port::flush()
{
    while (::tcdrain(fd_) != 0) {
        if (errno != EINTR)
            fail(errno);
    }
}

// One deadline covers the whole call. A result below N means that time ran out, the port was
// closed or the device failed; the count alone does not tell which.
std::size_t serial_port::write(const void* data, std::size_t n)
{
    const auto deadline = total_deadline(timeouts_.write_total_multiplier, timeouts_.write_total_constant, n);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t sent = 0;
    // fd_ is tested each round because the callback run during a wait may close the port.
    while (sent < n && fd_ >= 0) {
        const ssize_t done = ::write(fd_, bytes + sent, n - sent);
        if (done > 0) {
            sent += static_cast<std::size_t>(done);
            continue;
        }
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0 && errno == EAGAIN) {
            const int wait = poll_timeout(deadline);
            // The descriptor has just refused data, so with no time left there is no point in
            // another poll.
            if (wait == 0 || !wait_ready(fd_, POLLOUT, wait, meanwhile_))
                break;
            continue;
        }
        break;
    }
    return sent;
}

// Returns what arrived before N bytes, a timeout or a hang-up, whichever came first. FOLLOWING
// marks a read that continues earlier data, so the gap limit applies even before its first byte.
std::size_t serial_port::read(void* buffer, std::size_t n, bool following)
{
    if (fd_ < 0 || n == 0)
        return 0;
    const auto& t = timeouts_;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::optional<clock::time_point> deadline;
    bool first_byte_ends = false; // return as soon as something has arrived
    // Win32's "return at once" setting: the deadline is already past, so the first EAGAIN ends the
    // call with 0 bytes.
    if (t.read_interval == MAXDWORD && t.read_total_multiplier == 0 && t.read_total_constant == 0) {
        deadline = clock::now();
        first_byte_ends = true;
    } else if (t.read_interval == MAXDWORD && t.read_total_multiplier == MAXDWORD
               && t.read_total_constant != MAXDWORD) {
        // Waits up to the constant for the first bytes, then returns with whatever that one read
        // delivered.
        deadline = clock::now() + std::chrono::milliseconds(t.read_total_constant);
        first_byte_ends = true;
    } else {
        deadline = total_deadline(t.read_total_multiplier, t.read_total_constant, n);
    }
    // An interval of 0 means no limit on the gap between bytes.
    const bool interval = t.read_interval != 0 && !first_byte_ends;

    std::size_t got = 0;
    while (got < n) {
        const ssize_t done = ::read(fd_, bytes + got, n - got);
        if (done > 0) {
            got += static_cast<std::size_t>(done);
            if (first_byte_ends)
                break;
            // Tries again before looking at the clock, so bytes already received are collected
            // even when the deadline has passed.
            continue;
        }
        if (done == 0 || (errno != EAGAIN && errno != EINTR))
            break; // hang-up or failure: what has arrived is the answer
        if (done < 0 && errno == EINTR)
            continue;
        int wait = poll_timeout(deadline);
        // The gap starts afresh after each arrival. With 300 ms left in total and an interval of
        // 50, the wait is 50; with no total limit it is also 50. Before the first byte of a new
        // message only the total counts.
        if (interval && (got > 0 || following)) {
            const int gap = static_cast<int>(std::min<std::uint32_t>(t.read_interval, 0x7FFFFFFF));
            wait = wait < 0 ? gap : std::min(wait, gap);
        }
        if (wait == 0 || !wait_ready(fd_, POLLIN, wait, meanwhile_))
            break;
    }
    return got;
}

// Takes what is already there, without waiting, timeouts or callback. Nothing received, a closed
// port and a failure all give 0.
std::size_t serial_port::read_ready(void* buffer, std::size_t n)
{
    while (fd_ >= 0 && n > 0) {
        const ssize_t done = ::read(fd_, buffer, n);
        if (done > 0)
            return static_cast<std::size_t>(done);
        if (done < 0 && errno == EINTR)
            continue;
        break;
    }
    return 0;
}

// ---- the list of ports ----------------------------------------------------------------------------

namespace {

// At least one digit must follow and nothing else: ttyS0 passes, while ttyS and ttySAC0 do not.
bool numbered(const std::string& name, std::string_view prefix)
{
    return name.size() > prefix.size() && name.starts_with(prefix)
           && std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A ttyS device that the kernel knows has no UART behind it (type 0).
bool empty_uart(const std::filesystem::path& sys_tty, const std::string& name)
{
    const std::string file = (sys_tty / name / "type").string();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // When the type cannot be read or is not a number, the answer is false and the port stays
    // listed.
    if (fd < 0)
        return false;
    char text[32];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    text[n] = '\0';
    // As a stream reads an int: spaces, an optional sign, digits.
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    while (*p == '0')
        ++p;
    // With the leading zeros skipped, another digit means a non-zero type: "0" gives true, "4" and
    // "10" give false.
    return *p < '0' || *p > '9';
}

} // namespace

bool is_serial_port_name(std::string_view name)
{
    const std::string s(name);
    return numbered(s, "ttyS") || numbered(s, "ttyUSB") || numbered(s, "ttyACM");
}

std::vector<std::wstring> serial_port_names(const std::filesystem::path& dev, const std::filesystem::path& sys_tty)
{
    // A set, because a port found in the folder is often met again through its by-id link.
    std::set<std::string> names;
    // Names straight from the folder: it holds hundreds of devices, and paths for each cost more
    // than reading it.
    if (DIR* folder = ::opendir(dev.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            // The UART test opens a file, so it comes last and only for ttyS names.
            if (is_serial_port_name(name) && !(numbered(name, "ttyS") && empty_uart(sys_tty, name)))
                names.insert(name);
        }
        ::closedir(folder);
    }
    std::error_code error;
    const auto by_id = dev / "serial" / "by-id";
    // The error_code forms keep a missing by-id folder from throwing; it just adds no names.
    for (std::filesystem::directory_iterator it(by_id, error), end; !error && it != end; it.increment(error)) {
        std::error_code link_error;
        auto target = std::filesystem::read_symlink(it->path(), link_error);
        if (link_error)
            continue;
        // A relative target such as ../../ttyUSB0 is resolved against the link's folder, giving
        // /dev/ttyUSB0.
        const auto resolved = (by_id / target).lexically_normal();
        std::error_code exists_error;
        // Only existing devices directly in DEV count, since the result holds bare names that the
        // constructor looks up there. Such a link can add a device whose name the first pass does
        // not accept.
        if (resolved.parent_path() == dev.lexically_normal() && std::filesystem::exists(resolved, exists_error))
            names.insert(resolved.filename().string());
    }
    std::vector<std::string> sorted(names.begin(), names.end());
    // The set is in byte order, which puts ttyS10 before ttyS2; natural_less decides the order
    // given out.
    std::sort(sorted.begin(), sorted.end(), natural_less<std::string>);
    std::vector<std::wstring> result;
    for (const auto& name : sorted)
        result.push_back(utf8_to_wide(name));
    return result;
}

// An empty variable counts as unset. The constructor and the port list both ask here, so a listed
// name opens in the folder it came from.
std::filesystem::path device_folder()
{
    const char* dir = std::getenv("ORDIK_DEVICE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/dev");
}

// The environment variable moves only the device folder; UART types are still read from the
// system's own sysfs.
std::vector<std::wstring> serial_port_names()
{
    return serial_port_names(device_folder(), "/sys/class/tty");
}

} // namespace platform::sys
