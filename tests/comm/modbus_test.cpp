// Modbus: request PDUs on a scripted link, whole transfers against the simulator (RTU and TCP)
// and against libmodbus as an independent peer.
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "helpers.hpp"
#include "libmodbus_peer.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <random>

namespace modbus_test {

using namespace std::chrono_literals;
using comm::modbus;
using comm_test::bytes;
using comm_test::memory_link;
using comm_test::recording_hook;

namespace {

namespace sys = platform::sys;
constexpr unsigned char address = 5;

// Interval time-out of 38400 baud; a short total so that a lost reply costs little.
const sys::comm_timeouts modbus_timeouts{60, 0, 300, 5, 300};

bytes pattern(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    bytes b(n);
    for (auto& x : b)
        x = static_cast<unsigned char>(gen());
    return b;
}

bytes read_reply(const bytes& data)
{
    bytes r(data.size() + 2);
    r[0] = 0x03;
    r[1] = static_cast<unsigned char>(data.size());
    std::copy(data.begin(), data.end(), r.begin() + 2);
    return r;
}

// On a link that is neither serial nor TCP the PDUs travel bare: what is written is the PDU.
TEST(modbus_requests, reading_450_bytes_at_1001)
{
    const bytes data = pattern(452, 1);
    auto* link = new memory_link({read_reply(bytes(data.begin(), data.begin() + 202)),
                                  read_reply(bytes(data.begin() + 200, data.begin() + 402)),
                                  read_reply(bytes(data.begin() + 400, data.begin() + 452))});
    modbus m(link, address);
    recording_hook hook;
    m.set_hook(&hook);
    bytes buf(450);
    m.read_mem(1001, buf);
    const std::vector<bytes> expected = {
        {0x03, 0x03, 0xE8, 0x00, 0x65}, {0x03, 0x04, 0xB0, 0x00, 0x65}, {0x03, 0x05, 0x78, 0x00, 0x1A}};
    EXPECT_EQ(link->written, expected);
    // Each block is copied from data offset 1.
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + 200), bytes(data.begin() + 1, data.begin() + 201));
    EXPECT_EQ(bytes(buf.begin() + 200, buf.end()), bytes(data.begin() + 201, data.begin() + 451));
    EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"stages 3", L"end stage", L"end stage", L"end stage"}));
}

TEST(modbus_requests, odd_writes_read_the_neighbouring_bytes_first)
{
    struct {
        const char* name;
        unsigned addr;
        bytes data;
        std::deque<bytes> replies;
        std::vector<bytes> requests;
    } cases[] = {
        {"3 bytes at 5",
         5,
         {1, 2, 3},
         {read_reply({0xAA, 0xBB}), {0x10, 0, 4, 0, 2}},
         {{0x03, 0x00, 0x04, 0x00, 0x01}, {0x10, 0x00, 0x04, 0x00, 0x02, 0x04, 0xAA, 1, 2, 3}}},
        {"2 bytes at 6", 6, {1, 2}, {{0x10, 0, 6, 0, 1}}, {{0x10, 0x00, 0x06, 0x00, 0x01, 0x02, 1, 2}}},
        {"2 bytes at 7",
         7,
         {1, 2},
         {read_reply({0xAA, 0xBB}), read_reply({0xCC, 0xDD}), {0x10, 0, 6, 0, 2}},
         {{0x03, 0x00, 0x06, 0x00, 0x01},
          {0x03, 0x00, 0x08, 0x00, 0x01},
          {0x10, 0x00, 0x06, 0x00, 0x02, 0x04, 0xAA, 1, 2, 0xDD}}},
    };
    for (auto& c : cases) {
        auto* link = new memory_link(c.replies);
        modbus m(link, address);
        m.write_mem(c.addr, c.data);
        EXPECT_EQ(link->written, c.requests) << c.name;
    }
}

TEST(modbus_requests, addresses_beyond_the_register_space)
{
    auto* link = new memory_link({read_reply({0x11, 0x22})});
    modbus m(link, address);
    unsigned char b = 0;
    m.read_mem(0xFFFF, &b, 1);
    EXPECT_EQ(b, 0x22);
    EXPECT_EQ(link->written.back(), (bytes{0x03, 0xFF, 0xFE, 0x00, 0x01}));
    try {
        m.read_mem(0x10000, &b, 1);
        FAIL() << "read at 0x10000";
    } catch (const modbus::address_error& e) {
        EXPECT_EQ(e.message(), L"Адрес вне допустимого интервала: 65536");
    }
    EXPECT_THROW(m.write_mem(0x10000, &b, 1), modbus::address_error);
    EXPECT_EQ(link->written.size(), 1u); // refused before anything is sent
}

TEST(modbus_requests, replies_that_fail_their_checks)
{
    struct {
        const char* name;
        std::function<void(modbus&)> call;
        bytes reply;
    } cases[] = {
        {"byte count differs from the length",
         [](modbus& m) {
             bytes b(4);
             m.read_mem(0, b);
         },
         {0x03, 0x06, 1, 2, 3, 4}},
        {"fewer bytes than asked",
         [](modbus& m) {
             bytes b(4);
             m.read_mem(0, b);
         },
         {0x03, 0x02, 1, 2}},
        {"coil reply not an echo", [](modbus& m) { m.set_prog_mode(true, false); }, {0x05, 0x00, 0x00, 0x00, 0x00}},
        {"slave id too short", [](modbus& m) { m.read_mod(); }, {0x11, 0x01, 0x4B}},
    };
    for (auto& c : cases) {
        auto* link = new memory_link({c.reply, c.reply, c.reply});
        modbus m(link, address);
        EXPECT_THROW(c.call(m), protocol::cmd_failed) << c.name;
        EXPECT_EQ(link->resets, c.name == std::string("slave id too short") ? 1u : 3u) << c.name;
    }
}

TEST(modbus_requests, commands_without_a_device)
{
    auto* link = new memory_link(
        {{0x11, 0x06, 0x4B, 0xFF, '4', '6', 'T', 0x01}, {0x05, 0, 0, 0xFF, 0}, {0x05, 0xFF, 0xFF, 0, 0}});
    modbus m(link, address);
    EXPECT_EQ(m.read_mod(), (bytes{0x4B, '4', '6', 'T', 0x01}));
    m.set_prog_mode(true, true);
    m.clear_arch();
    EXPECT_EQ(link->written, (std::vector<bytes>{{0x11}, {0x05, 0, 0, 0xFF, 0}, {0x05, 0xFF, 0xFF, 0, 0}}));
    EXPECT_TRUE(m.read_analogs(true).empty());
    EXPECT_EQ(link->written.size(), 3u);
    EXPECT_EQ(m.special_address(2), 0xFFFF);
}

TEST(modbus_requests, the_hook_stops_before_sending)
{
    auto* link = new memory_link();
    modbus m(link, address);
    recording_hook hook;
    hook.stop_after = 0;
    m.set_hook(&hook);
    EXPECT_THROW(m.clear_arch(), protocol::terminated);
    EXPECT_TRUE(link->written.empty());
}

class modbus_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::modbus, GetParam(), address};

    comm::link* make_link()
    {
        if (GetParam() == sim::wire::pty)
            return new comm::serial_link(comm_test::widen(srv.tty()), 38400, sys::NOPARITY, sys::ONESTOPBIT,
                                         modbus_timeouts);
        return new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 500ms);
    }
};

INSTANTIATE_TEST_SUITE_P(wires, modbus_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](const auto& info) { return info.param == sim::wire::pty ? "rtu" : "tcp"; });

TEST_P(modbus_sim, memory_round_trip_at_odd_and_even_addresses)
{
    modbus m(make_link(), address);
    struct {
        unsigned addr;
        std::size_t len;
    } cases[] = {{0x1001, 601}, {0x3000, 400}, {0xFFF0, 15}};
    unsigned seed = 3;
    for (const auto& c : cases) {
        const bytes before = ctl.memory(c.addr - 1, c.len + 2);
        const bytes data = pattern(c.len, seed++);
        m.write_mem(c.addr, data);
        EXPECT_EQ(ctl.memory(c.addr, c.len), data) << c.addr;
        // The bytes on either side keep their values.
        EXPECT_EQ(ctl.memory(c.addr - 1, 1)[0], before[0]) << c.addr;
        EXPECT_EQ(ctl.memory(c.addr + c.len, 1)[0], before[c.len + 1]) << c.addr;
        bytes back(c.len);
        m.read_mem(c.addr, back);
        EXPECT_EQ(back, data) << c.addr;
    }
}

TEST_P(modbus_sim, modification_record_and_programming_mode)
{
    modbus m(make_link(), address);
    ctl.set_mod({'K', '4', '6', 'T', 9});
    EXPECT_EQ(m.read_mod(), (bytes{'K', '4', '6', 'T', 9}));
    m.set_prog_mode(true, false);
    EXPECT_TRUE(ctl.prog_mode());
    m.set_prog_mode(false, false);
    EXPECT_FALSE(ctl.prog_mode());
    m.set_korbus();
    EXPECT_EQ(ctl.commands(), (std::vector<unsigned>{0, 0, 0x0F}));
}

// A trend mask too long for one frame fails before anything is sent, instead of going out cut.
TEST_P(modbus_sim, trend_mask_beyond_a_frame_is_refused)
{
    modbus m(make_link(), address);
    const bytes mask(1100, 0x10);
    EXPECT_THROW(m.reinit_trends(mask.data(), unsigned(mask.size())), protocol::send_error);
    EXPECT_EQ(srv.requests(), 0u);
    EXPECT_TRUE(ctl.commands().empty());
}

TEST_P(modbus_sim, retries_and_the_error_of_the_last_attempt)
{
    const bool tcp = GetParam() == sim::wire::tcp;
    modbus m(make_link(), address);
    const bytes data = pattern(100, 9);
    ctl.set_memory(0x100, data);
    for (auto f : {sim::fault::drop, sim::fault::truncate, sim::fault::corrupt}) {
        srv.inject(f, 2);
        bytes back(100);
        m.read_mem(0x100, back);
        EXPECT_EQ(back, data);
    }
    struct {
        const char* name;
        sim::fault f;
        std::wstring text;
    } cases[] = {
        {"lost", sim::fault::drop, L"Контроллер не отвечает"},
        {"corrupted", sim::fault::corrupt,
         tcp ? L"Неверный формат команды контроллера" : L"Несовпадение контрольной суммы данных"},
        {"exception reply", sim::fault::refuse, L"Неверный формат команды контроллера"},
        {"noise", sim::fault::garbage, L"Неверный формат команды контроллера"},
        {"one byte too many", sim::fault::lengthen, L"Команда не выполнена"},
    };
    for (const auto& c : cases) {
        // Over TCP a byte past the natural length of the reply is taken for a unit identifier
        // that the length counted.
        if (tcp && c.f == sim::fault::lengthen)
            continue;
        srv.inject(c.f, 3);
        const unsigned before = srv.requests();
        try {
            bytes back(10);
            m.read_mem(0, back);
            ADD_FAILURE() << c.name;
        } catch (const protocol::error& e) {
            EXPECT_EQ(e.message(), c.text) << c.name;
        }
        EXPECT_EQ(srv.requests() - before, 3u) << c.name;
    }
}

TEST(modbus_rtu, echoing_line)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::modbus, sim::wire::pty, address);
    srv.set_echo(true);
    modbus m(new comm::serial_link(comm_test::widen(srv.tty()), 38400, sys::NOPARITY, sys::ONESTOPBIT, modbus_timeouts),
             address);
    const bytes data = pattern(401, 2);
    m.write_mem(0x11, data);
    bytes back(401);
    m.read_mem(0x11, back);
    EXPECT_EQ(back, data);
    m.set_prog_mode(true, false); // the echo of a coil write is also its answer
    EXPECT_TRUE(ctl.prog_mode());
}

TEST(modbus_rtu, the_controller_hears_only_the_line_it_is_set_up_for)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::modbus, sim::wire::pty, address);
    srv.set_line({19200, sim::line::parity_kind::odd, 2});
    const struct {
        unsigned baud;
        unsigned char parity, stop_bits;
        bool heard;
    } cases[] = {
        {19200, sys::ODDPARITY, sys::TWOSTOPBITS, true},  {19200, sys::EVENPARITY, sys::TWOSTOPBITS, false},
        {19200, sys::NOPARITY, sys::TWOSTOPBITS, false},  {19200, sys::ODDPARITY, sys::ONESTOPBIT, false},
        {38400, sys::ODDPARITY, sys::TWOSTOPBITS, false},
    };
    for (const auto& c : cases) {
        modbus m(new comm::serial_link(comm_test::widen(srv.tty()), c.baud, c.parity, c.stop_bits, modbus_timeouts),
                 address);
        bytes back(4);
        try {
            m.read_mem(0, back);
            EXPECT_TRUE(c.heard) << c.baud << " " << int(c.parity) << " " << int(c.stop_bits);
        } catch (const protocol::error& e) {
            EXPECT_FALSE(c.heard) << c.baud << " " << int(c.parity) << " " << int(c.stop_bits);
            EXPECT_EQ(e.message(), L"Контроллер не отвечает");
        }
    }
}

class modbus_libmodbus : public testing::TestWithParam<comm_test::libmodbus_peer::kind> {
protected:
    comm_test::libmodbus_peer peer{GetParam(), address};

    comm::link* make_link()
    {
        if (GetParam() == comm_test::libmodbus_peer::kind::rtu)
            return new comm::serial_link(comm_test::widen(peer.tty()), 38400, sys::NOPARITY, sys::ONESTOPBIT,
                                         modbus_timeouts);
        return new comm::tcp_link("127.0.0.1", peer.port(), nullptr, 500ms);
    }
};

INSTANTIATE_TEST_SUITE_P(peers, modbus_libmodbus,
                         testing::Values(comm_test::libmodbus_peer::kind::rtu, comm_test::libmodbus_peer::kind::tcp),
                         [](const auto& info) {
                             return info.param == comm_test::libmodbus_peer::kind::rtu ? "rtu" : "tcp";
                         });

TEST_P(modbus_libmodbus, registers_slave_id_and_coils)
{
    modbus m(make_link(), address);
    const bytes data = pattern(600, 4);
    m.write_mem(0x200, data);
    // Registers carry their bytes high byte first.
    EXPECT_EQ(peer.reg(0x200), data[0] << 8 | data[1]);
    bytes back(600);
    m.read_mem(0x200, back);
    EXPECT_EQ(back, data);

    const bytes mod = m.read_mod();
    ASSERT_GE(mod.size(), 4u);
    EXPECT_EQ(std::string(mod.begin() + 1, mod.begin() + 4), "LMB");
    m.set_prog_mode(true, false);
    m.set_prog_mode(false, false);
    // An exception reply of the peer (no such coil) is a format error.
    EXPECT_THROW(m.clear_arch(), protocol::bad_cmd_format);
}

} // namespace

} // namespace modbus_test
