// Byte-exact frames of korbus and Modbus, and the frame readers on scripted input.
#include "common/comm/crc16.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace frames_test {

using comm::buffer;
using comm::korbus;
using comm::modbus;
using comm_test::bytes;
using comm_test::memory_link;

namespace {

buffer make(const bytes& b)
{
    buffer out;
    out.append(b.data(), b.size());
    return out;
}

bytes of(const buffer& b)
{
    return {b.bytes().begin(), b.bytes().end()};
}

// Joins byte runs in order, so a case can be put together from noise, echo and reply.
bytes concat(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The start and end markers of a korbus frame over TCP.
const bytes qolm = {'Q', 'O', 'L', 'M'}, mloq = {'M', 'L', 'O', 'Q'};

struct request_case {
    const char* name;
    unsigned char addr;
    bytes request;
    bytes frame;
    bytes echo; // what the request buffer holds afterwards
};

TEST(korbus_frames, serial_frames_are_exact)
{
    // After FF FF FF and 10 01 come the address, the content, 10 02, a sum byte and two more
    // bytes. The sum runs from 10 01 to 10 02 with its carry added back. In the second case the
    // bytes, doubled ones included, add up to 0x109, so the sum byte is 09 + 1 = 0A. Content bytes
    // 0x10 are doubled, but the address is not, even when it is 0x10.
    const request_case cases[] = {
        {"programming mode to address 5",
         5,
         {0xD1, 0x01},
         {0xFF, 0xFF, 0xFF, 0x10, 0x01, 0x05, 0xD1, 0x01, 0x10, 0x02, 0xFA, 0x23, 0xED},
         {0x05, 0xD1, 0x01}},
        {"0x10 in the request is doubled and summed twice",
         5,
         {0xA1, 0x10, 0x00, 0x10},
         {0xFF, 0xFF, 0xFF, 0x10, 0x01, 0x05, 0xA1, 0x10, 0x10, 0x00, 0x10, 0x10, 0x10, 0x02, 0x0A, 0x6D, 0x50},
         {0x05, 0xA1, 0x10, 0x00, 0x10}},
        {"address 0x10 is sent once",
         0x10,
         {0xD1, 0x01},
         {0xFF, 0xFF, 0xFF, 0x10, 0x01, 0x10, 0xD1, 0x01, 0x10, 0x02, 0x06, 0x2E, 0x2E},
         {0x10, 0xD1, 0x01}},
    };
    for (const auto& c : cases) {
        buffer request = make(c.request), frame;
        // The call also changes the request: the address is put in front of it. That form is what
        // read_serial_frame needs later to recognise the line's echo.
        korbus::write_serial_frame(c.addr, request, frame);
        EXPECT_EQ(of(frame), c.frame) << c.name;
        EXPECT_EQ(of(request), c.echo) << c.name;
    }
}

TEST(korbus_frames, tcp_frame_is_exact)
{
    buffer request = make({0xD1, 0x01}), frame;
    korbus::write_tcp_frame(5, request, frame);
    // The length is 32-bit little-endian and counts the address and the content: 1 + 2 = 3.
    // Nothing is doubled and there is no sum; the end marker closes the frame.
    EXPECT_EQ(of(frame), concat({qolm, {0x03, 0x00, 0x00, 0x00, 0x05, 0xD1, 0x01}, mloq}));
}

// A scripted input and what the reader makes of it. The reply is compared only where the code is
// ok.
struct read_case {
    const char* name;
    std::deque<bytes> input;
    protocol::error_code code;
    bytes reply;
};

TEST(korbus_frames, serial_reader)
{
    const bytes echo = {0x05, 0xD1, 0x01};
    // A reply carries no address, so its content D1 21 starts right after 10 01.
    const bytes ack = {0x10, 0x01, 0xD1, 0x21, 0x10, 0x02, 0x16, 0xDA, 0x7C};
    const bytes request_frame = {0xFF, 0xFF, 0xFF, 0x10, 0x01, 0x05, 0xD1, 0x01, 0x10, 0x02, 0xFA, 0x23, 0xED};
    bytes bad_sum = ack;
    // Index 6 is the sum byte; flipping its lowest bit turns 0x16 into 0x17.
    bad_sum[6] ^= 1;
    // Silence and damage give different codes. Input that ends before the frame does, or holds
    // just the echo, is no_answer. Input that breaks the form is bad_format: 0x10 followed by 0x05
    // is neither a doubled byte nor an end, and both noise and content have an upper limit. In the
    // first case the noise contains 0x10 0x33, which must not be taken for a start.
    const read_case cases[] = {
        {"reply after noise", {concat({{0x00, 0x10, 0x33, 0xFF}, ack})}, protocol::ok, {0xD1, 0x21}},
        {"doubled 0x10 is stored once",
         {{0x10, 0x01, 0xA1, 0x02, 0x10, 0x10, 0x33, 0x10, 0x02, 0x1A, 0x0E, 0xD9}},
         protocol::ok,
         {0xA1, 0x02, 0x10, 0x33}},
        {"the line's echo is skipped", {concat({request_frame, ack})}, protocol::ok, {0xD1, 0x21}},
        {"echo and nothing else", {request_frame}, protocol::no_answer, {}},
        {"wrong sum byte", {bad_sum}, protocol::bad_crc, {}},
        {"0x10 followed by a stray byte", {{0x10, 0x01, 0xD1, 0x10, 0x05, 0x10, 0x02, 0x00}}, protocol::bad_format, {}},
        {"nothing at all", {}, protocol::no_answer, {}},
        {"cut short", {{0x10, 0x01, 0xD1, 0x21, 0x10}}, protocol::no_answer, {}},
        {"noise only", {bytes(10001, 0x55)}, protocol::bad_format, {}},
        {"content beyond 1024 bytes", {concat({{0x10, 0x01}, bytes(1025, 0x20)})}, protocol::bad_format, {}},
    };
    for (const auto& c : cases) {
        memory_link l(c.input);
        buffer reply;
        EXPECT_EQ(korbus::read_serial_frame(l, make(echo), reply), c.code) << c.name;
        if (c.code == protocol::ok) {
            EXPECT_EQ(of(reply), c.reply) << c.name;
        }
    }
}

TEST(korbus_frames, serial_reader_takes_an_undoubled_address_0x10)
{
    // The echo of a request to address 0x10 carries the address once; the reply follows it.
    buffer request = make({0xD1, 0x01}), frame;
    korbus::write_serial_frame(0x10, request, frame);
    // The echo holds 10 01 10 D1, where 0x10 is an address and not half of a pair. The reader has
    // to let it pass to reach the reply behind it.
    memory_link l({concat({of(frame), {0x10, 0x01, 0xD1, 0x21, 0x10, 0x02, 0x16, 0xDA, 0x7C}})});
    buffer reply;
    ASSERT_EQ(korbus::read_serial_frame(l, request, reply), protocol::ok);
    EXPECT_EQ(of(reply), (bytes{0xD1, 0x21}));

    // With a request that does not match, the same content is returned as a reply, its leading
    // 0x10 included. The frame stops at its sum byte 06, and the reader accepts it without the two
    // bytes that follow in the frames above.
    memory_link alone({{0x10, 0x01, 0x10, 0xD1, 0x01, 0x10, 0x02, 0x06}});
    ASSERT_EQ(korbus::read_serial_frame(alone, make({0x99}), reply), protocol::ok);
    EXPECT_EQ(of(reply), (bytes{0x10, 0xD1, 0x01}));
}

TEST(korbus_frames, tcp_reader)
{
    // The length is passed apart from the content so that a case can state one that does not
    // match.
    auto frame = [](std::uint32_t len, unsigned char addr, const bytes& content, const bytes& tail) {
        return concat({qolm,
                       {static_cast<unsigned char>(len), static_cast<unsigned char>(len >> 8),
                        static_cast<unsigned char>(len >> 16), static_cast<unsigned char>(len >> 24), addr},
                       content,
                       tail});
    };
    // The length includes the address, so the limit of 1000 leaves 999 bytes of content. A length
    // of 1001 is refused even though all its bytes are there. "QO" followed by other bytes must
    // not stop the search for the real marker, but the search itself gives up within 1001 bytes. A
    // length of 10 with too few bytes behind it counts as no answer.
    const read_case cases[] = {
        {"a reply", {frame(3, 5, {0xD1, 0x21}, mloq)}, protocol::ok, {0xD1, 0x21}},
        {"noise before the marker",
         {concat({{'Q', 'O', 'x', 'y'}, frame(3, 5, {0xD1, 0x21}, mloq)})},
         protocol::ok,
         {0xD1, 0x21}},
        {"length 0", {frame(0, 5, {}, mloq)}, protocol::bad_format, {}},
        {"length above 1000", {frame(1001, 5, bytes(1000, 0), mloq)}, protocol::bad_format, {}},
        {"length far too large", {frame(0xFFFFFFFF, 5, {}, mloq)}, protocol::bad_format, {}},
        {"another address", {frame(3, 6, {0xD1, 0x21}, mloq)}, protocol::bad_format, {}},
        {"wrong end marker", {frame(3, 5, {0xD1, 0x21}, {'M', 'L', 'O', 'X'})}, protocol::bad_format, {}},
        {"no marker in 1001 bytes", {bytes(1001, 'x')}, protocol::bad_format, {}},
        {"cut short", {frame(10, 5, {0xD1, 0x21}, {})}, protocol::no_answer, {}},
        {"nothing", {}, protocol::no_answer, {}},
        {"longest reply", {frame(1000, 5, bytes(999, 0x42), mloq)}, protocol::ok, bytes(999, 0x42)},
    };
    for (const auto& c : cases) {
        memory_link l(c.input);
        buffer reply;
        EXPECT_EQ(korbus::read_tcp_frame(l, 5, reply), c.code) << c.name;
        if (c.code == protocol::ok) {
            EXPECT_EQ(of(reply), c.reply) << c.name;
        }
    }
}

TEST(korbus_frames, acknowledge)
{
    // A reply is done when it repeats the command byte and then holds '!', which is 0x21. Another
    // command or another second byte gives not_done, while a single byte is too short to judge and
    // counts as no_answer.
    EXPECT_EQ(korbus::check_reply(make({0xD1, '!'}), 0xD1), protocol::ok);
    EXPECT_EQ(korbus::check_reply(make({0xD1, 0x3F}), 0xD1), protocol::not_done);
    EXPECT_EQ(korbus::check_reply(make({0xC1, '!'}), 0xD1), protocol::not_done);
    EXPECT_EQ(korbus::check_reply(make({0xD1}), 0xD1), protocol::no_answer);
}

TEST(modbus_frames, requests_are_exact)
{
    buffer rtu = make({0x03, 0x03, 0xE8, 0x00, 0x65});
    modbus::frame_rtu(5, rtu);
    // The address goes in front and the CRC behind, low byte first.
    EXPECT_EQ(of(rtu), (bytes{0x05, 0x03, 0x03, 0xE8, 0x00, 0x65, 0x04, 0x15}));

    buffer tcp = make({0x03, 0x03, 0xE8, 0x00, 0x65});
    modbus::frame_tcp(5, tcp);
    // Seven bytes go in front: four zeros, a two-byte length with the high byte first, and the
    // unit. The length 5 counts the PDU without the unit, and no CRC is added.
    EXPECT_EQ(of(tcp), (bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x05, 0x03, 0x03, 0xE8, 0x00, 0x65}));
}

// The largest request each frame holds whole, with its check sum; one byte more is refused.
TEST(modbus_frames, requests_beyond_the_frame_are_refused)
{
    struct {
        void (*frame)(std::uint8_t, buffer&);
        // RTU adds an address and two CRC bytes, 1021 + 3 = 1024; TCP adds seven bytes, 1017 + 7 =
        // 1024. Both fill the buffer exactly.
        unsigned largest;
    } const cases[] = {{modbus::frame_rtu, 1021}, {modbus::frame_tcp, 1017}};
    for (const auto& c : cases) {
        buffer request;
        for (unsigned i = 0; i < c.largest; ++i)
            request.push_back(static_cast<unsigned char>(i));
        // Framing works in place, so a copy is framed and the bare request is kept to be grown by
        // one byte for the refusal.
        buffer framed = request;
        c.frame(5, framed);
        EXPECT_EQ(framed.size(), buffer::capacity) << c.largest;
        request.push_back(0);
        EXPECT_THROW(c.frame(5, request), protocol::send_error) << c.largest;
    }
    buffer whole;
    for (unsigned i = 0; i < 1021; ++i)
        whole.push_back(static_cast<unsigned char>(i));
    modbus::frame_rtu(5, whole);
    // The CRC covers the address and all 1021 request bytes, so a buffer filled to its last byte
    // still carries a sum over the whole frame.
    const auto crc = comm::crc16(whole.data(), whole.size() - 2);
    EXPECT_EQ(whole[1022], crc & 0xFF);
    EXPECT_EQ(whole[1023], crc >> 8);
}

TEST(modbus_frames, rtu_reader)
{
    const bytes read_request = {0x05, 0x03, 0x03, 0xE8, 0x00, 0x01, 0xC5, 0xD2};
    // A reply to this request repeats it byte for byte, so one copy on the line may be the echo or
    // the reply. The reader waits once for more and, when the line stays quiet, takes it as the
    // reply. With two copies the second is the reply and no wait is needed.
    const bytes coil_request = {0x05, 0x05, 0x00, 0x00, 0xFF, 0x00, 0x8D, 0xBE};
    // Takes its argument by value, so the caller's bytes stay as they were, and appends the CRC
    // low byte first, as frame_rtu does.
    auto with_crc = [](bytes b) {
        const auto crc = comm::crc16(b.data(), b.size());
        b.push_back(crc & 0xFF);
        b.push_back(crc >> 8);
        return b;
    };
    // The count 02 in the third byte fixes the length at 3 + 2 + 2 = 7 bytes, so the reader can
    // finish without waiting for the line to go quiet.
    const bytes answer = with_crc({0x05, 0x03, 0x02, 0x12, 0x34});
    // The write request and its answer share their first six bytes. What follows them, a byte
    // count in one and the CRC in the other, tells the echo from the answer.
    const bytes write_request = with_crc({0x05, 0x10, 0x03, 0xE8, 0x00, 0x01, 0x02, 0x12, 0x34});
    const bytes write_answer = with_crc({0x05, 0x10, 0x03, 0xE8, 0x00, 0x01});
    bytes bad_crc = answer;
    // Flips one bit in the high byte of the CRC and leaves the data as it was.
    bad_crc.back() ^= 1;
    // `waits`: the reads that must end by the line going quiet (none once a whole reply is in);
    // `timeouts`: those of them that wait the whole read timeout, only ever for a reply not yet begun.
    struct rtu_case {
        const char* name;
        bytes request;
        bytes input;
        protocol::error_code code;
        bytes pdu;
        unsigned waits;
        // The tables pair this count with the wait count: an echo alone or FF alone costs a full
        // timeout, since no reply has begun, while a reply broken off midway costs only the short
        // wait. A frame longer than its count also takes one wait: its checksum fails at 7 bytes,
        // so the reader collects the rest and checks the sum over everything.
        unsigned timeouts;
    } cases[] = {
        {"an answer", read_request, answer, protocol::ok, {0x03, 0x02, 0x12, 0x34}, 0, 0},
        {"FF FF, the echo, then the answer",
         read_request,
         concat({{0xFF, 0xFF}, read_request, answer}),
         protocol::ok,
         {0x03, 0x02, 0x12, 0x34},
         0,
         0},
        {"an answer that begins as the request does",
         with_crc({0x05, 0x03, 0x02, 0x00, 0x00, 0x01}),
         with_crc({0x05, 0x03, 0x02, 0x00, 0x00}),
         protocol::ok,
         {0x03, 0x02, 0x00, 0x00},
         0,
         0},
        {"a write answer after its echo",
         write_request,
         concat({write_request, write_answer}),
         protocol::ok,
         {0x10, 0x03, 0xE8, 0x00, 0x01},
         0,
         0},
        {"a write answer without echo",
         write_request,
         write_answer,
         protocol::ok,
         {0x10, 0x03, 0xE8, 0x00, 0x01},
         0,
         0},
        {"a coil reply that repeats the request",
         coil_request,
         coil_request,
         protocol::ok,
         {0x05, 0x00, 0x00, 0xFF, 0x00},
         1,
         0},
        {"a coil reply after the echo",
         coil_request,
         concat({coil_request, coil_request}),
         protocol::ok,
         {0x05, 0x00, 0x00, 0xFF, 0x00},
         0,
         0},
        {"a frame longer than its count, its checksum over all",
         read_request,
         with_crc({0x05, 0x03, 0x02, 0x12, 0x34, 0x56, 0x78}),
         protocol::ok,
         {0x03, 0x02, 0x12, 0x34, 0x56, 0x78},
         1,
         0},
        {"the echo alone", read_request, read_request, protocol::no_answer, {}, 1, 1},
        {"only FF", read_request, {0xFF, 0xFF}, protocol::no_answer, {}, 1, 1},
        {"more FF than the reader takes", read_request, bytes(300, 0xFF), protocol::no_answer, {}, 0, 0},
        {"nothing", read_request, {}, protocol::no_answer, {}, 1, 1},
        {"three bytes", read_request, {0x05, 0x03, 0x00}, protocol::bad_format, {}, 1, 0},
        {"another slave", read_request, with_crc({0x06, 0x03, 0x02, 0x12, 0x34}), protocol::bad_format, {}, 1, 0},
        {"an exception reply", read_request, with_crc({0x05, 0x83, 0x02}), protocol::bad_format, {}, 0, 0},
        {"wrong CRC", read_request, bad_crc, protocol::bad_crc, {}, 1, 0},
        {"wrong CRC, then more bytes", read_request, concat({bad_crc, {0xAA}}), protocol::bad_crc, {}, 1, 0},
        {"a cut answer", read_request, bytes(answer.begin(), answer.end() - 1), protocol::bad_crc, {}, 1, 0},
    };
    for (const auto& c : cases) {
        // A fresh link for each case keeps the counters of short reads and timeouts from adding up
        // across the table.
        memory_link l({c.input});
        buffer reply;
        EXPECT_EQ(modbus::read_rtu_reply(l, make(c.request), reply), c.code) << c.name;
        EXPECT_EQ(l.short_reads, c.waits) << c.name;
        EXPECT_EQ(l.timeouts, c.timeouts) << c.name;
        if (c.code == protocol::ok) {
            EXPECT_EQ(of(reply), c.pdu) << c.name;
        }
    }
    // Bytes after a whole reply stay on the line for whoever reads next.
    memory_link l({concat({answer, {0xAA}})});
    buffer reply;
    EXPECT_EQ(modbus::read_rtu_reply(l, make(read_request), reply), protocol::ok);
    // The reader must not ask for more than the reply's own length, or it would swallow the start
    // of whatever comes next.
    ASSERT_EQ(l.input_.size(), 1u);
    EXPECT_EQ(l.input_.front(), bytes{0xAA});
}

TEST(modbus_frames, tcp_reader)
{
    // Devices may count the unit in the length or leave it out, and both forms must give the same
    // PDU. For 03 02 12 34 the lengths 4 and 5 are both accepted, so the length alone cannot say
    // where the PDU ends. A length of 0 or 501, a nonzero transaction or another unit is
    // bad_format, while input that stops early is no_answer.
    struct tcp_case {
        const char* name;
        bytes input;
        protocol::error_code code;
        bytes pdu;
    } cases[] = {
        {"length counts the PDU",
         {0, 0, 0, 0, 0, 4, 5, 0x03, 0x02, 0x12, 0x34},
         protocol::ok,
         {0x03, 0x02, 0x12, 0x34}},
        {"length counts the unit too",
         {0, 0, 0, 0, 0, 5, 5, 0x03, 0x02, 0x12, 0x34},
         protocol::ok,
         {0x03, 0x02, 0x12, 0x34}},
        {"coil echo, standard length", {0, 0, 0, 0, 0, 6, 5, 0x05, 0, 0, 0xFF, 0}, protocol::ok, {0x05, 0, 0, 0xFF, 0}},
        {"coil echo, PDU length", {0, 0, 0, 0, 0, 5, 5, 0x05, 0, 0, 0xFF, 0}, protocol::ok, {0x05, 0, 0, 0xFF, 0}},
        {"length 0", {0, 0, 0, 0, 0, 0, 5}, protocol::bad_format, {}},
        {"length 501", {0, 0, 0, 0, 0x01, 0xF5, 5}, protocol::bad_format, {}},
        {"transaction not zero", {0, 1, 0, 0, 0, 2, 5, 0x83, 0x02}, protocol::bad_format, {}},
        {"another unit", {0, 0, 0, 0, 0, 2, 6, 0x83, 0x02}, protocol::bad_format, {}},
        {"short header", {0, 0, 0, 0, 0}, protocol::no_answer, {}},
        {"short PDU", {0, 0, 0, 0, 0, 8, 5, 0x03, 0x06, 1}, protocol::no_answer, {}},
    };
    for (const auto& c : cases) {
        memory_link l({c.input});
        buffer reply;
        // The unit 5 passed here must match the seventh byte of the header; the expected PDU
        // starts right after it.
        EXPECT_EQ(modbus::read_tcp_reply(l, 5, reply), c.code) << c.name;
        if (c.code == protocol::ok) {
            EXPECT_EQ(of(reply), c.pdu) << c.name;
        }
    }
}

} // namespace

} // namespace frames_test
