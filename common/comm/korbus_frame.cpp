// The frames of korbus: writers and readers for the serial line and for TCP.
#include "common/comm/korbus.hpp"

#include "common/comm/crc16.hpp"
#include "common/comm/korbus_codes.hpp"

#include <cstring>

namespace comm {

namespace {

using korbus_codes::dle, korbus_codes::stx, korbus_codes::etx;
constexpr auto& head = korbus_codes::tcp_head;
constexpr auto& tail = korbus_codes::tcp_tail;
constexpr unsigned max_serial_bytes = 10000;
constexpr unsigned max_marker_bytes = 1001;
constexpr unsigned max_tcp_length = 1000;

unsigned char fold(unsigned sum)
{
    return static_cast<unsigned char>((sum & 0xFF) + (sum >> 8 & 0xFF));
}

} // namespace

void korbus::write_serial_frame(unsigned char addr, buffer& request, buffer& frame)
{
    frame.clear();
    for (int i = 0; i < 3; ++i)
        frame.push_back(korbus_codes::preamble);
    const unsigned body = frame.size();
    frame.push_back(dle);
    frame.push_back(stx);
    frame.push_back(addr);
    for (unsigned char b : request.bytes()) {
        frame.push_back(b);
        if (b == dle)
            frame.push_back(dle);
    }
    frame.push_back(dle);
    frame.push_back(etx);
    const auto span = frame.bytes().subspan(body);
    unsigned sum = 0;
    for (unsigned char b : span)
        sum = (sum + b) & 0xFFFF;
    const std::uint16_t crc = crc16(span);
    frame.push_back(fold(sum));
    frame.push_back(crc & 0xFF);
    frame.push_back(crc >> 8);

    buffer echo;
    echo.push_back(addr);
    echo.append(request.bytes());
    request = echo;
}

void korbus::write_tcp_frame(unsigned char addr, buffer& request, buffer& frame)
{
    frame.clear();
    frame.append(head, 4);
    const unsigned len = request.size() + 1;
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<unsigned char>(len >> 8 * i));
    frame.push_back(addr);
    frame.append(request.bytes());
    frame.append(tail, 4);
}

protocol::error_code korbus::read_serial_frame(link& l, const buffer& echo, buffer& reply)
{
    enum { idle, start, content, content_dle } state = idle;
    unsigned sum = 0;
    reply.clear();
    for (unsigned count = 0; count < max_serial_bytes; ++count) {
        unsigned char b;
        if (l.read(&b, 1) != 1)
            return no_answer;
        switch (state) {
        case idle:
            if (b == dle) {
                sum = dle;
                state = start;
            }
            break;
        case start:
            if (b == stx) {
                sum += b;
                reply.clear();
                state = content;
            } else {
                state = idle;
            }
            break;
        case content:
            sum += b;
            if (b == dle) {
                state = content_dle;
            } else {
                if (reply.full())
                    return bad_format;
                reply.push_back(b);
            }
            break;
        case content_dle:
            sum += b;
            if (b == dle) {
                if (reply.full())
                    return bad_format;
                reply.push_back(dle);
                state = content;
            } else if (b != etx) {
                if (!reply.empty())
                    return bad_format;
                reply.push_back(dle); // an address byte 0x10 that was not doubled
                reply.push_back(b);
                state = content;
            } else {
                unsigned char s;
                if (l.read(&s, 1) != 1)
                    return no_answer;
                if (s != fold(sum & 0xFFFF))
                    return bad_crc;
                const bool is_echo =
                    reply.size() <= echo.size() && std::memcmp(reply.data(), echo.data(), reply.size()) == 0;
                if (!is_echo)
                    return ok;
                unsigned char crc[2];
                l.read(crc, 2);
                reply.clear();
                state = idle;
            }
            break;
        }
    }
    return bad_format;
}

protocol::error_code korbus::read_tcp_frame(link& l, unsigned char addr, buffer& reply)
{
    reply.clear();
    unsigned matched = 0;
    for (unsigned count = 0; matched < 4; ++count) {
        if (count == max_marker_bytes)
            return bad_format;
        unsigned char b;
        if (l.read(&b, 1) != 1)
            return no_answer;
        if (b == static_cast<unsigned char>(head[matched]))
            ++matched;
    }
    unsigned char len_bytes[4];
    if (l.read(len_bytes, 4) != 4)
        return no_answer;
    const std::uint32_t len = len_bytes[0] | len_bytes[1] << 8 | len_bytes[2] << 16 | std::uint32_t(len_bytes[3]) << 24;
    if (len < 1 || len > max_tcp_length)
        return bad_format;
    unsigned char a;
    if (l.read(&a, 1) != 1)
        return no_answer;
    if (a != addr)
        return bad_format;
    unsigned char content[buffer::capacity];
    if (l.read(content, len - 1) != len - 1)
        return no_answer;
    unsigned char end[4];
    if (l.read(end, 4) != 4)
        return no_answer;
    if (std::memcmp(end, tail, 4) != 0)
        return bad_format;
    reply.append(content, len - 1);
    return ok;
}

protocol::error_code korbus::check_reply(const buffer& reply, unsigned char c)
{
    if (reply.size() < 2)
        return no_answer;
    return reply[0] == c && reply[1] == korbus_codes::done ? ok : not_done;
}

} // namespace comm
