// The 51-byte general block of КОРДА-53.Л: its bytes, the slave bit, the document keys and the
// range checks.
#include "helpers.hpp"

#include "kit/own_units.hpp"

#include "family53/general.hpp"
#include "korda53l/profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53old_test {
namespace general_test {

namespace {

using test_doubles::mem;
using test_doubles::records;

// The block as the device writes it to a controller.
bytes written_block(korda53l& d)
{
    // The controller reports the raw modification of d and has d set as its device before the
    // write, since the block also takes bits from the device itself, such as the slave bit.
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.gen().write(ctl);
    // The block must go out as one write of 51 bytes, 4400 to 4450. The second check gives no
    // length, so it matches a write of any size that starts at 4451, the first address past the
    // block.
    EXPECT_TRUE(wrote_at(ctl.log, 4400, 51));
    EXPECT_FALSE(wrote_at(ctl.log, 4451));
    return mem(ctl, 4400, 51);
}

// Puts the settings into a new device, because writing, validation and the slave bit work on a
// device and not on a bare general.
korda53l with_general(general const& g)
{
    korda53l d;
    d.set_gen(g);
    return d;
}

} // namespace

// Pins the bytes of an untouched device, which the rows of fields_in_the_block with mask 0xFF rely
// on: they expect the other bits of the byte at these defaults.
TEST(korda53l_general, default_block_bytes)
{
    korda53l d;
    bytes const b = written_block(d);
    // The network address is stored less one, so 0 here is address 1 and the highest address, 31,
    // is stored as 30.
    EXPECT_EQ(b[0], 0);
    // The port's line as the program's defaults have it, korbus.
    protocol::params const port = d.gen().net_params();
    // Byte 1 packs the line: bit 0 the protocol, bits 1 to 4 the baud code, bits 5 and 6 the
    // parity, bit 7 the stop bits. The expected sum adds nothing for bit 0, which is 0 for korbus
    // and 1 for modbus.
    EXPECT_EQ(b[1], (unsigned(port.baud().value()) << 1) | (unsigned(port.parity().value()) << 5)
                        | (unsigned(port.stopbits().value()) << 7));
    // Bit 0 enables the blocks and bits 5 and 6 hold the shift code. 6 h is code 0 (0x01) and 12 h
    // is code 2 (0x41), so the default 0x21 has code 1.
    EXPECT_EQ(b[2], 0x21);
    // The backlight time is stored in steps of 5 s: 60 stands for 300 s.
    EXPECT_EQ(b[3], 60);
    EXPECT_EQ(b[4], 15);
    EXPECT_EQ(b[48], 72);
    EXPECT_EQ(b[49], 0);
    EXPECT_EQ(b[50], 0);
    // The default delays 0.3, 0.6, 1.0 and 2.0 s.
    EXPECT_EQ(bytes(b.begin() + 9, b.begin() + 17), (bytes{3, 6, 10, 20, 3, 6, 10, 20}));
    // Byte 17 has the scale flags of the delays; with none set the four counts above are all on
    // the fine scale.
    EXPECT_EQ(b[17], 0);
}

// Each setting at its place in the block, and back from it.
TEST(korda53l_general, fields_in_the_block)
{
    // One setting changed on default settings, the byte it lands in, and the bits of that byte to
    // compare. A mask narrower than 0xFF leaves out neighbours that share the byte; a mask of 0xFF
    // also proves that the neighbours kept their defaults.
    struct row {
        char const* what;
        void (*set)(general&);
        unsigned at;
        unsigned char mask, value;
    } const rows[] = {
        {"address 31",
         [](general& g) {
             // p is a copy of the line's parameters, so the change reaches the settings only
             // through set_net_params. The other rows that touch the line do the same.
             auto p = g.net_params();
             p.set_addr(31);
             g.set_net_params(p);
         },
         0, 0xFF, 30},
        {"modbus",
         [](general& g) {
             auto p = g.net_params();
             p.set_type(protocol_type_definition::modbus);
             g.set_net_params(p);
         },
         1, 0x01, 0x01},
        {"baud 115200",
         [](general& g) {
             auto p = g.net_params();
             // Baud code 6 lies in bits 1 to 4: 6 << 1 is 0x0C, inside the mask 0x1E.
             p.set_baud(protocol::params::baud_t(6));
             g.set_net_params(p);
         },
         1, 0x1E, 6 << 1},
        {"odd parity",
         [](general& g) {
             auto p = g.net_params();
             p.set_parity(protocol::params::parity_t(2));
             g.set_net_params(p);
         },
         1, 0x60, 2 << 5},
        {"two stop bits",
         [](general& g) {
             auto p = g.net_params();
             p.set_stopbits(protocol::params::stopbits_t(1));
             g.set_net_params(p);
         },
         1, 0x80, 0x80},
        {"no blocks", [](general& g) { g.set_blocks_enabled(false); }, 2, 0xFF, 0x20},
        {"confirm", [](general& g) { g.set_blocks_confirm_enabled(true); }, 2, 0xFF, 0x23},
        {"shift 6 h", [](general& g) { g.set_shift_len(6); }, 2, 0xFF, 0x01},
        {"shift 12 h", [](general& g) { g.set_shift_len(12); }, 2, 0xFF, 0x41},
        {"shift 7 h", [](general& g) { g.set_shift_len(7); }, 2, 0xFF, 0x61},
        {"time wrap", [](general& g) { g.set_time_wrap(true); }, 2, 0xFF, 0xA1},
        {"backlight 1275 s", [](general& g) { g.set_light_delay(1275); }, 3, 0xFF, 255},
        {"backlight 1277 s", [](general& g) { g.set_light_delay(1277); }, 3, 0xFF, 255},
        {"brightness 7", [](general& g) { g.set_light_level(7); }, 4, 0xFF, 7},
        {"shift start +01:20", [](general& g) { g.set_shift_start(80); }, 48, 0xFF, 80},
        {"recalculation", [](general& g) { g.set_stat_recalc(true); }, 49, 0xFF, 0x01},
        {"ack over the net", [](general& g) { g.set_ack_net(true); }, 49, 0xFF, 0x02},
        {"byte order be",
         [](general& g) {
             // Byte 49 is shared: bit 0 recalculation, bit 1 acknowledgement over the net, bit 3
             // the byte order, and the upper four bits the sync period in steps of 5 min. 75 min
             // is 15 steps, hence 0xF0 in the next row.
             auto p = g.net_params();
             p.set_byteorder(protocol::params::byteorder_t(1));
             g.set_net_params(p);
         },
         49, 0x08, 0x08},
        {"sync 75 min", [](general& g) { g.set_time_sync(75); }, 49, 0xFF, 0xF0},
    };
    for (row const& r : rows) {
        // New settings for each row, so that one row's change cannot show up in the byte of the
        // next.
        general g;
        r.set(g);
        korda53l d = with_general(g);
        bytes const b = written_block(d);
        // The casts to int make a failure print numbers; an unsigned char would be printed as a
        // character.
        EXPECT_EQ(int(b[r.at] & r.mask), int(r.value)) << r.what;
        // A shift length out of the table reads back as the length the document had.
        if (r.at == 2 && r.value == 0x61)
            continue;

        // Read back from those bytes.
        memory_controller ctl(d.raw_mod());
        // The read goes through a second device, because reading the block sets the slave flag of
        // the controller's device; d stays as it was written.
        korda53l back;
        ctl.set_dev(&back);
        std::copy(b.begin(), b.end(), ctl.mem.begin() + 4400);
        general read;
        read.read(ctl);
        // The comparison is made on the packed byte and not on the setting, since packing may
        // round: 1277 s is stored as 255, reads back as 1275 s and packs to 255 again.
        EXPECT_EQ(read.pack({::korda53l::profile, d.mod().ver()})[r.at], b[r.at]) << r.what;
    }

    // A user unit keeps its first 6 characters in the controller; the delays' scale flags.
    general g;
    // The first unit has exactly 6 characters and must survive whole; the second has 7 and loses
    // its last one in the controller, while the document keeps all of it.
    g.set_eu(17, L"м3/час");
    g.set_eu(21, L"кгс/см2");
    kit::delays on;
    // A count of 5 on the coarse scale for the third switch-on delay. The counts start at byte 9,
    // so it goes to byte 11, and its flag is bit 2 of byte 17, which gives 0x04.
    on[2] = kit::basic_delay<kit::delay_traits>(5, true);
    g.set_delays_on(on);
    korda53l d = with_general(g);
    bytes const b = written_block(d);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    std::copy(b.begin(), b.end(), ctl.mem.begin() + 4400);
    general read;
    read.read(ctl);
    EXPECT_EQ(read.eu(17), g.eu(17));
    EXPECT_EQ(g.eu(21).size(), 7u);
    EXPECT_EQ(read.eu(21), g.eu(21).substr(0, 6));
    EXPECT_EQ(b[11], 5);
    EXPECT_EQ(b[17], 0x04);
}

// Byte 50 bit 6: set for a box or a slave controller; a read takes the slave flag from it and keeps
// the port's name; a verify compares it without taking it.
TEST(korda53l_general, slave_bit)
{
    for (auto [box, slave] : {std::pair{false, false}, {false, true}, {true, false}}) {
        korda53l d = mounted(box, slave);
        protocol::params own = d.gen().net_params();
        // The port name has no place in the block. Setting one that differs from the default shows
        // below that a read leaves it alone.
        own.set_portname(L"/dev/ttyS3");
        general g = d.gen();
        g.set_net_params(own);
        d.set_gen(g);
        memory_controller ctl(d.raw_mod());
        ctl.set_dev(&d);
        d.gen().write(ctl);
        // 4450 is byte 50 of the block that starts at 4400.
        EXPECT_EQ((ctl.mem[4450] & 0x40) != 0, box || slave);
        EXPECT_NO_THROW(d.gen().verify(ctl));
        EXPECT_EQ(d.is_slave(), slave);

        // This device starts with the flag off, so a flag found on after the read can have come
        // only from the controller.
        korda53l back = mounted(box, false);
        back.set_gen(g);
        ctl.set_dev(&back);
        general read = back.gen();
        read.read(ctl);
        // One bit serves both cases and a read cannot tell them apart: the box written with its
        // slave flag off comes back with the flag on.
        EXPECT_EQ(back.is_slave(), box || slave);
        EXPECT_EQ(read.net_params().portname(), L"/dev/ttyS3");
    }
    // A master panel whose controller says slave differs.
    korda53l d;
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.gen().write(ctl);
    // Only this bit is changed after the write, so the error can come from nothing else. The flag
    // of d must stay off, as a verification may not alter the document it checks.
    ctl.mem[4450] |= 0x40;
    EXPECT_NE(error_of([&] { d.gen().verify(ctl); }), "no error");
    EXPECT_FALSE(d.is_slave());
}

TEST(korda53l_general, document_keys)
{
    general g;
    g.set_eu(17, L"об/м");
    g.set_time_sync(15);
    g.set_ack_net(true);
    s11n::storage node(nullptr, L"general");
    korda53l d = with_general(g);
    d.gen().save(node);
    std::vector<std::wstring> names;
    // Collects the names in the order they are saved. The five units share the name ext_eu, so a
    // load can tell them apart by position alone, the first being unit 17.
    for (auto const& c : node)
        names.push_back(c.name());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"net_params", L"delays_on", L"delays_off", L"ext_eu", L"ext_eu",
                                                L"ext_eu", L"ext_eu", L"ext_eu", L"shift_start", L"shift_len",
                                                L"time_wrap", L"stat_recalc", L"light_level", L"light_delay", L"blocks",
                                                L"blocks_confirm", L"ack_net", L"time_sync"}));
    general back;
    back.load(node);
    EXPECT_TRUE(back == d.gen());

    // Missing keys keep their settings; two units change only the first two.
    s11n::storage partial(nullptr, L"general");
    partial.put(L"ext_eu", std::wstring_view(L"а"));
    partial.put(L"ext_eu", std::wstring_view(L"б"));
    // Starts from settings that already hold a unit, a period and the acknowledgement, so that a
    // key missing from the partial document would show if it reset them. Unit 17 is replaced and
    // 15 min stays.
    general kept = d.gen();
    kept.load(partial);
    EXPECT_EQ(kept.eu(17), L"а");
    EXPECT_EQ(kept.eu(18), L"б");
    EXPECT_EQ(kept.eu(19), L"");
    EXPECT_EQ(kept.time_sync(), 15u);
    EXPECT_TRUE(kept.is_ack_net());
}

TEST(korda53l_general, range_checks)
{
    // The expected record is given as text. Its second number differs by setting: 1 the address, 2
    // the sync period, 3 the brightness, 4 the backlight time, 5 the shift length.
    struct row {
        void (*set)(general&);
        std::string record;
    } const rows[] = {
        {[](general& g) {
             auto p = g.net_params();
             p.set_addr(32);
             g.set_net_params(p);
         },
         "1 1 Значение сетевого номера должно быть в диапазоне [1 .. 31]"},
        {[](general& g) { g.set_time_sync(80); },
         "1 2 Период синхронизации времени устройств должно быть в диапазоне [0 .. 75]"},
        {[](general& g) { g.set_light_level(16); },
         "1 3 Значение яркости индикатора должно быть в диапазоне [0 .. 15]"},
        {[](general& g) { g.set_light_delay(1280); },
         "1 4 Время отключения подсветки индикатора должно быть в диапазоне [0 .. 1275]"},
        // The block keeps the period and the backlight time in steps of 5.
        {[](general& g) { g.set_time_sync(6); }, "1 2 Синхронизация времени устройств должна быть кратна 5 мин"},
        {[](general& g) { g.set_light_delay(7); }, "1 4 Время отключения подсветки индикатора должно быть кратно 5 с"},
        // The flat settings pack into the family's record, which codes three shift lengths only.
        {[](general& g) { g.set_shift_len(7); },
         "1 5 Продолжительность смены 7 ч не может храниться в контроллере: допустимы 6, 8 и 12 ч"},
    };
    // The records of the general settings among the device's.
    auto ranges = [](korda53l const& d) {
        // Picks out records by their wording, so that records about other parts of the device do
        // not count. The stem "кратн" covers both endings the messages use.
        std::vector<std::string> out;
        for (std::string const& r : records(d))
            if (r.find("в диапазоне") != std::string::npos || r.find("не может храниться") != std::string::npos
                || r.find("кратн") != std::string::npos)
                out.push_back(r);
        return out;
    };
    EXPECT_TRUE(ranges(korda53l()).empty());
    for (row const& r : rows) {
        general g;
        r.set(g);
        // The whole list is compared, so a second range record for the same setting would also
        // fail.
        EXPECT_EQ(ranges(with_general(g)), std::vector<std::string>{r.record});
    }
}

// Every period and backlight time validation lets through is read back as written; the others are
// refused.
TEST(korda53l_general, what_validation_lets_through_reads_back_as_itself)
{
    struct row {
        const char* what;
        // Values on a step, next to one, and at both ends of the range. A value between steps
        // would be lost in the block: 71 min would be stored as 14 steps and read back as 70.
        std::vector<unsigned> values;
        void (*set)(general&, unsigned);
        unsigned (*get)(general const&);
    } const rows[] = {
        {"time sync",
         {0, 1, 4, 5, 6, 9, 10, 11, 15, 70, 71, 74, 75},
         [](general& g, unsigned v) { g.set_time_sync(v); },
         [](general const& g) { return g.time_sync(); }},
        {"backlight",
         {0, 1, 4, 5, 6, 7, 10, 60, 61, 1270, 1271, 1274, 1275},
         [](general& g, unsigned v) { g.set_light_delay(v); },
         [](general const& g) { return g.light_delay(); }},
    };
    for (row const& r : rows)
        for (unsigned value : r.values) {
            general g;
            r.set(g, value);
            korda53l d = with_general(g);
            std::vector<std::string> const all = records(d);
            // True if validation complains about the step of 5. The values here lie within their
            // ranges, so no range record is expected to take part.
            bool const refused = std::any_of(
                all.begin(), all.end(), [](std::string const& rec) { return rec.find("кратн") != std::string::npos; });
            EXPECT_EQ(refused, value % 5 != 0) << r.what << " " << value;
            if (refused)
                continue;
            memory_controller ctl(d.raw_mod());
            ctl.set_dev(&d);
            d.gen().write(ctl);
            general read;
            read.read(ctl);
            // Reached only for values that were not refused: they must come back exactly, without
            // rounding.
            EXPECT_EQ(r.get(read), value) << r.what;
        }
}

TEST(korda53l_general, a_unit_held_after_blanks_reads_as_a_page_keeps_it_and_the_read_tells_the_bytes)
{
    // 17 is the first of the user's own units, the one the first ext_eu key of a document loads
    // into.
    own_units::read_after_blanks<korda53l>(17);
}

} // namespace general_test
} // namespace k53old_test
