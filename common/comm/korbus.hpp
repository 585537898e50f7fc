#pragma once
// The controllers' own request-reply protocol over a serial line (DLE frames with a sum byte and
// a CRC) or over TCP (the request between two four-byte markers).

#include "common/comm/buffer.hpp"
#include "common/comm/link.hpp"
#include "common/protocol.hpp"

#include <memory>

namespace comm {

class korbus : public protocol {
public:
    // Takes ownership of `l` and reads the modification record at once to choose the block size.
    korbus(link* l, unsigned char addr);
    ~korbus() override;

    // The largest number of memory bytes one request moves.
    unsigned char block() const { return block_; }

    // Frame writers: `frame` receives the bytes to send. The serial writer replaces `request` by
    // the echo signature (the address byte followed by the request bytes).
    static void write_serial_frame(unsigned char addr, buffer& request, buffer& frame);
    static void write_tcp_frame(unsigned char addr, buffer& request, buffer& frame);
    // Frame readers: the content of one reply into `reply`; 0 or an error code.
    static error_code read_serial_frame(link& l, const buffer& echo, buffer& reply);
    static error_code read_tcp_frame(link& l, unsigned char addr, buffer& reply);
    // A positive acknowledge of command `c`: the command byte followed by "!".
    static error_code check_reply(const buffer& reply, unsigned char c);

    using protocol::read_mem;
    using protocol::write_mem;

    void set_prog_mode(bool on, bool flag) override;
    std::vector<unsigned char> read_mod() override;
    void save_mod() override;
    void write_time(const timestamp& t) override;
    timestamp read_time() override;
    void read_mem(unsigned addr, void* buf, unsigned len) override;
    std::vector<float> read_analogs(bool swap) override;
    void write_mem(unsigned addr, const void* data, unsigned len) override;
    void reinit_trends(const void* data, unsigned len) override;
    void reinit_cyclo() override;
    void clear_arch() override;
    void clear_stat(unsigned ms) override;

private:
    void execute(unsigned attempts, unsigned wait_ms, bool framed, const reply_check& check = {});
    void command(unsigned char c, unsigned attempts, unsigned wait_ms = 0);
    void transfer(unsigned addr, unsigned char* buf, const unsigned char* data, unsigned len);

    std::unique_ptr<link> link_;
    unsigned char addr_;
    unsigned char block_ = 200;
    buffer request_;
    buffer reply_;
    const framing* framing_;
};

} // namespace comm
