#pragma once
// How one protocol frames its requests on one kind of line: a row of that protocol's table of
// framings, which the request loop of `protocol` calls.

#include "common/comm/buffer.hpp"
#include "common/comm/link.hpp"
#include "common/protocol.hpp"

namespace comm {

struct framing {
    // Builds the bytes to send for `request` to bus address `addr` into `frame`, and into `sent`
    // what the reader must know of them (an echo to skip, a function code to match).
    void (*write)(unsigned char addr, const buffer& request, buffer& frame, buffer& sent);
    // Reads one reply from `l` into `reply`; 0 or an error code.
    protocol::error_code (*read)(link& l, unsigned char addr, const buffer& sent, buffer& reply);
};

// How a protocol retries a request.
struct retry_rules {
    // Each attempt begins a stage "attempt n" on the hook.
    bool count_attempts = false;
    // A frame written only in part fails the attempt (otherwise only one not written at all).
    bool whole_frame = false;
    // The wait is spent re-reading once a second until a reply comes (with a 1 ms pause
    // before the first attempt and before each read); otherwise it passes before the one read.
    bool reread = false;
};

// Writes the request as it is, with itself as what was sent.
inline void write_unframed(unsigned char, const buffer& request, buffer& frame, buffer& sent)
{
    frame = request;
    sent = request;
}

} // namespace comm
