/*
 * Runs one poll loop on a thread that gathers bytes from a pseudo-terminal or a TCP client, cuts
 * them into requests, hands each to the korbus or Modbus handler and writes the framed answer
 * back. Bytes pile up in `in_` until a decoder finds a whole frame; serial Modbus has no end
 * marker, so there a silence closes the frame. Accepted requests end in `on_request`, which
 * applies line settings, byte limits, queued faults and timing before sending. Other threads
 * change the settings and collect the records under `mutex_`, while the decoder state belongs to
 * the loop alone. The constructor starts the thread last, and the destructor stops and joins it
 * before closing descriptors.
 */
#include "sim/server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace sim {

namespace {

using comm::korbus_codes::dle, comm::korbus_codes::stx, comm::korbus_codes::etx;
// The length is given, so a zero byte would not cut a marker short. The views hold plain char and
// are compared with unsigned bytes, so where char is signed a marker byte of 0x80 or more would
// not match.
constexpr std::string_view head(comm::korbus_codes::tcp_head, 4), tail(comm::korbus_codes::tcp_tail, 4);

// Reads errno, so it has to be called straight after the failing call, before anything else can
// change it.
void fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Returns normally even when the write fails, so callers cannot tell that the peer has gone.
// Writing to a closed TCP connection raises SIGPIPE, so a program using the server over TCP has to
// ignore that signal, as controller_sim does.
void write_all(int fd, const unsigned char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR)
                continue;
            // The pseudo-terminal master is non-blocking, so a full line ends up here. Waiting for
            // room, at most 100 ms a turn, keeps the loop from spinning, and the rest of the frame
            // still goes out in order.
            if (errno == EAGAIN) {
                pollfd w{fd, POLLOUT, 0};
                ::poll(&w, 1, 100);
                continue;
            }
            return; // the peer went away
        }
        // A write may take only part of the data; the next turn goes on from the first byte not
        // taken.
        p += k;
        n -= std::size_t(k);
    }
}

// The korbus serial frame of a reply: no address, 0x10 doubled, sum byte and CRC.
bytes korbus_serial_frame(const bytes& content)
{
    bytes body{dle, stx};
    for (unsigned char b : content) {
        body.push_back(b);
        if (b == dle)
            body.push_back(dle);
    }
    body.push_back(dle);
    body.push_back(etx);
    // Both checks cover the body from the start marker to the end marker, doubled bytes included,
    // but not the preamble byte put in front afterwards. The decoder in `on_bytes` computes them
    // over the same span.
    unsigned sum = 0;
    for (unsigned char b : body)
        sum = (sum + b) & 0xFFFF;
    const unsigned short crc = crc16(body);
    bytes frame(body.size() + 1, comm::korbus_codes::preamble);
    std::copy(body.begin(), body.end(), frame.begin() + 1);
    // The 16-bit sum is folded into one byte by adding its halves, and a carry is dropped: 0x01F5
    // gives 0xF6, 0x01FF gives 0x00. The CRC follows with its low byte first.
    frame.push_back(static_cast<unsigned char>((sum & 0xFF) + (sum >> 8)));
    frame.push_back(crc & 0xFF);
    frame.push_back(crc >> 8);
    return frame;
}

} // namespace

// Tells by the command byte alone whether a fault queued with `memory_only` may strike this
// request.
bool server::memory_request(const bytes& req) const
{
    namespace code = comm::korbus_codes;
    namespace mb = comm::modbus_codes;
    if (req.empty())
        return false;
    if (dialect_ == dialect::modbus)
        return req[0] == mb::read_holding || req[0] == mb::write_multiple;
    return req[0] == code::read_mem || req[0] == code::read_mem_wide || req[0] == code::write_mem
           || req[0] == code::write_mem_wide;
}

server::server(controller& c, dialect d, wire w, unsigned char addr, const std::string& host, unsigned short port)
    : ctl_(c), dialect_(d), wire_(w), addr_(addr)
{
    // Writing one byte to this pipe wakes the thread out of `poll`, whatever it is waiting for.
    if (::pipe2(stop_, O_CLOEXEC) != 0)
        fail("pipe");
    if (w == wire::pty) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            fail("posix_openpt");
        char name[128];
        if (::ptsname_r(master_, name, sizeof name) != 0)
            fail("ptsname");
        tty_ = name;
        // Keep the terminal side open so the line never hangs up between clients.
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0)
            fail("open pty");
        // Comes before the watch on the line is set, as does the open of `slave_`, so the server's
        // own open is not reported as a client's.
        reset_line();
        // A client that lets the line go leaves its settings on it; some kernels then refuse a
        // parity to be set again over a parity left behind, so they are cleared for the next one.
        closes_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (closes_ >= 0)
            ::inotify_add_watch(closes_, name, IN_CLOSE_WRITE | IN_OPEN);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
    } else {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_ < 0)
            fail("socket");
        const int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        if (::inet_pton(AF_INET, host.c_str(), &sa.sin_addr) != 1)
            throw std::runtime_error("not an IPv4 address: " + host);
        socklen_t len = sizeof sa;
        // `getsockname` writes the bound address back into `sa`. That is how the real port becomes
        // known when `port` is 0 and the system picks one.
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&sa), len) != 0 || ::listen(listen_, 4) != 0
            || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
            fail("listen");
        port_ = ntohs(sa.sin_port);
    }
    // Started last, because `run` uses the descriptors and members set up above without a lock.
    thread_ = std::thread([this] { run(); });
}

// The order matters: wake the thread, join it, and only then close the descriptors it polls and
// reads. An answer being delayed is finished first, so the join can take that long. Descriptors
// already closed by `on_request` were set to -1 and are skipped.
server::~server()
{
    const char x = 0;
    [[maybe_unused]] auto r = ::write(stop_[1], &x, 1);
    thread_.join();
    for (int fd : {master_, slave_, closes_, listen_, conn_, stop_[0], stop_[1]})
        if (fd >= 0)
            ::close(fd);
}

void server::inject(fault f, unsigned count, bool memory_only)
{
    std::lock_guard lock(mutex_);
    // Queues `count` separate entries behind those already waiting; a count of 0 adds nothing.
    faults_.insert(faults_.end(), count, {f, memory_only});
}

void server::keep_exchanges(bool on)
{
    std::lock_guard lock(mutex_);
    keep_ = on;
}

std::vector<server::exchange> server::take_exchanges()
{
    std::lock_guard lock(mutex_);
    // Hands the list over and leaves an empty one in a single step under the lock, so no exchange
    // is lost or returned twice.
    return std::exchange(kept_, {});
}

void server::keep_idle_times(bool on)
{
    std::lock_guard lock(mutex_);
    keep_idle_ = on;
}

std::vector<std::chrono::nanoseconds> server::take_idle_times()
{
    std::lock_guard lock(mutex_);
    return std::exchange(idle_times_, {});
}

void server::clear_faults()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void server::set_delay(std::chrono::milliseconds d)
{
    std::lock_guard lock(mutex_);
    delay_ = d;
}

void server::set_echo(bool on)
{
    std::lock_guard lock(mutex_);
    echo_ = on;
}

void server::set_baud(unsigned baud)
{
    std::lock_guard lock(mutex_);
    baud_ = baud;
}

void server::reset_line()
{
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    // `cfmakeraw` switches parity off and sets eight data bits but leaves these bits alone, so odd
    // parity, mark or space parity and a second stop bit have to be cleared separately.
    t.c_cflag &= ~(PARODD | CMSPAR | CSTOPB);
    ::tcsetattr(slave_, TCSANOW, &t);
}

void server::set_line(const line& l)
{
    std::lock_guard lock(mutex_);
    line_ = l;
}

// Compares the terminal's present settings with those from `set_line`; without any, or over TCP,
// every request is heard. It takes `mutex_` itself, so it must not be called with the lock held.
bool server::heard() const
{
    std::optional<line> want;
    {
        std::lock_guard lock(mutex_);
        want = line_;
    }
    if (!want || wire_ != wire::pty)
        return true;
    // The terminal side's settings, as the master sees them.
    termios t{};
    if (::tcgetattr(master_, &t) != 0)
        return false;
    static const std::pair<unsigned, speed_t> speeds[] = {{2400, B2400},    {4800, B4800},   {9600, B9600},
                                                          {19200, B19200},  {38400, B38400}, {57600, B57600},
                                                          {115200, B115200}};
    // A rate missing from the table finds no entry and the result is false: with `baud` set to
    // 14400, no request would be heard at all.
    const auto speed =
        std::find_if(std::begin(speeds), std::end(speeds), [&](const auto& s) { return s.first == want->baud; });
    // A pseudo-terminal keeps no parity enable bit (even parity and none look alike there), but
    // it keeps the odd bit.
    const tcflag_t odd = want->parity == line::parity_kind::odd ? PARODD : 0;
    return speed != std::end(speeds) && ::cfgetospeed(&t) == speed->second && ::cfgetispeed(&t) == speed->second
           && (t.c_cflag & (PARODD | CMSPAR)) == odd && bool(t.c_cflag & CSTOPB) == (want->stop_bits == 2);
}

void server::send_raw(const bytes& b)
{
    send(b);
}

// The buffer goes with the connection, so half a request from one client is not joined to the
// first bytes of the next.
void server::close_conn()
{
    if (conn_ >= 0)
        ::close(conn_);
    conn_ = -1;
    in_.clear();
}

// The thread's loop; it ends when the stop pipe has a byte or `poll` fails for a reason other than
// a signal. The descriptor list is rebuilt on each turn because `conn_` changes as clients come
// and go and `on_request` may close the others.
void server::run()
{
    // Answers due at a deadline leave on time, not up to the default slack of 50 us late.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    alignas(inotify_event) unsigned char buf[4096];
    for (;;) {
        pollfd fds[4];
        nfds_t n = 0;
        fds[n++] = {stop_[0], POLLIN, 0};
        if (closes_ >= 0)
            fds[n++] = {closes_, POLLIN, 0};
        const int io = wire_ == wire::pty ? master_ : conn_;
        if (io >= 0)
            fds[n++] = {io, POLLIN, 0};
        if (listen_ >= 0)
            fds[n++] = {listen_, POLLIN, 0};
        // Modbus RTU frames end with a silence on the line.
        const bool rtu = dialect_ == dialect::modbus && wire_ == wire::pty;
        // With part of an RTU frame in hand, 15 ms without a byte counts as its end. Each arrival
        // starts a new wait, so a frame coming in pieces stays together as long as its gaps are
        // shorter.
        const int r = ::poll(fds, n, rtu && !in_.empty() ? 15 : 200);
        // After an interrupted `poll` the code below runs on harmlessly: `revents` was set to 0
        // for each entry, so nothing is handled.
        if (r < 0 && errno != EINTR)
            return;
        if (r == 0) {
            if (rtu && !in_.empty())
                on_silence();
            continue;
        }
        if (fds[0].revents)
            return;
        for (nfds_t i = 1; i < n; ++i) {
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == closes_) {
                // A client that opened the line after the last one let it go has set it up
                // already: its settings stay.
                bool closed = false;
                // Reads until the queue is empty, and each event overwrites `closed`, so the last
                // one decides: close then open gives false, open then close gives true.
                for (ssize_t k; (k = ::read(closes_, buf, sizeof buf)) > 0;)
                    for (ssize_t at = 0; at < k;) {
                        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                        closed = (e->mask & IN_CLOSE_WRITE) != 0;
                        at += ssize_t(sizeof(inotify_event) + e->len);
                    }
                if (closed) {
                    reset_line();
                    answered_.reset(); // a new client's first request follows no answer
                }
                continue;
            }
            if (fds[i].fd == listen_) {
                const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    close_conn(); // one client at a time: a reconnect replaces the old one
                    conn_ = c;
                    const int one = 1;
                    ::setsockopt(conn_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                }
                continue;
            }
            // On TCP an end of stream or a real error drops the client, and the loop then waits
            // for another. A pseudo-terminal master can report EIO at once, over and over, while
            // the terminal side is hung up; the short pause keeps the thread from spinning.
            const ssize_t k = ::read(fds[i].fd, buf, sizeof buf);
            if (k > 0)
                on_bytes(buf, std::size_t(k));
            else if (wire_ == wire::tcp && (k == 0 || errno != EAGAIN))
                close_conn();
            else if (k < 0 && errno == EIO)
                ::usleep(1000);
        }
    }
}

// Adds the new bytes to `in_` and decodes as many whole requests as it holds, since one read may
// bring half a frame or several. A `return` inside the loop means that more bytes are needed;
// `continue` means that something was consumed and the rest is tried again.
void server::on_bytes(const unsigned char* p, std::size_t n)
{
    // An empty buffer means that a new request starts here. The time is the base for the `baud`
    // deadline and ends the idle time begun by the last answer.
    if (in_.empty()) {
        first_byte_ = std::chrono::steady_clock::now();
        if (answered_) {
            const std::chrono::nanoseconds idle = first_byte_ - *answered_;
            idle_ns_ += idle.count();
            std::lock_guard lock(mutex_);
            if (keep_idle_)
                idle_times_.push_back(idle);
        }
        answered_.reset();
    }
    in_.insert(in_.end(), p, p + n);
    if (dialect_ == dialect::modbus && wire_ == wire::pty)
        return; // a frame is complete at the next silence
    for (;;) {
        if (dialect_ == dialect::korbus && wire_ == wire::pty) {
            // Raw entry sequence: the pattern three times, unframed, on an idle line.
            static const bytes raw = {raw_entry[0], raw_entry[1], raw_entry[0],
                                      raw_entry[1], raw_entry[0], raw_entry[1]};
            // Only as many bytes as have come are compared. A partial match, an empty buffer
            // included, waits for more; a full one is passed on as a programming mode request,
            // with no address to check.
            const std::size_t k = std::min(in_.size(), raw.size());
            if (std::equal(in_.begin(), in_.begin() + std::ptrdiff_t(k), raw.begin())) {
                if (k < raw.size())
                    return;
                in_.erase(in_.begin(), in_.begin() + 6);
                on_request({comm::korbus_codes::prog_mode, 1}, raw);
                continue;
            }
            auto start = std::adjacent_find(in_.begin(), in_.end(),
                                            [](unsigned char a, unsigned char b) { return a == dle && b == stx; });
            // Drops what precedes the start marker. If there is none, a last `dle` is kept, as its
            // `stx` may come with the next read.
            in_.erase(in_.begin(), start == in_.end() && !in_.empty() && in_.back() == dle ? in_.end() - 1 : start);
            if (in_.size() < 3 || in_[1] != stx)
                return;
            // Content starts after the two marker bytes and the address. The scan undoes the
            // doubling as it copies, while `i` keeps counting the bytes as they came.
            std::size_t i = 3;
            bytes content;
            bool done = false, broken = false;
            while (i < in_.size() && !done && !broken) {
                if (in_[i] != dle) {
                    content.push_back(in_[i++]);
                } else if (i + 1 >= in_.size()) {
                    // The byte after this `dle` decides what it means and has not come yet. `in_`
                    // is untouched, so the next call scans the frame again from its start.
                    return;
                } else if (in_[i + 1] == dle) {
                    content.push_back(dle);
                    i += 2;
                } else if (in_[i + 1] == etx) {
                    i += 2;
                    done = true;
                } else {
                    broken = true;
                }
            }
            // A `dle` followed by neither `dle` nor `etx` cannot occur inside a frame. Dropping
            // only the start marker lets the search find a new frame that began within the broken
            // one.
            if (broken) {
                in_.erase(in_.begin(), in_.begin() + 2);
                continue;
            }
            // `i` now stands just past the end marker; the sum byte and two CRC bytes still have
            // to follow.
            if (!done || in_.size() < i + 3)
                return;
            const bytes body(in_.begin(), in_.begin() + std::ptrdiff_t(i));
            unsigned sum = 0;
            for (unsigned char b : body)
                sum = (sum + b) & 0xFFFF;
            const bool good = in_[i] == static_cast<unsigned char>((sum & 0xFF) + (sum >> 8))
                              && crc16(body) == (in_[i + 1] | in_[i + 2] << 8);
            const unsigned char to = in_[2];
            // Holds `i` frame bytes, three check bytes and three preamble bytes. The three
            // preamble bytes are counted in the byte totals and timing however many really came.
            bytes echo(i + 6, comm::korbus_codes::preamble); // the preamble, then the frame as it came
            std::copy(in_.begin(), in_.begin() + std::ptrdiff_t(i + 3), echo.begin() + 3);
            // Consumed before the answer and even when a check or the address fails, so a bad
            // frame is not met again.
            in_.erase(in_.begin(), in_.begin() + std::ptrdiff_t(i + 3));
            if (good && to == addr_)
                on_request(content, echo);
            continue;
        }
        if (dialect_ == dialect::korbus) { // TCP
            auto m = std::search(in_.begin(), in_.end(), head.begin(), head.end());
            if (m == in_.end())
                return;
            in_.erase(in_.begin(), m);
            if (in_.size() < 8)
                return;
            // Little-endian, and it counts the address byte as well as the content. With a length
            // of 3, the address is byte 8, two content bytes follow and the tail fills bytes 11 to
            // 14, which makes 15 in all.
            const std::size_t len = in_[4] | in_[5] << 8 | in_[6] << 16 | std::size_t(in_[7]) << 24;
            // Such a length is taken as a false marker. Dropping one byte is enough to make the
            // search move on to the next one.
            if (len == 0 || len > 1000) {
                in_.erase(in_.begin());
                continue;
            }
            if (in_.size() < 8 + len + 4)
                return;
            const bytes raw(in_.begin(), in_.begin() + std::ptrdiff_t(12 + len));
            const bool good = std::equal(tail.begin(), tail.end(), raw.end() - 4) && raw[8] == addr_;
            const bytes content(raw.begin() + 9, raw.end() - 4);
            in_.erase(in_.begin(), in_.begin() + std::ptrdiff_t(12 + len));
            if (good)
                on_request(content, raw);
            continue;
        }
        // Modbus TCP: the length field counts the PDU only.
        if (in_.size() < 7)
            return;
        // Big-endian, unlike the korbus length. The PDU follows the seven header bytes, so a
        // length of 5 makes a message of 12 bytes.
        const std::size_t len = in_[4] << 8 | in_[5];
        if (in_.size() < 7 + len)
            return;
        const bytes raw(in_.begin(), in_.begin() + std::ptrdiff_t(7 + len));
        in_.erase(in_.begin(), in_.begin() + std::ptrdiff_t(7 + len));
        if (raw[6] == addr_ || raw[6] == 0)
            on_request(bytes(raw.begin() + 7, raw.end()), raw);
    }
}

// Takes the whole buffer as one frame and leaves `in_` empty whatever the checks say, so the next
// frame starts afresh. Four bytes is the least that holds an address, a function code and the CRC,
// which also keeps the index sums from going below zero.
void server::on_silence()
{
    bytes raw;
    raw.swap(in_);
    if (raw.size() < 4 || (raw[0] != addr_ && raw[0] != 0))
        return;
    if (crc16(raw.data(), raw.size() - 2) != (raw[raw.size() - 2] | raw[raw.size() - 1] << 8))
        return;
    on_request(bytes(raw.begin() + 1, raw.end() - 2), raw);
}

bytes server::frame_reply(const bytes& content) const
{
    if (dialect_ == dialect::korbus && wire_ == wire::pty)
        return korbus_serial_frame(content);
    if (dialect_ == dialect::korbus) {
        bytes f(head.begin(), head.end());
        // One more than the content, for the address byte: four bytes of content are sent with the
        // length 05 00 00 00.
        const std::size_t len = content.size() + 1;
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<unsigned char>(len >> 8 * i));
        f.push_back(addr_);
        f.insert(f.end(), content.begin(), content.end());
        f.insert(f.end(), tail.begin(), tail.end());
        return f;
    }
    if (wire_ == wire::pty) {
        bytes f{addr_};
        f.insert(f.end(), content.begin(), content.end());
        const unsigned short crc = crc16(f);
        f.push_back(crc & 0xFF);
        f.push_back(crc >> 8);
        return f;
    }
    bytes f{0,    0, 0, 0, static_cast<unsigned char>(content.size() >> 8), static_cast<unsigned char>(content.size()),
            addr_};
    f.insert(f.end(), content.begin(), content.end());
    return f;
}

void server::send(const bytes& b)
{
    // Without a TCP client, or once the controller is off, the descriptor is -1 and the bytes are
    // dropped.
    const int fd = wire_ == wire::pty ? master_ : conn_;
    if (fd >= 0)
        write_all(fd, b.data(), b.size());
}

// Handles one decoded request; `raw` is its form on the line, used for echo, records, byte counts
// and timing. Refusal and lengthening change the content before framing, so their checks come out
// right; the faults further down spoil or hold back the finished frame.
void server::on_request(const bytes& req, const bytes& raw)
{
    if (!heard())
        return; // noise to a controller set up for another speed or frame
    ++requests_;
    // The line is idle from the moment the answer has left.
    struct answer_mark {
        std::optional<std::chrono::steady_clock::time_point>& at;
        ~answer_mark() { at = std::chrono::steady_clock::now(); }
    } const mark{answered_};
    bool echo;
    // A byte counts as ten bits on the wire. At 38400 baud, a request and reply of 20 bytes
    // together are due 200 bits, or about 5.2 ms, after the first byte.
    unsigned baud;
    std::chrono::milliseconds delay;
    std::optional<fault> f;
    bool keep;
    {
        // Settings are copied so that the lock is free during the handler, the sleeps and the
        // sending; other threads can go on changing them meanwhile.
        std::lock_guard lock(mutex_);
        keep = keep_;
        echo = echo_ && wire_ == wire::pty;
        baud = baud_;
        delay = delay_;
        // Only the front entry is looked at. A `memory_only` fault there stays until a memory
        // request comes, and the faults queued behind it wait too.
        if (!faults_.empty() && (!faults_.front().memory_only || memory_request(req))) {
            f = faults_.front().f;
            faults_.pop_front();
        }
    }
    // A limit of 0 means none. The request counts towards the limit before it is answered, so the
    // one that reaches it gets nothing.
    if (silent_after_ && wire_bytes_ + raw.size() >= silent_after_) {
        ++unanswered_;
        return;
    }
    if (stop_after_ && wire_bytes_ + raw.size() >= stop_after_) {
        wire_bytes_ += raw.size();
        close_conn();
        if (listen_ >= 0)
            ::close(listen_);
        listen_ = -1;
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
        // Set last, so a thread that sees `off()` true also reads the final byte count.
        off_ = true;
        return;
    }
    // The new request is not compared with the first and its handler is not run; whatever comes
    // next gets the held frame.
    if (holding_) { // the repeated request gets the answer of the first one
        holding_ = false;
        send(held_);
        return;
    }
    // The handler runs before most faults take effect, so a write whose answer is dropped, cut or
    // refused has still reached the controller.
    bytes content = dialect_ == dialect::korbus ? korbus_reply(ctl_, req) : modbus_reply(ctl_, req);
    // An exception reply is the function code with its top bit set, then a code: 0x03 is answered
    // with 0x83 and 4.
    if (f == fault::refuse)
        content =
            dialect_ == dialect::korbus ? bytes{req[0], '?'} : bytes{static_cast<unsigned char>(req[0] | 0x80), 4};
    if (f == fault::lengthen && !content.empty())
        content.push_back(0);
    bytes out = echo ? raw : bytes{};
    bytes frame = content.empty() ? bytes{} : frame_reply(content);
    wire_bytes_ += raw.size() + frame.size();
    if (keep) {
        std::lock_guard lock(mutex_);
        kept_.push_back({raw, out});
        if (f != fault::drop)
            kept_.back().reply.insert(kept_.back().reply.end(), frame.begin(), frame.end());
    }
    // The answer is due when the request and the reply would have passed on the wire, counted
    // from the request's first byte; the time spent decoding and answering is part of it.
    if (baud)
        std::this_thread::sleep_until(
            first_byte_ + std::chrono::nanoseconds((raw.size() + frame.size()) * 10 * 1000000000ull / baud));
    // An echo still goes out when the answer is dropped or the handler gave none; with no echo,
    // `out` is empty and nothing is written.
    if (f == fault::drop || frame.empty()) {
        send(out);
        return;
    }
    if (f == fault::truncate)
        frame.resize(frame.size() / 2);
    if (f == fault::garbage)
        for (std::size_t i = 0; i < frame.size(); ++i)
            frame[i] = i % 2 ? 0xAA : 0x55;
    if (f == fault::corrupt) {
        if (dialect_ == dialect::korbus && wire_ == wire::tcp)
            frame[frame.size() - 1] ^= 0x20; // the end marker
        else if (dialect_ == dialect::korbus)
            frame[frame.size() - 3] ^= 0x01; // the sum byte
        else if (wire_ == wire::pty)
            frame.back() ^= 0x01; // the CRC
        else
            frame[2] = 1; // the protocol identifier
    }
    if (f == fault::late) {
        send(out);
        held_ = frame;
        holding_ = true;
        return;
    }
    // The echo leaves at once and `out` is emptied so that it is not sent twice. The pause holds
    // up the whole thread, so no other request is read until it is over.
    if (f == fault::delay) {
        send(out);
        out.clear();
        std::this_thread::sleep_for(delay);
    }
    out.insert(out.end(), frame.begin(), frame.end());
    send(out);
}

} // namespace sim
