#pragma once
// A transport to one controller: moves bytes, never raises on a short transfer.

namespace comm {

class link {
public:
    virtual ~link() = default;
    link(const link&) = delete;
    link& operator=(const link&) = delete;

    // The kind of line, which decides how a protocol frames its requests on it.
    enum class medium { other, serial, tcp };
    medium kind() const { return do_kind(); }

    // Brings the transport back to a clean state after a failed exchange.
    void reset() { do_reset(); }
    // Sends `n` bytes; returns how many were sent.
    unsigned write(const void* data, unsigned n) { return do_write(data, n); }
    // Receives up to `n` bytes; returns how many arrived (fewer when the time ran out).
    unsigned read(void* buf, unsigned n) { return do_read(buf, n); }
    // Receives up to `n` bytes that follow those just read: a line that stays silent for its
    // inter-byte interval ends the read, as it would after a byte.
    unsigned read_following(void* buf, unsigned n) { return do_read_following(buf, n); }

protected:
    link() = default;

    virtual void do_reset() = 0;
    virtual unsigned do_write(const void* data, unsigned n) = 0;
    virtual unsigned do_read(void* buf, unsigned n) = 0;
    // A line without an inter-byte interval reads as ever.
    virtual unsigned do_read_following(void* buf, unsigned n) { return do_read(buf, n); }
    virtual medium do_kind() const { return medium::other; }
};

} // namespace comm
