#pragma once
// Modbus RTU over a serial line or Modbus TCP: controller memory as holding registers, commands
// as coil writes to addresses that depend on the controller model.

#include "common/comm/buffer.hpp"
#include "common/comm/link.hpp"
#include "common/exception.hpp"
#include "common/protocol.hpp"

#include <cstdint>
#include <memory>

namespace comm {

class modbus : public protocol {
public:
    struct address_error : exception {
        explicit address_error(std::uint64_t addr);
    };
    struct size_error : exception {
        explicit size_error(unsigned n);
    };

    // Takes ownership of `l`: RTU framing on a serial link, TCP framing on a TCP link.
    modbus(link* l, std::uint8_t addr);
    ~modbus() override;

    // The special address of operation `op` (0 save_mod, 1 clear_arch, 2 clock, 3 reinit_trends,
    // 4 reinit_cyclo, 5 clear_stat) for the model of the device; 0xFFFF when there is none.
    std::uint16_t special_address(unsigned op) const;

    // Framing: `request` holds the PDU and receives the framed request.
    static void frame_rtu(std::uint8_t addr, buffer& request);
    static void frame_tcp(std::uint8_t addr, buffer& request);
    // Unframing: the PDU of one reply to the framed `request` into `reply`; 0 or an error code.
    static error_code read_rtu_reply(link& l, const buffer& request, buffer& reply);
    static error_code read_tcp_reply(link& l, std::uint8_t addr, buffer& reply);

    using protocol::read_mem;
    using protocol::write_mem;

    void set_prog_mode(bool on, bool flag) override;
    std::vector<unsigned char> read_mod() override;
    void save_mod() override;
    void write_time(const timestamp& t) override;
    timestamp read_time() override;
    void set_korbus() override;
    void read_mem(unsigned addr, void* buf, unsigned len) override;
    std::vector<float> read_analogs(bool swap) override;
    void write_mem(unsigned addr, const void* data, unsigned len) override;
    void reinit_trends(const void* data, unsigned len) override;
    void reinit_cyclo() override;
    void clear_arch() override;
    void clear_stat(unsigned ms) override;

private:
    unsigned char signature() const;
    bool word_addressing() const;
    void execute(unsigned attempts, unsigned wait_ms, const reply_check& check = {});
    error_code echo(const buffer& reply) const;
    void coil(std::uint16_t address, unsigned attempts, unsigned wait_ms = 0);
    void read_block(std::uint64_t a, unsigned n, unsigned char* out);
    void write_block(std::uint64_t a, unsigned n, const unsigned char* data);

    std::unique_ptr<link> link_;
    std::uint8_t addr_;
    const framing* framing_;
    buffer pdu_;
    buffer reply_;
};

} // namespace comm
