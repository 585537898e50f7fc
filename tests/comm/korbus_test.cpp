// korbus against the controller simulator, over a pseudo-terminal at 38400 baud and over TCP.
#include "common/comm/crc16.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "helpers.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace korbus_test {

using namespace std::chrono_literals;
using comm_test::bytes;
using comm_test::recording_hook;

namespace {

constexpr unsigned char address = 5;

// Short waits: a lost reply costs one read time-out.
platform::sys::comm_timeouts korbus_timeouts()
{
    return {100, 10, 250, 5, 250};
}

bytes pattern(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    bytes b(n);
    for (auto& x : b)
        x = static_cast<unsigned char>(gen());
    // Framing bytes inside the data, so every transfer also tests the doubling.
    for (std::size_t i = 0; i < n; i += 37)
        b[i] = 0x10;
    return b;
}

class korbus_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), address};

    comm::link* make_link()
    {
        if (GetParam() == sim::wire::pty)
            return new comm::serial_link(comm_test::widen(srv.tty()), 38400, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, korbus_timeouts());
        return new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 500ms);
    }
    std::unique_ptr<comm::korbus> connect(process_hook* hook = nullptr)
    {
        auto k = std::make_unique<comm::korbus>(make_link(), address);
        k->set_hook(hook);
        return k;
    }
};

INSTANTIATE_TEST_SUITE_P(wires, korbus_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](const auto& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

TEST_P(korbus_sim, memory_round_trip_in_16_and_32_bit_forms)
{
    auto k = connect();
    struct {
        const char* name;
        unsigned addr;
        std::size_t len;
    } cases[] = {
        {"16-bit", 0x1000, 3000},
        {"32-bit above 0xFFFF", 0x12345, 2500},
        {"crossing 0xFFFF", 0xF900, 2000},
    };
    unsigned seed = 1;
    for (const auto& c : cases) {
        const bytes data = pattern(c.len, seed++);
        k->write_mem(c.addr, data);
        EXPECT_EQ(ctl.memory(c.addr, c.len), data) << c.name;
        bytes back(c.len);
        k->read_mem(c.addr, back);
        EXPECT_EQ(back, data) << c.name;
    }
}

TEST_P(korbus_sim, reading_across_0xffff_uses_the_32_bit_form_for_every_block)
{
    const bytes data = pattern(450, 7);
    ctl.set_memory(0xFF00, data);
    auto k = connect();
    const unsigned before = srv.requests();
    bytes back(450);
    k->read_mem(0xFF00, back);
    EXPECT_EQ(back, data); // the 16-bit form cannot reach beyond 0xFFFF
    EXPECT_EQ(srv.requests() - before, 3u);
}

TEST_P(korbus_sim, block_size_follows_the_modification_record)
{
    struct {
        unsigned char first;
        unsigned block;
    } cases[] = {{0x4A, 100}, {0x86, 80}, {'K', 200}};
    for (const auto& c : cases) {
        ctl.set_mod({c.first, 1, 2, 3});
        EXPECT_EQ(connect()->block(), c.block) << int(c.first);
    }
}

TEST_P(korbus_sim, clock_and_modification_record)
{
    auto k = connect();
    k->write_time(timestamp(2024, 5, 17, 13, 45, 30));
    EXPECT_EQ(ctl.clock(), (sim::clock_value{2024, 5, 17, 13, 45, 30}));

    ctl.set_clock({2031, 12, 31, 23, 59, 58});
    const timestamp t = k->read_time();
    EXPECT_EQ(t, timestamp(2031, 12, 31, 23, 59, 58));

    ctl.set_mod({'K', '4', '6', 'T', 0x10, 0x02, 0xFF});
    EXPECT_EQ(k->read_mod(), (bytes{'K', '4', '6', 'T', 0x10, 0x02, 0xFF}));
    k->save_mod();
    k->set_prog_mode(true, false);
    EXPECT_TRUE(ctl.prog_mode());
    k->set_prog_mode(false, true);
    EXPECT_FALSE(ctl.prog_mode());
    k->reinit_cyclo();
    k->clear_arch();
    const bytes trends = {1, 2, 0x10};
    k->reinit_trends(trends.data(), 3);
    k->clear_stat(0);
    EXPECT_EQ(ctl.commands(), (std::vector<unsigned>{0x03, 0xE4, 0xD1, 0xD1, 0xD3, 0xE6, 0xD2, 0xEB}));
}

// A trend mask too long for one frame fails before anything is sent, instead of going out cut.
TEST_P(korbus_sim, trend_mask_beyond_a_frame_is_refused)
{
    auto k = connect();
    const bytes mask(600, 0x10);
    EXPECT_THROW(k->reinit_trends(mask.data(), unsigned(mask.size())), protocol::send_error);
    EXPECT_TRUE(ctl.commands().empty());
    k->reinit_trends(mask.data(), 500);
    EXPECT_EQ(ctl.commands(), (std::vector<unsigned>{0xD2}));
}

TEST_P(korbus_sim, analog_values)
{
    auto k = connect();
    EXPECT_EQ(k->read_analogs(false), (std::vector<float>{1.5f, -2.25f, 100.0f}));
    const auto swapped = k->read_analogs(true);
    ASSERT_EQ(swapped.size(), 3u);
    float f = 1.5f;
    unsigned char b[4];
    std::memcpy(b, &f, 4);
    std::reverse(b, b + 4);
    std::memcpy(&f, b, 4);
    EXPECT_EQ(std::memcmp(&swapped[0], &f, 4), 0);
}

// Each fault hits the first replies; the request succeeds on a later attempt.
TEST_P(korbus_sim, retries_after_lost_late_truncated_or_corrupted_replies)
{
    struct {
        const char* name;
        sim::fault f;
        unsigned count;
        unsigned requests;
    } cases[] = {
        {"lost", sim::fault::drop, 2, 3},
        {"late", sim::fault::late, 1, 2},
        {"truncated", sim::fault::truncate, 2, 3},
        {"corrupted", sim::fault::corrupt, 2, 3},
    };
    const bytes data = pattern(150, 3);
    ctl.set_memory(0x400, data);
    auto k = connect();
    for (const auto& c : cases) {
        srv.inject(c.f, c.count);
        const unsigned before = srv.requests();
        bytes back(150);
        k->read_mem(0x400, back);
        EXPECT_EQ(back, data) << c.name;
        EXPECT_EQ(srv.requests() - before, c.requests) << c.name;
    }
}

// After the last attempt the error of the last failure is raised, with its text.
TEST_P(korbus_sim, error_of_the_last_attempt)
{
    const bool tcp = GetParam() == sim::wire::tcp;
    auto k = connect();
    auto expect = [&](auto&& call, const char* name, const std::wstring& text, unsigned attempts) {
        const unsigned before = srv.requests();
        try {
            call();
            ADD_FAILURE() << name << ": no error";
        } catch (const protocol::error& e) {
            EXPECT_EQ(what_text(e), text) << name;
        }
        EXPECT_EQ(srv.requests() - before, attempts) << name;
    };
    bytes buf(10);
    srv.inject(sim::fault::drop, 3);
    expect([&] { k->read_mem(0, buf); }, "lost", L"Контроллер не отвечает", 3);
    srv.inject(sim::fault::truncate, 3);
    expect([&] { k->read_mem(0, buf); }, "truncated", L"Контроллер не отвечает", 3);
    srv.inject(sim::fault::corrupt, 3);
    expect([&] { k->read_mem(0, buf); }, "corrupted",
           tcp ? L"Неверный формат команды контроллера" : L"Несовпадение контрольной суммы данных", 3);
    srv.inject(sim::fault::garbage, 3);
    expect([&] { k->read_mem(0, buf); }, "noise", L"Контроллер не отвечает", 3);
    srv.inject(sim::fault::lengthen, 3);
    expect([&] { k->read_mem(0, buf); }, "one byte too many", L"Неверный формат команды контроллера", 3);
    // Faults of the memory requests leave the others alone.
    srv.inject(sim::fault::drop, 3, true);
    EXPECT_FALSE(k->read_mod().empty());
    expect([&] { k->read_mem(0, buf); }, "lost on a memory read", L"Контроллер не отвечает", 3);
    srv.inject(sim::fault::refuse, 10);
    expect([&] { k->set_prog_mode(true, false); }, "refused", L"Команда не выполнена", 10);
    srv.inject(sim::fault::refuse, 10);
    expect([&] { k->write_mem(0, buf); }, "write refused", L"Команда не выполнена", 10);
    // A reply of another command is malformed for a memory read.
    srv.inject(sim::fault::refuse, 3);
    expect([&] { k->read_mem(0x100, buf); }, "read refused", L"Неверный формат команды контроллера", 3);
    // The exchange goes on normally afterwards.
    k->read_mem(0, buf);
}

TEST_P(korbus_sim, late_clock_answer_is_awaited_second_by_second)
{
    auto k = connect();
    recording_hook hook;
    k->set_hook(&hook);
    srv.set_delay(1100ms); // after the first read, before the second

    srv.inject(sim::fault::delay);
    k->clear_stat(3000);
    EXPECT_EQ(srv.requests(), 2u); // the modification record, then this one, sent once
    const std::vector<std::wstring> expected = {L"stage Попытка №1", L"stages 3", L"stage Ожидание ответа 3 с...",
                                                L"end stage"};
    ASSERT_GE(hook.log.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(hook.log.begin(), hook.log.begin() + 4), expected);
}

TEST_P(korbus_sim, progress_of_a_block_transfer)
{
    auto k = connect();
    recording_hook hook;
    k->set_hook(&hook);
    bytes buf(450);
    k->read_mem(0, buf);
    const std::vector<std::wstring> expected = {L"stages 3",  L"stage Попытка №1", L"end stage", L"stage Попытка №1",
                                                L"end stage", L"stage Попытка №1", L"end stage"};
    EXPECT_EQ(hook.log, expected);
    hook.log.clear();
    k->set_prog_mode(true, false);
    EXPECT_EQ(hook.log.front(), L"phase Перевод контроллера в режим программирования");
}

TEST_P(korbus_sim, the_hook_stops_the_exchange)
{
    auto k = connect();
    recording_hook hook;
    hook.stop_after = 2; // two blocks, then stop
    k->set_hook(&hook);
    bytes buf(1000);
    const unsigned before = srv.requests();
    EXPECT_THROW(k->read_mem(0, buf), protocol::terminated);
    EXPECT_EQ(srv.requests() - before, 2u);
    // The protocol stays usable.
    hook.stop_after = -1;
    k->read_mem(0, buf);
}

TEST_P(korbus_sim, a_controller_that_does_not_answer_fails_construction)
{
    srv.inject(sim::fault::drop);
    EXPECT_THROW(connect(), protocol::receive_error);
}

// The simulator keeps each request as it came over the line with the bytes it put on the line in
// answer; sent again as they are, the requests get the same answers.
TEST_P(korbus_sim, kept_exchanges_replay_to_the_same_answers)
{
    auto k = connect();
    const bytes data = pattern(300, 5);
    srv.keep_exchanges(true);
    k->write_mem(0x100, data);
    const auto mod = k->read_mod();
    srv.keep_exchanges(false);
    k->read_mod();
    const auto kept = srv.take_exchanges();
    ASSERT_EQ(kept.size(), 3u); // two blocks of 200 and 100 bytes, then the modification record

    comm::buffer request, frame;
    request.push_back(0x86);
    if (GetParam() == sim::wire::pty)
        comm::korbus::write_serial_frame(address, request, frame);
    else
        comm::korbus::write_tcp_frame(address, request, frame);
    EXPECT_EQ(kept[2].request, bytes(frame.data(), frame.data() + frame.size()));
    EXPECT_NE(std::search(kept[2].reply.begin(), kept[2].reply.end(), mod.begin(), mod.end()), kept[2].reply.end());
    EXPECT_GT(kept[0].request.size(), 200u);
    EXPECT_TRUE(srv.take_exchanges().empty());

    k.reset();
    std::unique_ptr<comm::link> l(make_link());
    for (const auto& e : kept) {
        ASSERT_EQ(l->write(e.request.data(), unsigned(e.request.size())), e.request.size());
        bytes in(e.reply.size());
        EXPECT_EQ(l->read(in.data(), unsigned(in.size())), in.size());
        EXPECT_EQ(in, e.reply);
    }
    EXPECT_EQ(ctl.memory(0x100, 300), data);
}

// Between an answer and the next request the line stands idle for the 1 ms the protocol keeps
// before a request (less the moment the simulator's thread may take to note that its answer has
// left); the simulator keeps each such time while asked to, and their sum is its running idle time.
TEST_P(korbus_sim, idle_times_between_an_answer_and_the_next_request_are_kept)
{
    auto k = connect();
    const auto before = srv.idle_time();
    srv.keep_idle_times(true);
    k->write_mem(0x100, pattern(300, 5));
    k->read_mod();
    srv.keep_idle_times(false);
    const auto after = srv.idle_time();
    k->read_mod();
    const auto idle = srv.take_idle_times();
    ASSERT_EQ(idle.size(), 3u); // before the first block, the second one and the modification record
    std::chrono::nanoseconds sum{0};
    for (const auto t : idle) {
        EXPECT_GE(t, std::chrono::microseconds(900));
        sum += t;
    }
    EXPECT_EQ(sum, after - before);
    EXPECT_TRUE(srv.take_idle_times().empty());
}

TEST(korbus_serial, echoing_line)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, address);
    srv.set_echo(true);
    comm::korbus k(new comm::serial_link(comm_test::widen(srv.tty()), 38400, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, korbus_timeouts()),
                   address);
    const bytes data = pattern(700, 11);
    k.write_mem(0x2000, data);
    bytes back(700);
    k.read_mem(0x2000, back);
    EXPECT_EQ(back, data);
    EXPECT_EQ(k.read_mod(), ctl.mod());
}

TEST(korbus_serial, raw_entry_sequence_switches_programming_mode_on)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, address);
    comm::korbus k(new comm::serial_link(comm_test::widen(srv.tty()), 38400, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, korbus_timeouts()),
                   address);
    k.set_prog_mode(true, true);
    EXPECT_TRUE(ctl.prog_mode());
}

TEST(korbus_serial, address_0x10)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 0x10);
    srv.set_echo(true);
    comm::korbus k(new comm::serial_link(comm_test::widen(srv.tty()), 38400, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, korbus_timeouts()),
                   0x10);
    const bytes data = pattern(300, 5);
    k.write_mem(0x10, data);
    EXPECT_EQ(ctl.memory(0x10, 300), data);
}

bytes serial_reply(const bytes& content)
{
    bytes body{0x10, 0x01};
    for (unsigned char b : content) {
        body.push_back(b);
        if (b == 0x10)
            body.push_back(0x10);
    }
    body.push_back(0x10);
    body.push_back(0x02);
    unsigned sum = 0;
    for (unsigned char b : body)
        sum += b;
    const auto crc = comm::crc16(body.data(), body.size());
    body.push_back(static_cast<unsigned char>((sum & 0xFF) + (sum >> 8)));
    body.push_back(crc & 0xFF);
    body.push_back(crc >> 8);
    return body;
}

TEST(korbus_scripted, replies_interpreted_by_the_operation)
{
    auto* link = new comm_test::memory_link({
        serial_reply({0x03, 0x86, 0x4A, '4'}),             // constructor: prefixed record
        serial_reply({0x03, 0x86, 'K', '4'}),              // read_mod
        serial_reply({13, 45, 30, 17, 4, 0x07}),           // read_time: 6 bytes
        serial_reply({13, 45, 30, 17, 12, 0x07, 0xE8}),    // read_time: month 13
        serial_reply({0x91, '!', 0, 0, 0xC0, 0x3F, 0, 0}), // one value and the two trailing bytes
    });
    comm::korbus k(link, 1);
    EXPECT_EQ(k.block(), 100u);
    EXPECT_EQ(k.read_mod(), (bytes{'K', '4'}));
    EXPECT_THROW(k.read_time(), protocol::cmd_failed);
    EXPECT_THROW(k.read_time(), protocol::bad_cmd_format);
    EXPECT_EQ(k.read_analogs(false), std::vector<float>{1.5f});
    ASSERT_EQ(link->written.size(), 5u);
    EXPECT_EQ(link->written[0], (bytes{0xFF, 0xFF, 0xFF, 0x10, 0x01, 0x01, 0x86, 0x10, 0x02, 0xAA, 0x53, 0x5F}));
}

// korbus sends a frame whole or not at all; Modbus counts an attempt as sent when any byte went.
TEST(korbus_scripted, a_frame_written_in_part_is_not_sent_but_a_modbus_request_is)
{
    auto* short_line = new comm_test::memory_link({serial_reply({'K', '4'})});
    short_line->short_writes = 1;
    EXPECT_THROW(comm::korbus(short_line, 1), protocol::send_error);

    auto* link = new comm_test::memory_link({{0x05, 0x00, 0x00, 0xFF, 0x00}});
    link->short_writes = 1;
    comm::modbus m(link, 1);
    m.set_prog_mode(true, false);
    EXPECT_EQ(link->written.size(), 1u);
    EXPECT_EQ(link->resets, 0u);
}

} // namespace

} // namespace korbus_test
