#pragma once
// A simulated controller on its own thread: korbus or Modbus over a pseudo-terminal or over
// TCP on 127.0.0.1. Faults are injected per reply, in the order they were asked for.

#include "sim/controller.hpp"
#include "sim/handlers.hpp"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

enum class dialect { korbus, modbus };
enum class wire { pty, tcp };

enum class fault {
    drop,     // no reply at all
    late,     // the reply comes only when the request is repeated, in place of the new reply
    delay,    // the reply comes after the server's delay
    truncate, // only the first half of the reply frame is sent
    corrupt,  // a check byte of the reply is wrong (a marker byte where there is none)
    refuse,   // a negative answer ("?" for korbus, an exception reply for Modbus)
    garbage,  // line noise of the reply's length in its place, no frame in it
    lengthen, // a well-framed reply one byte longer than the request asks for
};

// The line settings a serial controller is set up for.
struct line {
    enum class parity_kind { none, even, odd };
    unsigned baud = 38400;
    parity_kind parity = parity_kind::none;
    unsigned stop_bits = 1;
};

class server {
public:
    // TCP listens on HOST (a loopback address) and PORT (0: a free one).
    server(controller& c, dialect d, wire w, unsigned char addr = 5, const std::string& host = "127.0.0.1",
           unsigned short port = 0);
    ~server();
    server(const server&) = delete;
    server& operator=(const server&) = delete;

    // Pseudo-terminal: the device path of the terminal side (for the serial link).
    const std::string& tty() const { return tty_; }
    // TCP: the loopback port it listens on.
    unsigned short port() const { return port_; }

    // The next `count` replies suffer `f`; with `memory_only` the replies to memory reads and
    // writes only, the other requests being answered as usual.
    void inject(fault f, unsigned count = 1, bool memory_only = false);
    // The faults not made yet are dropped.
    void clear_faults();
    void set_delay(std::chrono::milliseconds d);
    // A line that repeats every request back before the answer.
    void set_echo(bool on);
    // Answer no sooner than the request and reply would take on a wire of this rate (0: at once).
    void set_baud(unsigned baud);
    // Pseudo-terminal: the controller hears only requests sent with these line settings; on any
    // other setting of the terminal side what it hears is noise and gets no answer.
    void set_line(const line& l);

    // Once the requests and replies reach `bytes`, the controller goes off: the request that
    // reaches it is not answered and the connection and listening socket are closed.
    void stop_after(std::size_t bytes) { stop_after_ = bytes; }
    // Once the requests and replies reach BYTES the controller keeps its connections but
    // answers nothing more.
    void silent_after(std::size_t bytes) { silent_after_ = bytes; }
    bool off() const { return off_; }
    // Requests heard and left unanswered since the controller went silent.
    unsigned unanswered() const { return unanswered_; }

    // Puts bytes on the line now, unasked.
    void send_raw(const bytes& b);

    // Requests addressed to this controller so far (repeated ones included).
    unsigned requests() const { return requests_; }

    // One request as it came over the line and the bytes put on the line in answer.
    struct exchange {
        bytes request;
        bytes reply;
        bool operator==(const exchange&) const = default;
    };
    // From now on every request heard is kept with its answer (`on` false: no longer kept).
    void keep_exchanges(bool on);
    // The requests kept so far, in order; the list is emptied.
    std::vector<exchange> take_exchanges();
    // Bytes of the requests and replies that went over the line so far.
    std::size_t wire_bytes() const { return wire_bytes_; }
    // The time the line stood idle so far between an answer and the first byte of the request
    // after it: the client's turn-round.
    std::chrono::nanoseconds idle_time() const { return std::chrono::nanoseconds(idle_ns_.load()); }
    // From now on each of those idle times is kept, in order (`on` false: no longer kept).
    void keep_idle_times(bool on);
    // The idle times kept so far; the list is emptied.
    std::vector<std::chrono::nanoseconds> take_idle_times();

private:
    void run();
    void on_bytes(const unsigned char* p, std::size_t n);
    void on_silence();
    void on_request(const bytes& req, const bytes& raw);
    bool heard() const;
    void reset_line();
    bool memory_request(const bytes& req) const;
    bytes frame_reply(const bytes& content) const;
    void send(const bytes& b);
    void close_conn();

    controller& ctl_;
    dialect dialect_;
    wire wire_;
    unsigned char addr_;
    std::string tty_;
    unsigned short port_ = 0;
    int master_ = -1, slave_ = -1, closes_ = -1, listen_ = -1, conn_ = -1;
    int stop_[2] = {-1, -1};

    mutable std::mutex mutex_;
    struct pending_fault {
        fault f;
        bool memory_only;
    };
    std::deque<pending_fault> faults_;
    std::optional<line> line_;
    std::chrono::milliseconds delay_{0};
    bool echo_ = false;
    unsigned baud_ = 0;
    std::atomic<unsigned> requests_{0};
    std::atomic<std::size_t> wire_bytes_{0};
    std::atomic<std::size_t> stop_after_{0};
    std::atomic<bool> off_{false};
    std::atomic<std::size_t> silent_after_{0};
    std::atomic<unsigned> unanswered_{0};
    std::atomic<long long> idle_ns_{0};
    bool keep_ = false;
    std::vector<exchange> kept_;
    bool keep_idle_ = false;
    std::vector<std::chrono::nanoseconds> idle_times_;

    // Decoder state (server thread only).
    bytes in_;
    // When the first byte of the request in `in_` came: its time on the wire starts then.
    std::chrono::steady_clock::time_point first_byte_;
    // When the last answer left; unset while the line waits for a request.
    std::optional<std::chrono::steady_clock::time_point> answered_;
    bytes held_;
    bool holding_ = false;
    std::thread thread_;
};

} // namespace sim
