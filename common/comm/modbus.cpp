#include "common/comm/modbus.hpp"

#include "common/comm/crc16.hpp"
#include "common/comm/framing.hpp"
#include "common/comm/modbus_codes.hpp"
#include "common/device.hpp"
#include "common/message_text.hpp"
#include "common/process_hook.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace comm {

namespace {

constexpr unsigned block_size = 200;
constexpr unsigned max_block_bytes = 256;
constexpr unsigned max_modbus_tcp_length = 500;
using modbus_codes::coil_on;
using modbus_codes::read_holding, modbus_codes::write_multiple, modbus_codes::write_coil, modbus_codes::report_id;

void put16(buffer& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}

// The framings of Modbus by line: RTU on a serial line, MBAP over TCP, bare PDUs on any other.
const framing rtu_framing{
    [](unsigned char addr, const buffer& pdu, buffer& frame, buffer& sent) {
        frame = pdu;
        modbus::frame_rtu(addr, frame);
        sent = frame;
    },
    [](link& l, unsigned char, const buffer& sent, buffer& reply) { return modbus::read_rtu_reply(l, sent, reply); },
};
const framing modbus_tcp_framing{
    [](unsigned char addr, const buffer& pdu, buffer& frame, buffer& sent) {
        frame = pdu;
        modbus::frame_tcp(addr, frame);
        sent = pdu;
    },
    [](link& l, unsigned char addr, const buffer& sent, buffer& reply) {
        const protocol::error_code code = modbus::read_tcp_reply(l, addr, reply);
        // As on a serial line, an exception reply fails the function-code match.
        return code == protocol::ok && reply[0] != sent[0] ? protocol::bad_format : code;
    },
};
const framing bare_framing{
    write_unframed,
    [](link& l, unsigned char, const buffer&, buffer& reply) {
        reply.clear();
        unsigned char in[buffer::capacity];
        const unsigned n = l.read(in, buffer::capacity);
        reply.append(in, n);
        return n ? protocol::ok : protocol::no_answer;
    },
};

const framing& framing_for(link::medium m)
{
    switch (m) {
    case link::medium::serial: return rtu_framing;
    case link::medium::tcp: return modbus_tcp_framing;
    default: return bare_framing;
    }
}

// A Modbus request waits before its one read and fails only when nothing was written.
constexpr retry_rules modbus_rules{};

// The natural length of a reply PDU from its first bytes; 0 when it cannot be told.
unsigned natural_length(const unsigned char* pdu, unsigned have)
{
    if (have == 0)
        return 0;
    const unsigned char fc = pdu[0];
    if (fc & modbus_codes::exception_flag)
        return 2;
    switch (fc) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x11:
    case 0x17: return have >= 2 ? 2u + pdu[1] : 0;
    case 0x05:
    case 0x06:
    case 0x0F:
    case 0x10: return 5;
    default: return 0;
    }
}

} // namespace

modbus::address_error::address_error(std::uint64_t addr)
    : exception(boost::wformat(common::message_text(common::msg::address_out_of_range)) % addr)
{}

modbus::size_error::size_error(unsigned n)
    : exception(boost::wformat(common::message_text(common::msg::size_out_of_range)) % n)
{}

modbus::modbus(link* l, std::uint8_t addr) : link_(l), addr_(addr), framing_(&framing_for(l->kind()))
{}

modbus::~modbus() = default;

unsigned char modbus::signature() const
{
    if (!dev())
        return 0;
    const auto mod = dev()->raw_mod();
    return mod.size() >= 4 ? mod[0] : 0;
}

bool modbus::word_addressing() const
{
    const unsigned char s = signature();
    return s == 'L' || s == 'l';
}

std::uint16_t modbus::special_address(unsigned op) const
{
    constexpr std::uint16_t none = 0xFFFF;
    if (op > 5)
        return none;
    switch (signature()) {
    case 'K':
    case 'k': {
        if (op == 4)
            return std::toupper(dev()->raw_mod()[3]) == 'C' ? 6 : 0xFF06;
        constexpr std::uint16_t table[] = {3, 1, 0x3000, 4, 0, none};
        return table[op];
    }
    case 'L':
    case 'l': {
        constexpr std::uint16_t table[] = {none, 1, 0x1000, none, none, none};
        return table[op];
    }
    case 'T': {
        constexpr std::uint16_t table[] = {none, 1, 0xFF00, none, none, none};
        return table[op];
    }
    default: return none;
    }
}

void modbus::frame_rtu(std::uint8_t addr, buffer& request)
{
    // A request the frame cannot hold whole is not sent cut or without its check sum.
    if (request.size() + 3 > buffer::capacity)
        throw protocol::send_error();
    buffer framed;
    framed.push_back(addr);
    framed.append(request.bytes());
    const std::uint16_t crc = crc16(framed.bytes());
    framed.push_back(crc & 0xFF);
    framed.push_back(crc >> 8);
    request = framed;
}

void modbus::frame_tcp(std::uint8_t addr, buffer& request)
{
    if (request.size() + 7 > buffer::capacity)
        throw protocol::send_error();
    buffer framed;
    // The length field counts the PDU alone: the controllers answer in the same form.
    for (unsigned v : {0u, 0u, 0u, 0u, request.size() >> 8, request.size() & 0xFF, unsigned(addr)})
        framed.push_back(static_cast<unsigned char>(v));
    framed.append(request.bytes());
    request = framed;
}

protocol::error_code modbus::read_rtu_reply(link& l, const buffer& request, buffer& reply)
{
    reply.clear();
    // A read asks only for what the frame still needs, so it ends with the frame instead of
    // waiting for the line to fall silent; a read that ends short means the line went quiet.
    // Once a frame has begun, its further bytes follow at once or not at all.
    std::vector<unsigned char> in(std::min(request.size() + 256, buffer::capacity));
    const auto room = static_cast<unsigned>(in.size());
    unsigned got = 0, pos = 0;
    bool quiet = false;
    auto fill = [&](unsigned n) {
        const unsigned want = std::min(n, room);
        if (got < want && !quiet) {
            unsigned char* at = in.data() + got;
            got += got > pos ? l.read_following(at, want - got) : l.read(at, want - got);
            quiet = got < want;
        }
        return got >= n;
    };
    // The length of the frame at `at` from its first bytes; 0 when they cannot tell.
    auto frame_length = [&](unsigned at) -> unsigned {
        fill(at + 3);
        const unsigned n = got > at + 1 ? natural_length(in.data() + at + 1, got - at - 1) : 0;
        return n ? n + 3 : 0;
    };

    while (fill(pos + 1) && in[pos] == 0xFF)
        ++pos;
    if (pos == got)
        return no_answer;
    const unsigned req_addr = request.size() > 0 ? request[0] : 0, req_fc = request.size() > 1 ? request[1] : 0;
    // A line that hears itself gives the request back before the reply. The reply to a coil
    // request repeats the request, so there the echo is told by what follows in the same read.
    auto echoed = [&] {
        return std::memcmp(in.data() + pos, request.data(), std::min(got - pos, request.size())) == 0;
    };
    const bool coil = req_addr != 0 && req_fc == write_coil;
    unsigned length = frame_length(pos);
    if (echoed())
        fill(pos + (coil ? 2 * request.size() : std::min(std::max(length, 1u), request.size())));
    if (echoed() && fill(pos + request.size()) && !(coil && got - pos == request.size())) {
        pos += request.size();
        if (!fill(pos + 1))
            return no_answer;
        length = frame_length(pos);
    }
    if (length)
        fill(pos + length);
    const bool ours = got - pos >= 2 && (req_addr == 0 || in[pos] == req_addr);
    const bool matches = ours && in[pos + 1] == req_fc;
    const bool refusal = ours && in[pos + 1] == (req_fc | modbus_codes::exception_flag);
    // A frame of no known length, or a stranger's, takes what the line gives.
    if (!length || !(matches || refusal))
        fill(room);
    unsigned end = length ? std::min(got, pos + length) : got;
    if (end - pos < 4 || !matches)
        return bad_format;
    auto crc_holds = [&] { return crc16(in.data() + pos, end - pos - 2) == (in[end - 2] | in[end - 1] << 8); };
    // A frame longer than its own count says is judged whole, as it came.
    if (!crc_holds() && length) {
        fill(room);
        end = got;
    }
    if (!crc_holds())
        return bad_crc;
    reply.append(in.data() + pos + 1, end - pos - 3);
    return ok;
}

protocol::error_code modbus::read_tcp_reply(link& l, std::uint8_t addr, buffer& reply)
{
    reply.clear();
    unsigned char h[7];
    if (l.read(h, 7) != 7)
        return no_answer;
    if (h[0] || h[1] || h[2] || h[3] || h[6] != addr)
        return bad_format;
    const unsigned len = h[4] << 8 | h[5];
    if (len < 1 || len > max_modbus_tcp_length)
        return bad_format;
    // The controllers count the PDU alone; a standard peer counts the unit identifier too.
    // Read the shorter form first and the last byte only when the PDU is not complete without it.
    unsigned char pdu[max_modbus_tcp_length];
    unsigned have = len > 1 ? len - 1 : len;
    if (l.read(pdu, have) != have)
        return no_answer;
    if (have < len && natural_length(pdu, have) != have) {
        if (l.read(pdu + have, 1) != 1)
            return no_answer;
        ++have;
    }
    reply.append(pdu, have);
    return ok;
}

void modbus::execute(unsigned attempts, unsigned wait_ms, const reply_check& check)
{
    protocol::execute(*link_, *framing_, addr_, pdu_, reply_, modbus_rules, attempts, wait_ms, check);
}

// The echo check: the reply repeats the request over its own length.
protocol::error_code modbus::echo(const buffer& reply) const
{
    return reply.size() <= pdu_.size() && std::equal(reply.bytes().begin(), reply.bytes().end(), pdu_.bytes().begin())
               ? ok
               : not_done;
}

void modbus::coil(std::uint16_t address, unsigned attempts, unsigned wait_ms)
{
    pdu_.clear();
    pdu_.push_back(write_coil);
    put16(pdu_, address);
    put16(pdu_, 0);
    execute(attempts, wait_ms, [this](const buffer& r) { return echo(r); });
}

void modbus::set_prog_mode(bool on, bool)
{
    pdu_.clear();
    pdu_.push_back(write_coil);
    put16(pdu_, modbus_codes::prog_mode_coil);
    put16(pdu_, on ? coil_on : 0);
    execute(3, 0, [this](const buffer& r) { return echo(r); });
}

std::vector<unsigned char> modbus::read_mod()
{
    pdu_.clear();
    pdu_.push_back(report_id);
    execute(1, 0, [](const buffer& r) { return r.size() >= 4 ? ok : not_done; });
    // The slave id, then what follows the run indicator.
    std::vector<unsigned char> mod(reply_.data() + 3, reply_.data() + reply_.size());
    mod[0] = reply_[2];
    return mod;
}

void modbus::save_mod()
{
    coil(special_address(0), 3);
}

void modbus::set_korbus()
{
    pdu_.clear();
    pdu_.push_back(write_coil);
    put16(pdu_, modbus_codes::korbus_coil);
    put16(pdu_, coil_on);
    execute(3, 1000, [this](const buffer& r) { return echo(r); });
}

void modbus::read_block(std::uint64_t a, unsigned n, unsigned char* out)
{
    const unsigned d = a % 2;
    const std::uint64_t start = a - d;
    const unsigned total = (d + n + 1) & ~1u;
    if (start > 0xFFFF)
        throw address_error(a);
    if (total > max_block_bytes)
        throw size_error(n);
    pdu_.clear();
    pdu_.push_back(read_holding);
    put16(pdu_, static_cast<unsigned>(word_addressing() ? start / 2 : start));
    put16(pdu_, total / 2);
    // The byte count must be what was asked for, or the copy below would take stale bytes.
    execute(3, 0, [total](const buffer& r) {
        return r.size() > 1 && r.size() == r[1] + 2u && r[1] == total ? ok : not_done;
    });
    std::memcpy(out, reply_.data() + 2 + d, n);
}

void modbus::write_block(std::uint64_t a, unsigned n, const unsigned char* data)
{
    const unsigned d = a % 2;
    const std::uint64_t start = a - d;
    const unsigned total = (d + n + 1) & ~1u;
    if (start > 0xFFFF)
        throw address_error(a);
    if (total > max_block_bytes)
        throw size_error(n);
    unsigned char lead = 0, trail = 0;
    if (d == 1)
        read_block(start, 1, &lead);
    if ((d + n) % 2)
        read_block(a + n, 1, &trail);
    pdu_.clear();
    pdu_.push_back(write_multiple);
    put16(pdu_, static_cast<unsigned>(word_addressing() ? start / 2 : start));
    put16(pdu_, total / 2);
    pdu_.push_back(static_cast<unsigned char>(total));
    if (d == 1)
        pdu_.push_back(lead);
    pdu_.append(data, n);
    if ((d + n) % 2)
        pdu_.push_back(trail);
    execute(3, 0);
}

void modbus::read_mem(unsigned addr, void* buf, unsigned len)
{
    const unsigned k = (len + block_size - 1) / block_size;
    if (hook())
        hook()->set_stage_count(k);
    auto* out = static_cast<unsigned char*>(buf);
    for (unsigned i = 0; i < k; ++i) {
        const unsigned n = std::min(block_size, len - i * block_size);
        read_block(std::uint64_t(addr) + i * block_size, n, out + i * block_size);
        if (hook())
            hook()->end_stage();
    }
}

void modbus::write_mem(unsigned addr, const void* data, unsigned len)
{
    const unsigned k = (len + block_size - 1) / block_size;
    if (hook())
        hook()->set_stage_count(k);
    const auto* in = static_cast<const unsigned char*>(data);
    for (unsigned i = 0; i < k; ++i) {
        const unsigned n = std::min(block_size, len - i * block_size);
        write_block(std::uint64_t(addr) + i * block_size, n, in + i * block_size);
        if (hook())
            hook()->end_stage();
    }
}

void modbus::write_time(const timestamp& t)
{
    const auto time = t.get_time();
    const auto date = t.get_date();
    const bool word = word_addressing();
    const long month = word ? date.month - 1 : date.month;
    unsigned char regs[12];
    const long values[6] = {date.year, month, date.day, time.hour, time.minute, time.second};
    for (int i = 0; i < 6; ++i) {
        regs[2 * i] = static_cast<unsigned char>(values[i] >> 8);
        regs[2 * i + 1] = static_cast<unsigned char>(values[i]);
    }
    write_mem(special_address(2), regs, sizeof regs);
    if (word)
        return;
    pdu_.clear();
    pdu_.push_back(write_coil);
    put16(pdu_, signature() == 'T' ? 4 : 0xFF07);
    put16(pdu_, coil_on);
    execute(3, 0, [this](const buffer& r) { return echo(r); });
}

timestamp modbus::read_time()
{
    unsigned char r[12];
    read_mem(special_address(2), r, sizeof r);
    const long month = r[3] + (word_addressing() ? 1 : 0);
    // The calendar takes months 1-12 only: anything else is not a clock reading.
    if (month < 1 || month > 12 || r[5] < 1 || r[5] > 31 || r[7] > 23 || r[9] > 59 || r[11] > 59)
        throw bad_cmd_format();
    return timestamp(r[0] << 8 | r[1], month, r[5], r[7], r[9], r[11], 0, 0, 0);
}

std::vector<float> modbus::read_analogs(bool)
{
    return {};
}

void modbus::reinit_trends(const void* data, unsigned len)
{
    pdu_.clear();
    pdu_.push_back(write_coil);
    put16(pdu_, special_address(3));
    pdu_.append(data, len);
    execute(3, 0);
}

void modbus::reinit_cyclo()
{
    pdu_.clear();
    pdu_.push_back(write_coil);
    put16(pdu_, special_address(4));
    execute(3, 0);
}

void modbus::clear_arch()
{
    coil(special_address(1), 3);
}

void modbus::clear_stat(unsigned ms)
{
    coil(special_address(5), 3, ms);
}

} // namespace comm
