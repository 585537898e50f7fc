// General and network settings: the general block in both layouts, storage, validation, equality.
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include <gtest/gtest.h>

#include <array>

namespace general_test {

using namespace fixture;
using address = boost::asio::ip::address_v4;

namespace {

// Offered but not used is a state of its own: with use false the address is still there to be
// written.
protocol::params tcp_params(address host, bool use = true)
{
    protocol::params p;
    p.set_tcp_avail(true);
    p.set_use_tcp(use);
    p.set_tcp_host(host);
    return p;
}

// Settings off their defaults in every field the general block carries.
general busy()
{
    general g;
    network_settings& n = g.net();
    n.set_netnum_kor(5);
    // Above 127 and unlike the other number, so a swap or a signed byte would show; the block
    // holds it less one, as 199.
    n.set_netnum_mod(200);
    protocol::params slave = n.slave();
    slave.set_type(protocol_type_definition::modbus);
    slave.set_addr(200);
    slave.set_baud(protocol_baud_definition::b115200);
    slave.set_parity(protocol_parity_definition::odd);
    slave.set_stopbits(protocol_stopbits_definition::two);
    n.set_slave(slave);
    protocol::params master = n.master();
    master.set_addr(5);
    // The block has one bit for the order, so be2 comes back as be, while the stored document
    // keeps which one it was.
    master.set_byteorder(protocol_byteorder_definition::be2);
    master.set_tcp_host(address(0x0A000102u));
    n.set_master(master);
    n.set_tcp_mask(address(0xFFFF0000u));
    n.set_tcp_gate(address(0xC0A80101u));
    n.set_use_sntp(true);
    n.set_sntp_ip(address(0x01020304u));
    // A negative zone travels as a wrapped unsigned; its low byte, 0xFD, is what byte 36 holds.
    n.set_time_zone(unsigned(-3));
    // Held in steps of five minutes: 45 gives 9 in the upper four bits of byte 10.
    n.set_time_sync(45);
    n.set_ack(true);
    n.set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    n.ext_dev()[1].set_enabled(true);
    n.ext_dev()[1].set_type(protocol_type_definition::modbus);
    n.ext_dev()[1].set_net_type(extern_device::lan);
    n.ext_dev()[1].set_addr(17);
    n.ext_dev()[1].set_ip(address(0x0A000009u));
    g.set_reg_setup(true);
    g.set_shift_len(12);
    g.set_time_wrap(true);
    g.set_light_delay(30);
    g.set_light_level(7);
    g.set_shift_start(100);
    g.set_stat_recalc(true);
    g.set_key_sound_off(false);
    g.set_ack_chan(12);
    // Held less 54, so 55 becomes 1 in byte 13.
    g.set_sound_chan(55);
    return g;
}

} // namespace

TEST(general_block, bytes_of_both_layouts)
{
    general const g = busy();
    struct {
        modif::version ver;
        bool tcp;
        unsigned size;
        std::vector<std::pair<unsigned, unsigned>> bytes; // (offset, value)
    } const cases[] = {
        {::korda46t::v1_5,
         true,
         72,
         {{0, 4},
          {1, 199},
          {2, 0x01 | 6 << 1 | 2 << 5 | 0x80},
          {3, 4 << 1},
          {4, 0x04 | 0x08 | 2 << 5 | 0x80},
          {5, 29},
          {6, 7},
          {7, 0},
          {8, 0},
          {9, 100},
          {10, 0x01 | 0x02 | 0x08 | 9 << 4},
          {11, 12},
          {12, 0},
          {13, 1},
          {14, 10},
          {15, 0},
          {16, 1},
          {17, 2},
          {18, 255},
          {19, 255},
          {20, 0},
          {22, 192},
          {25, 1},
          {26, 1},
          {29, 4},
          {30, 2},
          {31, 0x11},
          {35, 0x55},
          {36, 0xFD},
          {37, 0},
          {47, 0},
          {48, 0},
          {54, 0x83},
          {55, 16},
          {56, 10},
          {59, 9},
          {71, 0}}},
        // The short layout: no time server, MAC address after the gateway, devices from 32.
        {::korda46t::v1_3,
         false,
         56,
         {{3, 4 << 1},
          {4, 0x04 | 2 << 5 | 0x80},
          {14, 0},
          {17, 0},
          {18, 255},
          {22, 192},
          {26, 2},
          {31, 0x55},
          {32, 0},
          {38, 0x83},
          {39, 16},
          {40, 10},
          {43, 9},
          {55, 0}}},
        // Before 1.01 neither the mask nor the gateway.
        {::korda46t::v1_0, false, 56, {{18, 0}, {21, 0}, {22, 0}, {25, 0}, {26, 2}}},
    };
    for (auto const& c : cases) {
        auto const b = g.pack(test_profile, c.ver, c.tcp);
        // Stops the test on a wrong size, since the offsets below index the vector unchecked.
        ASSERT_EQ(b.size(), c.size);
        for (auto const& [offset, value] : c.bytes)
            EXPECT_EQ(b[offset], value) << c.size << " byte " << offset;
    }
}

TEST(general_block, read_back_in_both_layouts)
{
    general const g = busy();
    for (auto const& ver : {::korda46t::v1_5, ::korda46t::v1_3}) {
        general back;
        // Unpacked into fresh settings, so what the layout lacks is seen at its default.
        back.unpack(g.pack(test_profile, ver, true), test_profile, ver, true);
        network_settings const& n = back.net();
        EXPECT_EQ(n.netnum_kor(), 5);
        EXPECT_EQ(n.netnum_mod(), 200);
        EXPECT_EQ(n.slave().type().value(), protocol_type_definition::modbus);
        EXPECT_EQ(n.slave().addr(), 200) << "a Modbus port takes the Modbus number";
        EXPECT_EQ(n.slave().baud().value(), protocol_baud_definition::b115200);
        EXPECT_EQ(n.slave().parity().value(), protocol_parity_definition::odd);
        EXPECT_EQ(n.slave().stopbits().value(), protocol_stopbits_definition::two);
        // The master port keeps its default protocol, so it takes the other network number, 5.
        EXPECT_EQ(n.master().addr(), 5);
        EXPECT_EQ(n.master().byteorder().value(), protocol_byteorder_definition::be) << "one bit: not the plain order";
        // busy() gives this port just a host; the flag comes from reading with TCP on.
        EXPECT_TRUE(n.master().is_tcp_avail());
        EXPECT_EQ(n.master().tcp_host(), address(0x0A000102u));
        EXPECT_EQ(n.tcp_mask(), address(0xFFFF0000u));
        EXPECT_EQ(n.tcp_gate(), address(0xC0A80101u));
        EXPECT_EQ(n.mac_addr(), g.net().mac_addr());
        EXPECT_TRUE(n.is_ack());
        EXPECT_EQ(n.time_sync(), 45u);
        EXPECT_TRUE(n.ext_dev() == g.net().ext_dev());
        EXPECT_EQ(back.shift_start(), 100);
        EXPECT_EQ(back.shift_len(), 12u);
        EXPECT_TRUE(back.is_time_wrap());
        EXPECT_TRUE(back.is_stat_recalc());
        EXPECT_FALSE(back.key_sound_off());
        EXPECT_TRUE(back.is_reg_setup());
        EXPECT_EQ(back.light_delay(), 30u);
        EXPECT_EQ(back.light_level(), 7u);
        EXPECT_EQ(back.ack_chan(), 12u);
        EXPECT_EQ(back.sound_chan(), 55u);
        // The time server and zone are in the v1_5 layout and absent from the v1_3 one, where the
        // values set in busy() must not come back.
        bool const wide = ver == ::korda46t::v1_5;
        EXPECT_EQ(n.is_use_sntp(), wide);
        EXPECT_EQ(n.sntp_ip(), wide ? address(0x01020304u) : network_settings().sntp_ip());
        EXPECT_EQ(n.time_zone(), wide ? unsigned(-3) : 3u) << "older firmware keeps the default time zone";
    }
}

TEST(general_block, shift_lengths_buzzer_and_short_blocks)
{
    // Two bits hold the shift length: 6, 8 and 12 have the codes 0 to 2. Another length, such as
    // 7, is written as 3, which reads back as 0.
    struct {
        unsigned len, code, back;
    } const cases[] = {{6, 0, 6}, {8, 1, 8}, {12, 2, 12}, {7, 3, 0}};
    for (auto const& c : cases) {
        general g;
        g.set_shift_len(c.len);
        auto const b = g.pack(test_profile, ::korda46t::v1_5, false);
        EXPECT_EQ((b[4] >> 5) & 3u, c.code) << c.len;
        general back;
        back.unpack(b, test_profile, ::korda46t::v1_5, false);
        EXPECT_EQ(back.shift_len(), c.back) << c.len;
    }
    std::vector<byte_t> b(72, 0);
    // The largest channel: 64 + 54 = 118.
    b[13] = 64;
    general back;
    back.unpack(b, test_profile, ::korda46t::v1_5, false);
    EXPECT_EQ(back.sound_chan(), 118u);
    // Zero means no channel and must not turn into 54. The same object is read again, so the 118
    // of the first read has to be overwritten.
    b[13] = 0;
    back.unpack(b, test_profile, ::korda46t::v1_5, false);
    EXPECT_EQ(back.sound_chan(), 0u);
    // v1_5 needs 72 bytes; the 56 of the short layout must be refused, not read past their end.
    EXPECT_THROW(back.unpack(std::vector<byte_t>(56, 0), test_profile, ::korda46t::v1_5, false), std::length_error);
}

TEST(general_exchange, write_zeroes_the_counts_and_verify_names_the_part)
{
    exchange x;
    // The block starts at address 8, so these are its bytes 7 and 8. Filling them first shows that
    // the zeroes come from the write and not from the empty memory.
    x.m.mem[15] = 3;
    x.m.mem[16] = 2;
    x.d.gen_.write(x.m);
    EXPECT_EQ(x.m.writes.at(0), (std::pair<unsigned, unsigned>{8, 72}));
    EXPECT_EQ(x.m.mem[15], 0);
    EXPECT_EQ(x.m.mem[16], 0);
    EXPECT_NO_THROW(x.d.gen_.verify(x.m));

    // Each change touches the document after the write, so memory keeps the old value. The text
    // tells which part differs; the device at index 3 is reported as number 4, counted from one.
    struct {
        void (*change)(general&);
        wchar_t const* text;
    } const cases[] = {
        {[](general& g) { g.set_light_level(3); }, L"Общие настройки: ошибка верификации. "},
        {[](general& g) { g.net().set_netnum_kor(7); }, L"Настройки связи: ошибка верификации. "},
        {[](general& g) { g.net().ext_dev()[3].set_addr(9); },
         L"Внешние устройства: ошибка верификации. Внешнее устройство №4 не совпадает"},
    };
    for (auto const& c : cases) {
        // Put back after the case, so the next one meets a single difference.
        general const saved = x.d.gen_;
        c.change(x.d.gen_);
        try {
            x.d.gen_.verify(x.m);
            // Reached when verify does not throw; without it a missed difference would pass
            // unnoticed.
            ADD_FAILURE() << "verify passed: " << platform::sys::wide_to_utf8(c.text);
        } catch (unit::verify_error const& e) {
            EXPECT_EQ(platform::sys::utf8_to_wide(e.what()), c.text);
        }
        x.d.gen_ = saved;
    }
}

TEST(general_exchange, old_layout_and_controller_address)
{
    exchange x;
    // The exchange takes the layout from the device attached to the memory, so the version is set
    // before the write.
    x.d.ver = ::korda46t::v1_3;
    x.d.gen_ = busy();
    x.d.gen_.write(x.m);
    EXPECT_EQ(x.m.writes.at(0), (std::pair<unsigned, unsigned>{8, 56}));
    EXPECT_EQ(x.m.mem[8 + 14], 0) << "the controller address only when TCP is offered";
    EXPECT_NO_THROW(x.d.gen_.verify(x.m));

    // Offered but not in use: being offered is enough for the address to be written.
    x.d.set_params(tcp_params(address(0x0A000102u), false));
    x.d.gen_.write(x.m);
    EXPECT_EQ(x.m.bytes(8 + 14, 4), (std::vector<unsigned char>{10, 0, 1, 2}));
    protocol::params master = x.d.gen_.net().master();
    master.set_tcp_host(address(0x0A000103u));
    x.d.gen_.net().set_master(master);
    EXPECT_THROW(x.d.gen_.verify(x.m), unit::verify_error) << "another controller address";
}

// What only the configuration holds (file flags, port names and time-outs, the time server of
// older firmware, the exact byte order) is never taken for a difference.
TEST(general_exchange, what_the_block_does_not_hold_never_fails_verification)
{
    exchange x;
    // This layout has no room for the time server, so the zone and the server flag set below reach
    // no byte of the block.
    x.d.ver = ::korda46t::v1_3;
    general& g = x.d.gen_;
    g.set_double_msch(true);
    g.set_blocks_enabled(false);
    g.set_real_measure(true);
    g.net().set_time_zone(7);
    g.net().set_use_sntp(true);
    protocol::params slave = g.net().slave();
    slave.set_portname(L"ttyUSB3");
    slave.set_timeout(900);
    g.net().set_slave(slave);
    protocol::params master = g.net().master();
    master.set_type(protocol_type_definition::modbus);
    master.set_byteorder(protocol_byteorder_definition::le2);
    g.net().set_master(master);
    g.write(x.m);
    EXPECT_NO_THROW(g.verify(x.m));

    // The block has the network numbers; the ports' own addresses need not repeat them.
    g.net().set_netnum_kor(5);
    g.net().set_netnum_mod(17);
    // Equals neither network number, 5 or 17, yet must not count as a difference.
    master.set_addr(9);
    g.net().set_master(master);
    slave.set_addr(0);
    g.net().set_slave(slave);
    g.write(x.m);
    EXPECT_NO_THROW(g.verify(x.m));
    // Memory still holds 17, so the number itself is compared even though the port addresses are
    // not.
    g.net().set_netnum_mod(18);
    EXPECT_THROW(g.verify(x.m), unit::verify_error) << "another network number";
    g.net().set_netnum_mod(17);

    // Starts without a document, so settings the block lacks cannot come from g: blocks_enabled
    // was set to false there and reads as true here.
    general read;
    read.read(x.m);
    EXPECT_TRUE(read.is_blocks_enabled()) << "a plain read starts from the defaults";
    EXPECT_EQ(read.net().master().byteorder().value(), protocol_byteorder_definition::be);
    EXPECT_EQ(read.net().master().addr(), 17) << "a plain read takes the number of the port's protocol";
    EXPECT_EQ(read.net().slave().addr(), 5);
}

TEST(general_storage, keys_and_round_trip)
{
    general g = busy();
    g.set_double_msch(true);
    g.set_blocks_confirm_enabled(true);
    s11n::storage node;
    g.save(node);
    // The stored form itself is checked: a renamed key would still survive a round trip, but
    // existing documents would no longer load it. MAC bytes are hexadecimal without leading
    // zeroes, so the first is 2 and not 02.
    struct {
        wchar_t const* key;
        wchar_t const* text;
    } const keys[] = {{L"shift_start", L"100"},
                      {L"shift_len", L"12"},
                      {L"light_delay", L"30"},
                      {L"blocks", L"1"},
                      {L"double_msch", L"1"},
                      {L"sound_chan_", L"55"},
                      {L"ack_net", L"1"},
                      {L"netnum_mod_", L"200"},
                      {L"mac_addr", L"2-11-22-33-44-55"},
                      {L"tcp_mask", L"255.255.0.0"},
                      {L"sntp_ip", L"1.2.3.4"}};
    for (auto const& k : keys) {
        std::wstring text;
        EXPECT_TRUE(node.get(k.key, text)) << platform::sys::wide_to_utf8(k.key);
        EXPECT_EQ(text, k.text) << platform::sys::wide_to_utf8(k.key);
    }
    for (auto const* child : {L"net_params", L"bus_params", L"ext_devs"})
        EXPECT_NE(node.find(child), node.end()) << platform::sys::wide_to_utf8(child);
    general back;
    back.load(node);
    EXPECT_TRUE(back == g);
    EXPECT_EQ(back.net().time_zone(), unsigned(-3));
}

TEST(general_storage, addresses_and_missing_keys)
{
    // Parts are decimal even with leading zeroes: 010 is ten, not octal eight. A part over 255, or
    // more or fewer than four parts, ends as 0.0.0.0.
    struct {
        wchar_t const* text;
        address expected;
    } const cases[] = {{L"255.255.255.000", address(0xFFFFFF00u)},
                       {L"010.0.0.1", address(0x0A000001u)},
                       {L"300.1.1.1", address()},
                       {L"1.2.3", address()},
                       {L"1.2.3.4.5", address()},
                       {L"", address()}};
    for (auto const& c : cases) {
        s11n::storage node;
        node.put(L"tcp_gate", c.text, true);
        general g;
        g.load(node);
        EXPECT_EQ(g.net().tcp_gate(), c.expected) << platform::sys::wide_to_utf8(c.text);
        EXPECT_EQ(g.light_delay(), 60u) << "absent keys keep their values";
    }
}

TEST(general_equality, every_part_counts)
{
    general const base;
    // Two fresh objects must match, or the inequalities below would prove nothing.
    EXPECT_TRUE(base == general());
    void (*const changes[])(general&) = {
        [](general& g) { g.set_real_measure(true); },
        [](general& g) { g.set_double_msch(true); },
        [](general& g) { g.set_sound_chan(56); },
        [](general& g) { g.net().set_time_zone(2); },
        [](general& g) { g.net().ext_dev()[0].set_enabled(true); },
        [](general& g) {
            protocol::params p = g.net().slave();
            p.set_addr(2);
            g.net().set_slave(p);
        },
    };
    for (auto change : changes) {
        general g;
        change(g);
        EXPECT_FALSE(g == base);
    }
    network_settings n;
    n.ext_dev()[2].set_addr(5);
    EXPECT_FALSE(n == network_settings()) << "the external devices alone";
}

namespace {

// g refers into d, so d must be declared first. Validation gets the device as well, because its
// verdicts depend on the version, the connection parameters and the channel facts. The test
// framework builds a new fixture for each test.
struct general_check : ::testing::Test {
    dev d;
    general& g = d.gen_;

    std::vector<record> run() { return validate(g, d); }
};

} // namespace

TEST_F(general_check, defaults_pass)
{
    EXPECT_TRUE(run().empty());
}

TEST_F(general_check, ranges)
{
    // Each value is just outside its range or, in the case of 7, no multiple of five, and all five
    // are reported in one run.
    g.set_light_level(13);
    g.set_light_delay(0);
    g.net().set_netnum_kor(32);
    g.net().set_netnum_mod(0);
    g.net().set_time_sync(7);
    // A record is type, text and cause: 1 is an error, 0 a warning. Their order counts in this
    // comparison.
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Значение яркости индикатора должно быть в диапазоне [0 .. 12]", 0},
                         {1, L"Время отключения подсветки индикатора должно быть в диапазоне [1 .. 60]", 1},
                         {1, L"Значение сетевого номера протокола КОРБАС должно быть в диапазоне [1 .. 31]", 1},
                         {1, L"Значение сетевого номера протокола MODBUS должно быть в диапазоне [1 .. 255]", 2},
                         {1, L"Синхронизация времени устройств должна быть кратна 5 мин", 3},
                     }));
    protocol::params master = g.net().master();
    master.set_type(protocol_type_definition::modbus);
    g.net().set_master(master);
    g.set_light_level(12);
    g.set_light_delay(1);
    g.net().set_netnum_kor(31);
    g.net().set_netnum_mod(255);
    EXPECT_EQ(run(), (std::vector<record>{{1, L"Синхронизация времени устройств должна быть кратна 5 мин", 3}}))
        << "the block keeps fives on Modbus too";
    g.net().set_time_sync(10);
    EXPECT_TRUE(run().empty());
    g.set_light_delay(61);
    // A multiple of five, so the range alone is at fault: 75 is 15 steps, the most that four bits
    // hold.
    g.net().set_time_sync(80);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Время отключения подсветки индикатора должно быть в диапазоне [1 .. 60]", 1},
                         {1, L"Период синхронизации времени устройств должно быть в диапазоне [0 .. 75]", 3},
                     }));
}

TEST_F(general_check, mac_addresses)
{
    // The hint clears the lowest bit of the first byte and sets the next: 1 and 0 become 2, 0xFF
    // becomes 0xFE. A first byte of 2 already fits, and an address of zeroes passes without a
    // remark.
    struct {
        std::array<unsigned char, 6> mac;
        wchar_t const* hint;
    } const cases[] = {
        {{1, 2, 3, 4, 5, 6}, L"2-2-3-4-5-6"},
        {{0, 0, 0, 0, 0, 1}, L"2-0-0-0-0-1"},
        {{0xFF, 0, 0, 0, 0, 1}, L"fe-0-0-0-0-1"},
        {{2, 0, 0, 0, 0, 1}, nullptr},
        {{0, 0, 0, 0, 0, 0}, nullptr},
    };
    for (auto const& c : cases) {
        g.net().set_mac_addr(s_mac_address(c.mac));
        auto const r = run();
        if (c.hint)
            EXPECT_EQ(r, (std::vector<record>{
                             {1, std::wstring(L"Недопустимый первый байт MAC-адреса. Попробуйте ") + c.hint, 5}}));
        else
            EXPECT_TRUE(r.empty());
    }
}

TEST_F(general_check, addresses_and_time_server)
{
    d.set_params(tcp_params(address(0x0A000002u)));
    g.net().set_tcp_mask(address());
    g.net().set_tcp_gate(address());
    g.net().set_use_sntp(true);
    g.net().set_sntp_ip(address());
    // v1_3 has no time server in its block, so the missing server address draws no warning here.
    d.ver = ::korda46t::v1_3;
    EXPECT_EQ(run(), (std::vector<record>{
                         {0, L"Изменяется IP-адрес контроллера", 4},
                         {0, L"Не задана маска", 7},
                         {0, L"Не задан шлюз", 8},
                     }));
    d.ver = ::korda46t::v1_4;
    // With TCP not in use there is no link address to compare, so the cleared host is what gets
    // reported, under the same cause 4.
    d.set_params(tcp_params(address(0x0A000002u), false));
    protocol::params master = g.net().master();
    master.set_tcp_host(address());
    g.net().set_master(master);
    EXPECT_EQ(run(), (std::vector<record>{
                         {0, L"Не задан TCP/IP адрес", 4},
                         {0, L"Не задана маска", 7},
                         {0, L"Не задан шлюз", 8},
                         {0, L"Не задан sntp сервер", 9},
                     }));
}

TEST_F(general_check, doubling_channels)
{
    // Counted from one: 11 names channel 10, which is made an input below so that the polling flag
    // is the single complaint about it.
    g.set_ack_chan(11);
    d.dsc_input.insert(10);
    d.self.insert(10);
    // 60 names channel 59, which is output 5: 60 - 1 - 54.
    g.set_sound_chan(60);
    d.out_types[5] = 1;
    d.out_invers_.insert(5);
    d.out_formula.insert(5);
    std::wstring const prefix = L"Для канала К59, дублирующего пьезоизлучатель, ";
    EXPECT_EQ(
        run(),
        (std::vector<record>{
            {1, L"Для канала К10, дублирующего кнопку квитирования, установлен флаг \"Самоотключение от опроса\"", 2},
            {1, prefix + L"установлен флаг \"Инверсия\"", 3},
            {1, prefix + L"в поле \"Вид канала\" выбрано значение \"Дискретное регулирование\"", 3},
            {1, prefix + L"задано поле \"Формула\"", 3},
        }));
    // Inversion and formula stay set: for type 4 they are no error.
    d.out_types[5] = 4;
    d.self.clear();
    EXPECT_TRUE(run().empty()) << "a PWM output may double the buzzer; the input is polled";
    // 119 leads to channel 118 and output 64, past the last output, so the type set for 64 must
    // raise nothing. Zero in the other setting means no doubling channel.
    g.set_sound_chan(119);
    g.set_ack_chan(0);
    d.out_types[64] = 1;
    EXPECT_TRUE(run().empty()) << "no output beyond 118";
}

// A doubling channel the page does not offer, a discrete input gone with its board or an analog
// external channel, is named; a discrete input or a discrete external channel is not.
TEST_F(general_check, a_doubling_channel_that_is_no_discrete_input_is_named)
{
    g.set_ack_chan(11);
    record const named{0, L"Канал К10, дублирующий кнопку квитирования, не является дискретным входом", 2};
    EXPECT_EQ(run(), std::vector<record>{named});
    d.dsc_input.insert(10);
    EXPECT_TRUE(run().empty()) << "a discrete input";
    d.dsc_input.clear();
    // The entry itself makes channel 10 external, since find() gives -1 without one; with no entry
    // in dsc it is not discrete.
    d.extern_types[10] = 0;
    EXPECT_EQ(run(), std::vector<record>{named}) << "an analog external channel";
    d.dsc.insert(10);
    EXPECT_TRUE(run().empty()) << "a discrete external channel";
}

} // namespace general_test
