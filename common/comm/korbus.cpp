#include "common/comm/korbus.hpp"

#include "common/comm/crc16.hpp"
#include "common/comm/framing.hpp"
#include "common/comm/korbus_codes.hpp"
#include "common/message_text.hpp"
#include "common/process_hook.hpp"

#include <cstring>

namespace comm {

namespace {

namespace code = korbus_codes;

// The framings of korbus by line: DLE frames on a serial line (and any other), markers over TCP.
const framing serial_framing{
    [](unsigned char addr, const buffer& request, buffer& frame, buffer& sent) {
        sent = request;
        korbus::write_serial_frame(addr, sent, frame);
    },
    [](link& l, unsigned char, const buffer& sent, buffer& reply) { return korbus::read_serial_frame(l, sent, reply); },
};
const framing tcp_framing{
    [](unsigned char addr, const buffer& request, buffer& frame, buffer& sent) {
        sent = request;
        korbus::write_tcp_frame(addr, sent, frame);
    },
    [](link& l, unsigned char addr, const buffer&, buffer& reply) { return korbus::read_tcp_frame(l, addr, reply); },
};

// A korbus request counts its attempts and lets a slow controller answer within the wait.
constexpr retry_rules rules{.count_attempts = true, .whole_frame = true, .reread = true};

void put_le(buffer& b, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<unsigned char>(v >> 8 * i));
}

} // namespace

korbus::korbus(link* l, unsigned char addr)
    : link_(l), addr_(addr), framing_(l->kind() == link::medium::tcp ? &tcp_framing : &serial_framing)
{
    const std::vector<unsigned char> mod = read_mod();
    if (!mod.empty() && mod[0] == 0x4A)
        block_ = 100;
    else if (!mod.empty() && mod[0] == 0x86)
        block_ = 80;
}

korbus::~korbus() = default;

void korbus::execute(unsigned attempts, unsigned wait_ms, bool framed, const reply_check& check)
{
    // Unframed bytes go out as they are; the reply comes in the line's frame all the same.
    const framing raw{write_unframed, framing_->read};
    protocol::execute(*link_, framed ? *framing_ : raw, addr_, request_, reply_, rules, attempts, wait_ms, check);
}

void korbus::command(unsigned char c, unsigned attempts, unsigned wait_ms)
{
    request_.clear();
    request_.push_back(c);
    execute(attempts, wait_ms, true, [c](const buffer& r) { return check_reply(r, c); });
}

void korbus::set_prog_mode(bool on, bool flag)
{
    if (hook())
        hook()->begin_phase(common::message_text(common::msg::prog_mode_phase));
    auto ack = [](const buffer& r) { return check_reply(r, code::prog_mode); };
    request_.clear();
    if (on && flag) {
        for (int i = 0; i < 3; ++i)
            request_.append(code::raw_entry, 2);
        execute(3, 0, false, ack);
    } else {
        request_.push_back(code::prog_mode);
        request_.push_back(on ? 1 : 0);
        execute(10, 0, true, ack);
    }
}

std::vector<unsigned char> korbus::read_mod()
{
    request_.clear();
    request_.push_back(code::read_mod);
    execute(1, 0, true);
    auto r = reply_.bytes();
    if (r.size() > 2 && r[0] < 0x20 && r[1] == code::read_mod)
        r = r.subspan(2);
    return {r.begin(), r.end()};
}

void korbus::save_mod()
{
    command(code::save_mod, 10);
}

void korbus::write_time(const timestamp& t)
{
    const auto time = t.get_time();
    const auto date = t.get_date();
    request_.clear();
    for (long v : {long(code::write_time), time.hour, time.minute, time.second, date.day, date.month - 1,
                   date.year >> 8, date.year & 0xFF})
        request_.push_back(static_cast<unsigned char>(v));
    execute(1, 6000, true, [](const buffer& r) { return check_reply(r, code::write_time); });
}

timestamp korbus::read_time()
{
    request_.clear();
    request_.push_back(code::read_time);
    execute(3, 0, true);
    if (reply_.size() < 7)
        throw cmd_failed();
    const auto& r = reply_;
    // The calendar takes months 1-12 only: anything else is not a clock reading.
    if (r[4] > 11 || r[3] == 0 || r[3] > 31 || r[0] > 23 || r[1] > 59 || r[2] > 59)
        throw bad_cmd_format();
    return timestamp(r[5] << 8 | r[6], r[4] + 1, r[3], r[0], r[1], r[2], 0, 0, 0);
}

void korbus::transfer(unsigned addr, unsigned char* buf, const unsigned char* data, unsigned len)
{
    const bool wide = std::uint64_t(addr) + len > 0xFFFF;
    const unsigned k = (len + block_ - 1) / block_;
    if (hook())
        hook()->set_stage_count(k);
    for (unsigned i = 0; i < k; ++i) {
        const unsigned a = addr + i * block_;
        const unsigned n = std::min<unsigned>(block_, len - i * block_);
        request_.clear();
        if (buf) {
            if (wide) {
                request_.push_back(code::read_mem_wide);
                put_le(request_, a, 4);
                put_le(request_, n, 2);
                execute(3, 0, true, [n](const buffer& r) {
                    if (r.size() != n + 3 || r[0] != code::read_mem_wide)
                        return bad_format;
                    return crc16(r.data() + 1, n) == (r[n + 1] | r[n + 2] << 8) ? ok : bad_crc;
                });
                std::memcpy(buf + i * block_, reply_.data() + 1, n);
            } else {
                for (unsigned v : {unsigned(code::read_mem), n, a >> 8, a & 0xFF})
                    request_.push_back(static_cast<unsigned char>(v));
                execute(3, 0, true, [n](const buffer& r) {
                    return r.size() == n + 2 && r[0] == code::read_mem && r[1] == n ? ok : bad_format;
                });
                std::memcpy(buf + i * block_, reply_.data() + 2, n);
            }
        } else {
            const unsigned char* d = data + i * block_;
            const unsigned char c = wide ? code::write_mem_wide : code::write_mem;
            if (wide) {
                request_.push_back(c);
                put_le(request_, a, 4);
                put_le(request_, n, 2);
                request_.append(d, n);
                put_le(request_, crc16(d, n), 2);
            } else {
                for (unsigned v : {unsigned(c), n, a >> 8, a & 0xFF})
                    request_.push_back(static_cast<unsigned char>(v));
                request_.append(d, n);
            }
            execute(10, 0, true, [c](const buffer& r) { return check_reply(r, c); });
        }
        if (hook())
            hook()->end_stage();
    }
}

void korbus::read_mem(unsigned addr, void* buf, unsigned len)
{
    transfer(addr, static_cast<unsigned char*>(buf), nullptr, len);
}

void korbus::write_mem(unsigned addr, const void* data, unsigned len)
{
    transfer(addr, nullptr, static_cast<const unsigned char*>(data), len);
}

std::vector<float> korbus::read_analogs(bool swap)
{
    request_.clear();
    request_.push_back(code::read_analogs);
    execute(1, 0, true);
    std::vector<float> values;
    // Values between the two leading and the two trailing bytes.
    for (unsigned i = 2; i + 4 + 2 <= reply_.size(); i += 4) {
        unsigned char b[4];
        std::memcpy(b, reply_.data() + i, 4);
        if (swap)
            std::swap(b[0], b[3]), std::swap(b[1], b[2]);
        float f;
        std::memcpy(&f, b, 4);
        values.push_back(f);
    }
    return values;
}

void korbus::reinit_trends(const void* data, unsigned len)
{
    // A mask whose frame, each byte doubled at worst, would not fit is not sent cut.
    constexpr unsigned frame_bytes = 11;
    if (2 * (std::uint64_t(len) + 1) + frame_bytes > buffer::capacity)
        throw send_error();
    request_.clear();
    request_.push_back(code::reinit_trends);
    request_.append(data, len);
    execute(1, 0, true, [](const buffer& r) { return check_reply(r, code::reinit_trends); });
}

void korbus::reinit_cyclo()
{
    command(code::reinit_cyclo, 1);
}

void korbus::clear_arch()
{
    command(code::clear_arch, 1);
}

void korbus::clear_stat(unsigned ms)
{
    command(code::clear_stat, 1, ms);
}

} // namespace comm
