/*
 * Answers korbus and Modbus requests on behalf of a simulated controller. Each of the two reply
 * functions takes one request without its transport framing, checks its length before reading its
 * fields, then reads or changes the controller and returns the reply bytes. An empty request gets
 * an empty reply; a malformed or unknown one gets a refusal in the protocol's own form. State
 * lives in the controller alone, so requests affect each other only through it.
 */
#include "sim/handlers.hpp"

#include <boost/crc.hpp>

#include <cstring>

namespace sim {

namespace {

namespace code = comm::korbus_codes;
namespace mb = comm::modbus_codes;
constexpr unsigned char ok = code::done;
constexpr unsigned char refused = '?';

unsigned le32(const unsigned char* p)
{
    // The top byte is made unsigned before the shift: as an int, 0x80 or more shifted by 24 would
    // reach the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24;
}
unsigned le16(const unsigned char* p)
{
    return p[0] | p[1] << 8;
}
unsigned be16(const unsigned char* p)
{
    return p[0] << 8 | p[1];
}

// The controller cuts ranges silently, so handlers that must refuse one call this first. A range
// ending exactly at the memory size fits.
bool fits(const controller& c, std::size_t addr, std::size_t n)
{
    return addr + n <= c.memory_size();
}

} // namespace

unsigned short crc16(const unsigned char* data, std::size_t n)
{
    // These are the parameters of the Modbus CRC: polynomial 0x8005, start value 0xFFFF, bits
    // reflected in and out, no final xor.
    boost::crc_optimal<16, 0x8005, 0xFFFF, 0, true, true> crc;
    crc.process_bytes(data, n);
    return crc.checksum();
}

bytes korbus_reply(controller& c, const bytes& req)
{
    if (req.empty())
        return {};
    const unsigned char cmd = req[0];
    const std::size_t n = req.size();
    // The short answer is two bytes, the command and then the verdict.
    auto ack = [cmd](bool good) { return bytes{cmd, good ? ok : refused}; };
    switch (cmd) {
    case code::prog_mode:
        if (n < 2)
            return ack(false);
        c.set_prog_mode(req[1] != 0);
        c.log_command(cmd);
        return ack(true);
    // The record goes out bare, with no command byte before it.
    case code::read_mod: return c.mod();
    case code::save_mod:
    case code::reinit_trends:
    case code::reinit_cyclo:
    case code::clear_arch:
    case code::clear_stat: c.log_command(cmd); return ack(true);
    case code::write_time:
        if (n < 8)
            return ack(false);
        // After the command come hour, minute, second, day, month counted from 0, and the year
        // high byte first: 07 E8 is 2024 and month byte 0 is January.
        c.set_clock({unsigned(req[6] << 8 | req[7]), unsigned(req[5]) + 1u, req[4], req[1], req[2], req[3]});
        c.log_command(cmd);
        return ack(true);
    case code::read_time: {
        const clock_value t = c.clock();
        // Same field order as write_time takes after its command byte, so a clock that was set
        // reads back alike, with the month again counted from 0.
        return {static_cast<unsigned char>(t.hour),      static_cast<unsigned char>(t.minute),
                static_cast<unsigned char>(t.second),    static_cast<unsigned char>(t.day),
                static_cast<unsigned char>(t.month - 1), static_cast<unsigned char>(t.year >> 8),
                static_cast<unsigned char>(t.year)};
    }
    case code::read_mem: {
        if (n != 4)
            return ack(false);
        // The short form has a one-byte length and a high-byte-first address. There is no range
        // check here: bytes past the end of memory read as zero.
        const unsigned len = req[1], addr = be16(&req[2]);
        bytes reply{code::read_mem, req[1]};
        const bytes data = c.memory(addr, len);
        reply.insert(reply.end(), data.begin(), data.end());
        return reply;
    }
    case code::read_mem_wide: {
        if (n != 7)
            return ack(false);
        // Unlike the short form, address and length come low byte first.
        const unsigned addr = le32(&req[1]), len = le16(&req[5]);
        if (!fits(c, addr, len))
            return ack(false);
        bytes reply{code::read_mem_wide};
        const bytes data = c.memory(addr, len);
        reply.insert(reply.end(), data.begin(), data.end());
        // The CRC covers the data but not the command byte, and is sent low byte first.
        const unsigned short crc = crc16(data);
        reply.push_back(crc & 0xFF);
        reply.push_back(crc >> 8);
        return reply;
    }
    case code::write_mem: {
        // The n < 4 test guards req[1]; then the length must match exactly, so writing 2 bytes
        // takes a request of 6.
        if (n < 4 || n != 4u + req[1])
            return ack(false);
        c.set_memory(be16(&req[2]), bytes(req.begin() + 4, req.end()));
        return ack(true);
    }
    case code::write_mem_wide: {
        if (n < 9)
            return ack(false);
        const unsigned addr = le32(&req[1]), len = le16(&req[5]);
        // The order matters: the length test keeps the CRC reads inside the request. With len 2
        // the request has 11 bytes: data at 7 and 8, CRC at 9 and 10.
        if (n != 9 + len || !fits(c, addr, len) || crc16(&req[7], len) != le16(&req[7 + len]))
            return ack(false);
        c.set_memory(addr, bytes(req.begin() + 7, req.begin() + 7 + len));
        return ack(true);
    }
    case code::read_analogs: {
        bytes reply{code::read_analogs, ok};
        for (float f : c.analogs()) {
            unsigned char b[4];
            // Floats go out in the byte order of the machine running the simulator.
            std::memcpy(b, &f, 4);
            reply.insert(reply.end(), b, b + 4);
        }
        // Two zero bytes close the reply, so three values make 2 + 12 + 2 = 16 bytes.
        reply.push_back(0);
        reply.push_back(0);
        return reply;
    }
    default: return ack(false);
    }
}

bytes modbus_reply(controller& c, const bytes& pdu)
{
    if (pdu.empty())
        return {};
    const unsigned char fc = pdu[0];
    // A Modbus exception is the function code with its flag bit set, then the reason: 1 unknown
    // function, 2 bad address, 3 bad value, 4 device failure.
    auto exception = [fc](unsigned char code) {
        return bytes{static_cast<unsigned char>(fc | mb::exception_flag), code};
    };
    // Bytes per register step in the address: register 0x10 starts at byte 0x20 with word
    // addressing, else at 0x10. A register still carries two bytes either way.
    const unsigned scale = c.word_registers() ? 2 : 1;
    switch (fc) {
    case mb::read_holding: {
        if (pdu.size() != 5)
            return exception(3);
        const unsigned reg = be16(&pdu[1]), count = be16(&pdu[3]);
        // The limit of 125 keeps the byte count at 250 or less, so it fits its single byte in the
        // reply.
        if (count == 0 || count > 125 || !fits(c, reg * scale, count * 2))
            return exception(2);
        const bytes data = c.memory(reg * scale, count * 2);
        bytes reply{mb::read_holding, static_cast<unsigned char>(count * 2)};
        reply.insert(reply.end(), data.begin(), data.end());
        return reply;
    }
    case mb::write_multiple: {
        if (pdu.size() < 6)
            return exception(3);
        const unsigned reg = be16(&pdu[1]), count = be16(&pdu[3]), bc = pdu[5];
        // Byte count, register count and real size must agree: 2 registers need a byte count of 4
        // and a request of 10 bytes.
        if (bc != count * 2 || pdu.size() != 6 + bc)
            return exception(3);
        if (!fits(c, reg * scale, bc))
            return exception(2);
        c.set_memory(reg * scale, bytes(pdu.begin() + 6, pdu.end()));
        // The reply repeats the function, first register and count, without the data.
        return bytes(pdu.begin(), pdu.begin() + 5);
    }
    case mb::write_coil:
        if (pdu.size() < 3)
            return exception(3);
        c.log_command(be16(&pdu[1]));
        // Any coil address is logged, but this one also switches the mode. The size test guards
        // pdu[3], the high byte of the coil value, which alone decides between on and off.
        if (be16(&pdu[1]) == mb::prog_mode_coil && pdu.size() >= 5)
            c.set_prog_mode(pdu[3] == mb::coil_on >> 8);
        return pdu;
    case mb::report_id: {
        const bytes mod = c.mod();
        if (mod.empty())
            return exception(4);
        // 0xFF, the running indicator, goes in after the first byte of the record, hence the count
        // of size + 1: an 8-byte record is announced as 9.
        bytes reply{mb::report_id, static_cast<unsigned char>(mod.size() + 1), mod[0], 0xFF};
        reply.insert(reply.end(), mod.begin() + 1, mod.end());
        return reply;
    }
    default: return exception(1);
    }
}

} // namespace sim
