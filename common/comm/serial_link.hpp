#pragma once
// A serial port to a controller (RS-485 converters included), raw, with Win32-style timeouts.

#include "common/comm/link.hpp"
#include "platform/sys/serial_port.hpp"

#include <deque>
#include <string>

namespace comm {

class serial_link : public link {
public:
    // Opens and sets up the port; `parity` and `stopbits` are the Win32 codes.
    serial_link(const std::wstring& name, unsigned baud, unsigned char parity, unsigned char stopbits,
                const platform::sys::comm_timeouts& timeouts);
    ~serial_link() override;

    // The serial ports of the computer, names of the same letters in numeric order.
    static std::deque<std::wstring> names();
    // The order of names(): two names of the same letters ("COM<n>", "ttyS<n>") by number.
    static void sort_names(std::deque<std::wstring>& names);

protected:
    void do_reset() override;
    unsigned do_write(const void* data, unsigned n) override;
    unsigned do_read(void* buf, unsigned n) override;
    unsigned do_read_following(void* buf, unsigned n) override;
    medium do_kind() const override { return medium::serial; }

private:
    unsigned receive(unsigned char* out, unsigned n, bool following);
    void drop_ahead() { ahead_begin_ = ahead_end_ = 0; }

    platform::sys::serial_port port_;
    // Bytes that had arrived when a read was served, kept for the reads that follow: a frame
    // read a byte at a time costs the port one call, not one a byte.
    unsigned char ahead_[2048];
    unsigned ahead_begin_ = 0, ahead_end_ = 0;
};

} // namespace comm
