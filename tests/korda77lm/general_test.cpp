// The КОРДА-77.ЛМ general settings: the 92-byte block at 12 with the network settings and the eight
// external devices, by firmware, its verify, its document and its validation.
#include "helpers.hpp"

#include <boost/asio/ip/address_v4.hpp>

#include <gtest/gtest.h>

namespace k77lm_test {
namespace general_test {

namespace {

using boost::asio::ip::make_address_v4;

// The block a device of that version writes.
bytes block_of(korda77lm const& d)
{
    // The memory is laid out for the device's own modification. Index i of the returned bytes is
    // address 12 + i of the controller.
    memory_controller ctl(d.raw_mod());
    // set_dev takes a non-const pointer, hence the cast. Callers pass const devices, so the write
    // must not change the device through it.
    ctl.set_dev(const_cast<korda77lm*>(&d));
    d.gen().write(ctl);
    return mem(ctl, 12, 92);
}

// The settings a device reads from that block.
general read_block(bytes const& block, korda77lm& d)
{
    memory_controller ctl(d.raw_mod());
    // The bytes go back to the address the write puts them at; a block must not be longer than the
    // memory left from there.
    std::copy(block.begin(), block.end(), ctl.mem.begin() + 12);
    ctl.set_dev(&d);
    // The read starts from default settings and not from those of the device, so a field the block
    // does not carry shows its default in the result.
    general g;
    g.read(ctl);
    return g;
}

korda77lm with_version(modif::version v)
{
    // The version is changed on a copy of the modification and put back with set_mod; the rest of
    // the device stays at its defaults.
    korda77lm d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

TEST(korda77lm_general, a_default_block)
{
    korda77lm const d;
    bytes expected(92, 0);
    // Both links: КОРБАС, 38400, no parity, one stop bit.
    expected[2] = expected[3] = 4 << 1;
    expected[4] = 0x01;
    // The light's switch-off delay is stored less one, so 59 means 60, the top of the range
    // validation allows.
    expected[5] = 59;
    expected[6] = 12;
    expected[8] = 0x04;
    // The controller's address, mask and gateway of a new configuration; the time server and zone
    // (firmware 1.03).
    bytes const tail = {192, 168, 0, 100, 255, 255, 255, 0, 192, 168, 0, 1};
    // Address, mask and gateway take bytes 12 to 23. Bytes 24 to 29, before the time server,
    // belong to the MAC address and stay zero here.
    std::copy(tail.begin(), tail.end(), expected.begin() + 12);
    bytes const sntp = {192, 168, 0, 1, 3};
    std::copy(sntp.begin(), sntp.end(), expected.begin() + 30);
    // Each external device: its address less one.
    for (unsigned i = 0; i < 8; ++i)
        expected[44 + 6 * i + 1] = 0;
    // The whole block is compared, so a byte written to a place not listed above fails the test
    // too.
    EXPECT_EQ(block_of(d), expected);
}

TEST(korda77lm_general, every_field_at_its_place)
{
    korda77lm d = rich_config();
    general g = d.gen();
    g.set_sound_chan(123);
    g.set_ack_chan(50);
    d.set_gen(g);
    bytes const b = block_of(d);
    // The network numbers are stored less one: КОРБАС number 5 gives 4 here, and MODBUS number 17
    // gives 16 in the next byte.
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(b[1], 16);
    // Upper link: КОРБАС, 115200, no parity, one stop bit; lower: MODBUS, 38400, odd, two.
    EXPECT_EQ(b[2], 6 << 1);
    // Bit 0 is the protocol, the baud code starts at bit 1, the parity at bit 5, and bit 7 means
    // two stop bits: 0x01 + 0x08 + 0x40 + 0x80 = 0xC9. The read takes master() from this byte.
    EXPECT_EQ(b[3], 0x01 | 4 << 1 | 2 << 5 | 0x80);
    EXPECT_EQ(b[4], 0x02 | 0x08 | 0x80);
    EXPECT_EQ(b[5], 29);
    EXPECT_EQ(b[6], 7);
    EXPECT_EQ(b[7], 0);
    // The high four bits count the time synchronisation in steps of five minutes, so 3 stands for
    // 15 minutes.
    EXPECT_EQ(b[8], 0x02 | 0x08 | 3 << 4);
    // The buzzer's byte is its channel less 122: channel 123 is stored as 1.
    EXPECT_EQ(b[9], 1);
    // The acknowledge channel takes two bytes, the low one first.
    EXPECT_EQ((bytes(b.begin() + 10, b.begin() + 12)), (bytes{50, 0}));
    EXPECT_EQ((bytes(b.begin() + 12, b.begin() + 35)),
              (bytes{10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 0, 1, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 10, 1, 0, 2, 5}));
    // The nine bytes between the time zone and the first device are written as zeros.
    EXPECT_EQ((bytes(b.begin() + 35, b.begin() + 44)), bytes(9, 0));
    // Devices 0, 3 and 6 enabled: MODBUS, bus or LAN, their addresses and IPs.
    EXPECT_EQ((bytes(b.begin() + 44, b.begin() + 50)), (bytes{0x81, 1, 192, 168, 1, 10}));
    EXPECT_EQ((bytes(b.begin() + 62, b.begin() + 68)), (bytes{0x83, 4, 192, 168, 1, 13}));
    EXPECT_EQ((bytes(b.begin() + 80, b.begin() + 86)), (bytes{0x81, 7, 192, 168, 1, 16}));
    EXPECT_EQ((bytes(b.begin() + 50, b.begin() + 56)), (bytes{0x00, 0, 0, 0, 0, 0}));

    korda77lm back = rich_config();
    // The result is a new settings object, so what matches below has come through the bytes.
    general const r = read_block(b, back);
    EXPECT_EQ(r.sound_chan(), 123u);
    EXPECT_EQ(r.ack_chan(), 50u);
    EXPECT_TRUE(r.ext_dev() == d.gen().ext_dev());
    EXPECT_EQ(r.net().master().type().value(), protocol_type_definition::modbus);
    // A port's address is the network number of the protocol it runs: master() is on MODBUS and
    // gets 17 from byte 1, slave() gets the КОРБАС number 5 from byte 0.
    EXPECT_EQ(r.net().master().addr(), 17);
    EXPECT_EQ(r.net().slave().addr(), 5);
    EXPECT_EQ(r.net().master().tcp_host(), make_address_v4("10.1.2.3"));
    EXPECT_EQ(r.net().time_zone(), 5u);
    EXPECT_TRUE(r.net().is_use_sntp());
    EXPECT_EQ(r.light_delay(), 30u);
    EXPECT_TRUE(r.is_blocks_confirm_enabled());
    EXPECT_FALSE(r.is_blocks_enabled());
}

TEST(korda77lm_general, values_the_block_holds_its_own_way)
{
    korda77lm d;
    general g = d.gen();
    // sound_chan 170 is byte 48; ack_chan reads as a 16-bit number.
    g.set_sound_chan(170);
    // Stored less one in a single byte, a delay of 0 wraps to 255 and reads back as 256.
    // Validation refuses 0 for the document.
    g.set_light_delay(0);
    network_settings n = g.net();
    // Seven minutes are not a whole number of five-minute steps: 7 / 5 is stored as 1 and reads
    // back as 5.
    n.set_time_sync(7);
    protocol::params m = n.master();
    // This byte order does not survive the trip: the read returns be in its place.
    m.set_byteorder(protocol_byteorder_definition::le2);
    n.set_master(m);
    g.set_net(n);
    extern_devices devs = g.ext_dev();
    // An address byte holds 1 to 256 less one. 256 becomes 255 and comes back whole, while 0 wraps
    // to the same 255 and comes back as 256.
    devs[1].set_addr(256);
    devs[2].set_addr(0);
    g.set_ext_dev(devs);
    d.set_gen(g);
    bytes b = block_of(d);
    EXPECT_EQ(b[9], 48);
    EXPECT_EQ(b[5], 255);
    EXPECT_EQ(b[8] >> 4, 1);
    EXPECT_TRUE(b[8] & 0x08);
    EXPECT_EQ(b[44 + 6 + 1], 255);
    EXPECT_EQ(b[44 + 12 + 1], 255);
    // The channel is set by hand to a value above one byte, to show that the second byte counts:
    // 0x01 * 256 + 0x34 = 0x134.
    b[10] = 0x34;
    b[11] = 0x01;
    general const r = read_block(b, d);
    EXPECT_EQ(r.sound_chan(), 170u);
    EXPECT_EQ(r.light_delay(), 256u);
    EXPECT_EQ(r.net().time_sync(), 5u);
    EXPECT_EQ(r.net().master().byteorder().value(), protocol_byteorder_definition::be);
    EXPECT_EQ(r.ext_dev()[1].addr(), 256u);
    EXPECT_EQ(r.ext_dev()[2].addr(), 256u);
    EXPECT_EQ(r.ack_chan(), 0x134u);
    // A baud code beyond the table and parity 3 read as the tables' first entries.
    b[3] = 0x0F << 1 | 3 << 5;
    // Baud code 15 and parity code 3 give 0x1E + 0x60 = 0x7E in the byte. The read falls back to
    // 2400 and no parity, and does not fail.
    general const odd = read_block(b, d);
    EXPECT_EQ(odd.net().master().baud().value(), protocol_baud_definition::b2400);
    EXPECT_EQ(odd.net().master().parity().value(), protocol_parity_definition::no);
}

TEST(korda77lm_general, what_travels_by_firmware)
{
    struct {
        modif::version ver;
        bool mask, sntp;
    } const cases[] = {{v1_0, false, false}, {v1_1, true, false}, {v1_2, true, true}, {v1_3, true, true}};
    for (auto const& c : cases) {
        korda77lm d = with_version(c.ver);
        // The settings object takes all fields whatever the version is; the version decides what
        // the write and the read carry.
        general g = rich_config().gen();
        d.set_gen(g);
        bytes const b = block_of(d);
        // Bytes 16, 20, 30 and 34 begin the mask, the gateway, the time server and the zone. The
        // rich settings have non-zero values in all four, so a zero means the field was not
        // written.
        EXPECT_EQ(b[16] != 0, c.mask) << utf8(c.ver.str());
        EXPECT_EQ(b[20] != 0, c.mask);
        EXPECT_EQ(b[30] != 0, c.sntp);
        EXPECT_EQ(b[34] != 0, c.sntp);
        EXPECT_EQ((b[4] & 0x08) != 0, c.sntp);
        // What the block does not carry keeps its value on read.
        bytes full = block_of(rich_config());
        // The block comes from a device that fills in all these fields, but it is read by one of
        // the version under test. A field that version does not know must be ignored even though
        // its bytes are there.
        general const r = read_block(full, d);
        EXPECT_EQ(r.net().tcp_mask() == g.net().tcp_mask(), c.mask);
        EXPECT_EQ(r.net().time_zone() == 5u, c.sntp);
        EXPECT_EQ(r.net().is_use_sntp(), c.sntp);
    }
}

TEST(korda77lm_general, no_tcp_address_without_tcp)
{
    korda77lm d = rich_config();
    protocol::params p = d.params();
    // The flag belongs to the device's link parameters. With it left as it was, these four bytes
    // hold 10, 1, 2, 3.
    p.set_tcp_avail(false);
    d.set_params(p);
    bytes const b = block_of(d);
    EXPECT_EQ((bytes(b.begin() + 12, b.begin() + 16)), (bytes{0, 0, 0, 0}));
}

TEST(korda77lm_general, a_verify_leaves_out_what_the_block_does_not_hold)
{
    korda77lm d = rich_config();
    general g = d.gen();
    // The block has no place for these two settings. If verify compared them with what it reads
    // back, it would fail on correctly written memory.
    g.set_real_measure(true);
    g.set_double_msch(true);
    d.set_gen(g);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.gen().write(ctl);
    EXPECT_NO_THROW(d.gen().verify(ctl));

    struct {
        unsigned at;
        char const* error;
    } const changes[] = {
        {12, "Настройки связи: ошибка верификации. "},
        {0, "Настройки связи: ошибка верификации. "},
        {6, "Общие настройки: ошибка верификации. "},
        {47, "Общие настройки: ошибка верификации. "},
    };
    for (auto const& c : changes) {
        memory_controller changed(d.raw_mod());
        changed.set_dev(&d);
        // Each case starts from a fresh copy of the written memory, so just one bit differs from
        // what verify expects.
        changed.mem = ctl.mem;
        // The offset decides which message appears: 0 is a network number and 12 the controller's
        // address, both network settings. 47 is in the first device's IP, at address 59, and
        // counts as general settings.
        changed.mem[12 + c.at] ^= 1;
        EXPECT_EQ(error_of([&] { d.gen().verify(changed); }), c.error) << c.at;
    }
}

// The block holds of the upper and the lower port their protocol, line and network numbers (the
// КОРБАС number less 1 in byte 0): a read into the document keeps each port's name and time-out.
TEST(korda77lm_general, a_read_keeps_what_the_block_does_not_hold_of_the_ports)
{
    korda77lm const written = rich_config();
    memory_controller ctl(written.raw_mod());
    written.write(ctl);
    EXPECT_EQ(mem(ctl, 12, 1), bytes{(unsigned char)(written.gen().net().netnum_kor() - 1)});

    korda77lm doc;
    auto n = doc.gen().net();
    for (bool upper : {true, false}) {
        protocol::params p = upper ? n.master() : n.slave();
        // Names and time-outs differ between the two ports, so a read that swapped them would be
        // caught as well as one that reset them.
        p.set_portname(upper ? L"ttyUSB3" : L"ttyUSB4");
        p.set_timeout(upper ? 900 : 700);
        upper ? n.set_master(p) : n.set_slave(p);
    }
    general g = doc.gen();
    g.set_net(n);
    doc.set_gen(g);
    doc.read(ctl);
    auto const& back = doc.gen().net();
    EXPECT_EQ(back.master().portname(), L"ttyUSB3");
    EXPECT_EQ(back.master().timeout(), 900u);
    EXPECT_EQ(back.slave().portname(), L"ttyUSB4");
    EXPECT_EQ(back.slave().timeout(), 700u);
    // The protocol and the network number must come from the controller. Without these checks a
    // read that did nothing would pass.
    EXPECT_EQ(back.master().type(), written.gen().net().master().type());
    EXPECT_EQ(back.netnum_kor(), written.gen().net().netnum_kor());
}

TEST(korda77lm_general, its_document)
{
    general const g = rich_config().gen();
    s11n::storage node(nullptr, L"general");
    g.save(node);
    std::vector<std::string> keys;
    for (auto const& c : node)
        keys.push_back(utf8(c.name()));
    // The names are compared in stored order, trailing underscores included. A document saved
    // earlier is found by these names, so renaming one loses its value on load.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "time_wrap",    "key_sound_off", "light_level", "light_delay", "blocks",     "blocks_confirm",
                        "real_measure", "double_msch",   "ack_chan",    "sound_chan_", "net_params", "bus_params",
                        "ack_net",      "time_sync",     "netnum_kor",  "netnum_mod_", "mac_addr",   "ext_devs",
                        "tcp_mask",     "tcp_gate",      "use_sntp",    "sntp_ip",     "time_zone"}));
    auto const devices = node.find(L"ext_devs");
    EXPECT_EQ(std::distance(devices->begin(), devices->end()), 8);
    general back;
    back.load(node);
    EXPECT_TRUE(back == g);

    // Ten devices in a document: the first eight load; a device without its connector is on the bus.
    s11n::storage doc(nullptr, L"general");
    s11n::storage& list = doc.put_child(L"ext_devs");
    for (unsigned i = 0; i < 10; ++i) {
        s11n::storage& dev = list.put_child(L"extern_device");
        dev.put(L"ext_is_enabled", true);
        dev.put(L"ext_addr", i + 1);
    }
    // The load starts from the rich settings, so leftovers would show: device 0 had address 2
    // there and must now have 1. The ninth and tenth entries have no place among the eight devices
    // and are dropped.
    general ten = rich_config().gen();
    ten.load(doc);
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_EQ(ten.ext_dev()[i].addr(), i + 1);
        EXPECT_EQ(ten.ext_dev()[i].net_type(), extern_device::bus);
    }
}

TEST(korda77lm_general, validation)
{
    struct {
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*change)(general&);
        std::vector<std::string> records;
    } const cases[] = {
        {[](general& g) { g.set_light_level(13); },
         {"1 0 Значение яркости индикатора должно быть в диапазоне [0 .. 12]"}},
        {[](general& g) { g.set_light_delay(0); },
         {"1 1 Время отключения подсветки индикатора должно быть в диапазоне [1 .. 60]"}},
        {[](general& g) { g.set_light_delay(61); },
         {"1 1 Время отключения подсветки индикатора должно быть в диапазоне [1 .. 60]"}},
        {[](general& g) {
             network_settings n = g.net();
             n.set_time_sync(7);
             g.set_net(n);
         },
         {"1 3 Синхронизация времени устройств должна быть кратна 5 мин"}},
        {[](general& g) {
             // The same wrong interval again with the port on MODBUS: the message must not depend
             // on the protocol.
             network_settings n = g.net();
             protocol::params m = n.master();
             m.set_type(protocol_type_definition::modbus);
             n.set_master(m);
             n.set_time_sync(7);
             g.set_net(n);
         },
         {"1 3 Синхронизация времени устройств должна быть кратна 5 мин"}},
        {[](general& g) {
             network_settings n = g.net();
             protocol::params m = n.master();
             m.set_byteorder(protocol_byteorder_definition::be2);
             n.set_master(m);
             g.set_net(n);
         },
         {"1 10 Порядок байтов \"3-2-1-0\" не поддерживается контроллером"}},
        {[](general& g) {
             network_settings n = g.net();
             // Each number is just outside its range, 32 above 31 and 0 below 1. The MAC's first
             // byte is odd, which in Ethernet marks a group address, so it cannot name a single
             // device.
             n.set_netnum_kor(32);
             n.set_netnum_mod(0);
             n.set_mac_addr(s_mac_address({0x01, 0, 0, 0, 0, 1}));
             g.set_net(n);
         },
         {"1 1 Значение сетевого номера протокола КОРБАС должно быть в диапазоне [1 .. 31]",
          "1 2 Значение сетевого номера протокола MODBUS должно быть в диапазоне [1 .. 255]",
          "1 5 Недопустимый первый байт MAC-адреса. Попробуйте 2-0-0-0-0-1"}},
        {[](general& g) {
             extern_devices d = g.ext_dev();
             // The second number of a device's record is 6 plus its index: 11 for device 5 and 13
             // for device 7. Device 7 is enabled and gets the protocol's range check.
             d[7].set_enabled(true);
             d[7].set_addr(32);
             d[5].set_addr(0);
             g.set_ext_dev(d);
         },
         // Out of use, an address is checked only for what its byte holds.
         {"1 11 Адрес 0 не может храниться в контроллере: допустимы 1..256",
          "1 13 Значение сетевого номера протокола КОРБАС должно быть в диапазоне [1 .. 31]"}},
        // The button's channel is one byte of the record, the buzzer one of the 48 outputs.
        {[](general& g) { g.set_ack_chan(256); },
         {"1 2 Значение поля \"Кнопка квитирования\" (256) должно быть в диапазоне [0 .. 255]"}},
        {[](general& g) {
             // 255 and 170 are the highest values accepted; 256 and 171, one above each, are
             // refused in the cases around this one.
             g.set_ack_chan(255);
             g.set_sound_chan(170);
         },
         {}},
        {[](general& g) { g.set_sound_chan(500); },
         {"1 3 Значение поля \"Пьезоизлучатель\" (500) должно быть в диапазоне [123 .. 170]"}},
        {[](general& g) { g.set_sound_chan(122); },
         {"1 3 Значение поля \"Пьезоизлучатель\" (122) должно быть в диапазоне [123 .. 170]"}},
        {[](general& g) { g.set_sound_chan(171); },
         {"1 3 Значение поля \"Пьезоизлучатель\" (171) должно быть в диапазоне [123 .. 170]"}},
    };
    for (auto const& c : cases) {
        korda77lm d;
        general g = rich_config().gen();
        network_settings n = g.net();
        protocol::params m = n.master();
        // The rich configuration has this port on MODBUS. The base is put on КОРБАС before the
        // change is applied, so a case that needs MODBUS can still set it.
        m.set_type(protocol_type_definition::korbus);
        n.set_master(m);
        g.set_net(n);
        c.change(g);
        d.set_gen(g);
        std::vector<std::string> got = records(d);
        // The full list is compared, so a second record caused by the same change fails the case
        // as well as a missing one.
        EXPECT_EQ(got, c.records);
    }
}

} // namespace

} // namespace general_test
} // namespace k77lm_test
