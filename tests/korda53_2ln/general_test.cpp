// General settings: the general block in both layouts, button texts, documents and validation.
#include "family53/general.hpp"

#include "common/s11n/storage.hpp"
#include "korda53_2ln/profile.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace general_test {

namespace {

using namespace ::kit::family53;
using ::kit::basic_delay;
using ::kit::delay_traits;
using ::kit::delays;
using ::kit::ipv4;

general_layout layout(firmware_version const& ver)
{
    return {::korda53_2ln::profile, ver};
}

// Settings off their defaults in every field the block carries.
general busy()
{
    general g;
    // The settings are edited in local copies, so nothing reaches g until set_net below; the
    // master parameters likewise go back into n through set_master first.
    network_settings n = g.net();
    protocol::params master = n.master();
    master.set_type(protocol_type_definition::modbus);
    master.set_addr(5);
    master.set_baud(protocol_baud_definition::b19200);
    master.set_parity(protocol_parity_definition::even);
    master.set_stopbits(protocol_stopbits_definition::two);
    // The block keeps a single bit of the byte order, so this value is chosen to show the loss: it
    // is written as be2 and read back as be.
    master.set_byteorder(protocol_byteorder_definition::be2);
    master.set_tcp_host(ipv4(0x0A000102u));
    n.set_master(master);
    protocol::params bus;
    bus.set_type(protocol_type_definition::modbus);
    bus.set_baud(protocol_baud_definition::b57600);
    bus.set_parity(protocol_parity_definition::odd);
    n.set_bus(bus);
    n.set_mode(network_mode_definition::simple);
    n.set_ack(true);
    n.set_time_sync(45);
    n.set_tcp_mask(ipv4(0xFFFF0000u));
    n.set_tcp_gate(ipv4(0xC0A80101u));
    n.set_use_sntp(true);
    n.set_sntp_ip(ipv4(0x01020304u));
    // The zone is held as unsigned, so minus three wraps around to 0xFFFFFFFD; the long block
    // stores its low byte, 0xFD, at offset 127.
    n.set_time_zone(unsigned(-3));
    n.links().set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    g.set_net(n);
    g.set_eu(17, L"кПа");
    delays on;
    // The first argument goes into a byte of its own and the second becomes a bit in byte 17. With
    // true for entries 1 and 3 only, that byte is 0x02 | 0x08 = 0x0A. Entry 2 is left alone and
    // shows up as its default, 10.
    on[0] = basic_delay<delay_traits>(50, false);
    on[1] = basic_delay<delay_traits>(2, true);
    on[3] = basic_delay<delay_traits>(255, true);
    g.set_delays_on(on);
    g.set_shift_start(100);
    g.set_shift_len(12);
    g.set_time_wrap(true);
    g.set_blocks_enabled(false);
    g.set_blocks_confirm_enabled(true);
    g.set_light_delay(600);
    g.set_light_level(7);
    g.set_stat_recalc(true);
    g.set_thick_trends(true);
    g.set_real_measure(true);
    g.set_reg_setup(true);
    g.set_double_msch(true);
    g.set_ack_chan(0x0102);
    // 341 is the lowest channel tested here that gets a nonzero code: byte 126 holds the channel
    // minus 340, so 1.
    g.set_sound_chan(341);
    // Line breaks reach a button text only from a document: set_text keeps what the controller shows.
    s11n::storage doc;
    doc.put(L"enabled", true);
    doc.put(L"mode", tagged_enum<button_mode_definition>(button_mode_definition::dscreen));
    doc.put(L"tumbler", true);
    doc.put(L"text", std::wstring(L"AB\r\nCD"));
    general::button a;
    // Loading keeps the line breaks in the button. They drop out when the text is packed or saved,
    // which is why later checks expect ABCD.
    a.load(doc);
    g.set_butt(0, a);
    general::button b;
    b.set_tumbler(true);
    g.set_butt(1, b);
    general::button c;
    c.set_enabled(true);
    c.set_text(L"Пуск");
    g.set_butt(2, c);
    return g;
}

} // namespace

// Checks fixed offsets, so a field that moves fails even if pack and unpack still agree with each
// other. The unit texts start at 18 and take 6 bytes each. The button texts take 24 bytes each
// from 52 in reverse order: button 2 at 52, button 1 at 76, button 0 at 100. Unused places are
// filled with blanks.
TEST(general_block, bytes_of_both_layouts)
{
    general const g = busy();
    // Bytes both layouts share; the owned bytes 5-8 and bits of 2 and 50 stay 0.
    std::vector<std::pair<unsigned, unsigned>> const common = {
        {0, 4},
        {1, 0x01 | 3 << 1 | 1 << 5 | 0x80},
        {2, 0x02 | 2 << 5 | 0x80},
        {3, 120},
        {4, 7},
        {5, 0},
        {6, 0},
        {7, 0},
        {8, 0},
        {9, 50},
        {10, 2},
        {11, 10},
        {12, 255},
        {13, 3},
        {14, 6},
        {15, 10},
        {16, 20},
        {17, 0x0A},
        {18, 0x9E},
        {19, 0x88},
        {20, 'a'},
        {21, ' '},
        {24, ' '},
        {47, ' '},
        {48, 100},
        {49, 0x01 | 0x02 | 0x04 | 0x08 | 9 << 4},
        {51, 0x01 | 0x08 | 0x10 | 0x40 | 0x80},
        {52, 0x88},
        {55, 0x9E},
        {56, ' '},
        {76, ' '},
        {100, 'A'},
        {103, 'D'},
        {104, ' '},
        {123, ' '},
    };
    struct {
        firmware_version ver;
        unsigned size;
        std::vector<std::pair<unsigned, unsigned>> bytes;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_10, 124, {{50, 0x02 | 0x20 | 0x40 | 0x80}}},
        {::korda53_2ln::firmware::v1_11,
         160,
         {{50, 0x01 | 0x02 | 0x20 | 0x40 | 0x80},
          {124, 2},
          {125, 1},
          {126, 1},
          {127, 0xFD},
          {128, 10},
          {131, 2},
          {132, 255},
          {134, 0},
          {136, 192},
          {139, 1},
          {140, 1},
          {143, 4},
          {144, 2},
          {149, 0x55},
          {150, 0},
          {159, 0}}},
        // Before 1.01 the bus cannot run Modbus.
        {::korda53_2ln::firmware::v1_00, 124, {{50, 0x02 | 0x20 | 0x40}}},
    };
    for (auto const& c : cases) {
        auto const b = g.pack(layout(c.ver));
        // ASSERT rather than EXPECT: a wrong size ends the test here, before the loop below could
        // index past the end of a shorter block.
        ASSERT_EQ(b.size(), c.size);
        for (auto const& list : {common, c.bytes})
            for (auto const& [offset, value] : list)
                EXPECT_EQ(b[offset], value) << c.size << " byte " << offset;
    }
}

TEST(general_block, reads_back_what_it_wrote)
{
    general const g = busy();
    for (auto const& ver : {::korda53_2ln::firmware::v1_10, ::korda53_2ln::firmware::v1_11}) {
        auto const lay = layout(ver);
        auto const bytes = g.pack(lay);
        general back;
        back.unpack(bytes, lay, 0x80 | 5 << 1 | 2 << 5);
        // Bytes are compared, not objects: be2, the line breaks and, in the short block, the
        // long-only fields do not survive the trip, so back would differ from g although the block
        // itself is reproduced exactly.
        EXPECT_EQ(back.pack(lay), bytes) << ver.str();
        network_settings const& n = back.net();
        EXPECT_EQ(n.master().type().value(), protocol_type_definition::modbus);
        EXPECT_EQ(n.master().addr(), 5);
        EXPECT_EQ(n.master().byteorder().value(), protocol_byteorder_definition::be) << "one bit of the order";
        EXPECT_TRUE(n.master().is_tcp_avail());
        EXPECT_EQ(n.bus().type().value(), protocol_type_definition::modbus);
        EXPECT_EQ(n.bus().baud().value(), protocol_baud_definition::b57600);
        EXPECT_EQ(n.bus().parity().value(), protocol_parity_definition::odd);
        EXPECT_EQ(n.bus().stopbits().value(), protocol_stopbits_definition::two);
        EXPECT_EQ(back.butt(0).text(), L"ABCD");
        EXPECT_EQ(back.butt(1).mode().value(), button_mode_definition::custom);
        EXPECT_EQ(back.eu(17), g.eu(17));
        EXPECT_TRUE(back.delays_on() == g.delays_on());
        // The long-only fields must match busy() after 1.11 and hold the defaults of a new object
        // after 1.10.
        bool const wide = ver == ::korda53_2ln::firmware::v1_11;
        EXPECT_EQ(back.ack_chan(), wide ? 0x0102u : 0u);
        EXPECT_EQ(back.sound_chan(), wide ? 341u : 0u);
        EXPECT_EQ(n.time_zone(), wide ? unsigned(-3) : 3u) << "what the short block lacks keeps its value";
        EXPECT_EQ(n.links().mac_addr(), wide ? g.net().links().mac_addr() : s_mac_address());
        EXPECT_EQ(n.master().tcp_host(), wide ? ipv4(0x0A000102u) : protocol::params().tcp_host())
            << "the short block leaves the address to its own record";
    }
}

// Length codes are 0, 1 and 2 for 6, 8 and 12. The light delay is stored in steps of 5, rounded
// down and capped at 255: 1277 gives 255 and reads as 1275, and 4 gives 0. Sound channel 475 gives
// 475 - 340 = 135, while 100 lies below the coded range and is stored as 0, which reads back as no
// channel.
TEST(general_block, edges_of_the_coded_fields)
{
    struct {
        unsigned shift_len, light_delay, sound_chan;
        unsigned code, light_byte, sound_byte;
        unsigned shift_back, light_back, sound_back;
    } const cases[] = {
        {6, 0, 0, 0, 0, 0, 6, 0, 0},
        {8, 1275, 341, 1, 255, 1, 8, 1275, 341},
        {12, 1277, 475, 2, 255, 135, 12, 1275, 475},
        // No length has code 3: the length read stays as it was (the default 8).
        {7, 4, 100, 3, 0, 0, 8, 0, 0},
    };
    auto const lay = layout(::korda53_2ln::firmware::v2_11);
    for (auto const& c : cases) {
        general g;
        g.set_shift_len(c.shift_len);
        g.set_light_delay(c.light_delay);
        g.set_sound_chan(c.sound_chan);
        auto const b = g.pack(lay);
        EXPECT_EQ((b[2] >> 5) & 3u, c.code) << c.shift_len;
        EXPECT_EQ(b[3], c.light_byte) << c.light_delay;
        EXPECT_EQ(b[126], c.sound_byte) << c.sound_chan;
        general back;
        back.unpack(b, lay, 0);
        EXPECT_EQ(back.shift_len(), c.shift_back);
        EXPECT_EQ(back.light_delay(), c.light_back);
        EXPECT_EQ(back.sound_chan(), c.sound_back);
    }
    general g;
    // 124 bytes make a complete block for older firmware, but this layout needs the long one, so
    // unpack must throw instead of reading a part of it.
    EXPECT_THROW(g.unpack(std::vector<std::uint8_t>(124), lay, 0), std::length_error);
}

TEST(general_block, button_texts_as_the_controller_shows_them)
{
    // In these cases a single CR LF vanishes and each further one directly after it becomes four
    // blanks, so three in a row give eight. Bare LF characters are dropped without any blanks,
    // even when doubled.
    struct {
        wchar_t const* text;
        wchar_t const* shown;
    } const cases[] = {
        {L"AB\r\nCD", L"ABCD"}, {L"AB\r\n\r\nCD", L"AB    CD"}, {L"AB\r\n\r\n\r\nCD", L"AB        CD"},
        {L"AB\n\nCD", L"ABCD"}, {L"\r\n\r\n", L"    "},         {L"Пуск", L"Пуск"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(button_text(c.text), c.shown) << c.shown;
}

TEST(general_settings, units_of_measure)
{
    // Index 16 is still a built-in unit that can be read but not set. The indices from 17 to 21
    // can be set, and 22 is rejected both for reading and for writing.
    general g;
    EXPECT_EQ(g.eu(0), L"");
    EXPECT_EQ(g.eu(1), L"°С");
    EXPECT_EQ(g.eu(16), L"м3");
    g.set_eu(21, L"бар");
    EXPECT_EQ(g.eu(21), unit::korstr(L"бар")) << "as the controller keeps it: а and р come back Latin";
    // The strings look alike on screen, but the Latin letters have other character codes, so text
    // typed in Cyrillic does not compare equal to what is kept.
    EXPECT_NE(g.eu(21), L"бар");
    g.set_eu(20, L"  бар ");
    EXPECT_EQ(g.eu(20), g.eu(21)) << "no blank at either end: the saved document reopens without them";
    EXPECT_THROW((void)g.eu(22), std::invalid_argument);
    EXPECT_THROW(g.set_eu(16, L"x"), std::invalid_argument);
    EXPECT_THROW(g.set_eu(22, L"x"), std::invalid_argument);
}

TEST(general_settings, document_round_trip_and_key_order)
{
    general const g = busy();
    s11n::storage node;
    g.save(node);
    std::vector<std::wstring> names;
    // Only the top-level names are collected. Units and buttons repeat one key, so their order in
    // the document is what tells one from another.
    for (auto const& c : node)
        names.push_back(c.name());
    std::vector<std::wstring> const head = {
        L"delays_on",   L"delays_off",  L"ext_eu",         L"ext_eu",       L"ext_eu",      L"ext_eu",
        L"ext_eu",      L"shift_start", L"shift_len",      L"time_wrap",    L"stat_recalc", L"light_level",
        L"light_delay", L"blocks",      L"blocks_confirm", L"thick_trends", L"reg_setup",   L"real_measure",
        L"double_msch", L"button",      L"button",         L"button",       L"ack_chan",    L"sound_chan_",
        L"net_params",  L"bus_params",  L"net_mode",       L"ack_net",      L"time_sync",   L"links",
        L"tcp_mask",    L"tcp_gate",    L"use_sntp",       L"sntp_ip",      L"time_zone",
    };
    // The whole list is compared, so adding, dropping, renaming or moving a key fails here,
    // including the trailing underscore of sound_chan_.
    EXPECT_EQ(names, head);

    general back;
    back.load(node);
    // Equality covers the button text, so the expected object starts as g and has only button 0
    // changed from the text with a line break to ABCD.
    general want = g;
    general::button a = want.butt(0);
    a.set_text(L"ABCD");
    want.set_butt(0, a);
    EXPECT_TRUE(back == want) << "the button text is stored as the controller shows it";
}

TEST(general_settings, buttons_of_older_documents)
{
    // Older documents keep three parallel lists instead of button nodes, and the position in each
    // list is the button index. The second entries, for example, make button 1 disabled, a tumbler
    // and labelled with the second text. The text list is one entry short on purpose.
    s11n::storage node;
    for (bool on : {true, false, true})
        node.put(L"butts_enabled", on);
    for (bool on : {false, true, true})
        node.put(L"butts_switch", on);
    node.put(L"butts_texts", std::wstring(L"Пуск"), true);
    node.put(L"butts_texts", std::wstring(L"Стоп"), true);
    general g;
    g.load(node);
    EXPECT_TRUE(g.butt(0).is_enabled());
    EXPECT_FALSE(g.butt(1).is_enabled());
    EXPECT_TRUE(g.butt(2).is_enabled());
    EXPECT_FALSE(g.butt(0).is_tumbler());
    EXPECT_TRUE(g.butt(2).is_tumbler());
    EXPECT_EQ(g.butt(0).text(), unit::korstr(L"Пуск"));
    EXPECT_EQ(g.butt(1).text(), unit::korstr(L"Стоп"));
    EXPECT_EQ(g.butt(2).text(), L"") << "a missing text is empty";
    EXPECT_EQ(g.butt(0).mode().value(), button_mode_definition::dscreen);

    // The key counts buttons from 1, so butt1_mode sets butt(0). Without the key that button read
    // as dscreen above; loading the extended node into the same object replaces the mode.
    node.put(L"butt1_mode", std::wstring(L"CUSTOM"));
    g.load(node);
    EXPECT_EQ(g.butt(0).mode().value(), button_mode_definition::custom) << "the tag is read ignoring case";
}

} // namespace general_test
