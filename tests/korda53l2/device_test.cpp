// The КОРДА-53.Л device from firmware 3.00: its identity and document, the versions it takes
// beside the older КОРДА-53.Л's, the blocks moving at 3.03, the general block's network bytes, the
// output type in two bits with the shifted block operands, the formula tokens by version and the
// trend groups of eight trends and the scheme records.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/calc_grammar.hpp"
#include "family53/channel.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_list.hpp"
#include "family53/output_modules.hpp"
#include "kit/calc_compare53.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53l2_test {
namespace device_test {

namespace {

// Names come in document order with repeats kept, so a caller can compare the order of the
// sections as well as their presence.
std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name());
    return names;
}

// The controller gets the modification bytes and the device before the write starts. It is given
// the address of d, so d has to stay alive while ctl may still use it. The tests then look at
// ctl.log for the accesses made and at its memory for the bytes.
void write_into(korda53l2& d, memory_controller& ctl)
{
    ctl.mod = d.raw_mod();
    ctl.set_dev(&d);
    d.write(ctl);
}

// The version goes into narrow failure messages, so its wide text is turned into UTF-8 first.
std::string vs(fv v)
{
    return utf16_to_utf8(v.str());
}

} // namespace

TEST(korda53l2_device, identity_and_document)
{
    korda53l2 d;
    EXPECT_EQ(d.class_name(), L"korda53l2");
    EXPECT_EQ(d.descr(), L"КОРДА-53.Л");
    EXPECT_EQ(d.name(), L"КОРДА-53.Л-555-000 0.0.0.0.0-000-00000-000");
    EXPECT_EQ(d.mod().ver().str(), L"4.03");
    EXPECT_EQ(d.raw_mod().at(0), 0x4E);
    EXPECT_EQ(d.raw_mod().at(1), 1);
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    ASSERT_NE(d.imp(), nullptr);
    // This compares addresses: a second device, built while the first is alive, gives the same
    // object, so it is shared between devices and does not belong to one of them.
    EXPECT_EQ(d.imp(), korda53l2().imp());
    EXPECT_EQ(d.imp()->file_descr(), L"Файлы конфигурации КОРДА-53.Л версии ПО 1.XX");

    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> names = child_names(root);
    auto const first = std::find(names.begin(), names.end(), L"modif");
    ASSERT_NE(first, names.end());
    // From modif to the end the sections must match exactly, in this order. Whatever the document
    // holds before modif is not checked here.
    EXPECT_EQ(std::vector<std::wstring>(first, names.end()),
              (std::vector<std::wstring>{L"modif", L"general", L"inputs", L"outputs", L"calcs", L"extern_chans",
                                         L"timers", L"trends", L"net_params", L"cycle", L"ifaces", L"mschs"}));
    // No user buttons in the general settings, no box flag in the modification.
    EXPECT_EQ(root.get_child(L"general").find(L"button"), root.get_child(L"general").end());
    EXPECT_EQ(root.get_child(L"modif").find(L"is_box"), root.get_child(L"modif").end());
    EXPECT_EQ(d.nets().size(), 64u);

    std::string const text = sim::document(rich_config(::korda53l2::firmware::v3_03));
    // The document is loaded into a default device and saved again, and the two texts are
    // compared. A setting that saving leaves out would not show up in this comparison.
    korda53l2 back;
    sim::load_document(back, text);
    EXPECT_EQ(sim::document(back), text);
}

// This module claims 3.00 to 4.03 with the type byte whole; the older КОРДА-53.Л's major 0 is not
// its line. A version below 4.03 is still refused when its minor is above 4.03's.
TEST(korda53l2_device, versions_accepted_and_refused)
{
    // The head is two type bytes, the major version and the minor version plus 65: 70 stands for
    // minor 5, as in 3.05, and 98 for 33, as in 2.33. The claim and the error are separate
    // answers, so 3.05 is claimed by is_same and yet refused on writing.
    struct row {
        bytes head;
        bool claimed;
        std::string error;
    } const rows[] = {
        {{0x4E, 1, 3, 65}, true, ""},
        {{0x4E, 1, 3, 67}, true, ""},
        {{0x4E, 1, 3, 68}, true, ""},
        {{0x4E, 1, 4, 68}, true, ""},
        {{0x4E, 1, 3, 70}, true, "Неподдерживаемая версия контроллера 3.05"},
        {{0x4E, 1, 4, 69}, false, "Неподдерживаемая версия контроллера 4.04"},
        {{0x4E, 1, 5, 65}, false, "Неподдерживаемая версия контроллера 5.00"},
        {{0x4E, 1, 2, 98}, false, "Неподдерживаемая версия контроллера 2.33"},
        {{0x4E, 1, 0, 68}, false, "Неподдерживаемая версия контроллера 0.03"},
        {{0x4E, 0x81, 3, 65}, false, "Несоответствие типа контроллера"},
        {{0x6E, 1, 3, 65}, false, "Несоответствие типа контроллера"},
    };
    korda53l2 const proto;
    for (row const& r : rows) {
        // The label shows the raw bytes, not the version as printed: the head of 3.00 appears as
        // "1 3.65".
        std::string const at = std::to_string(int(r.head[1])) + " " + std::to_string(int(r.head[2])) + "."
                               + std::to_string(int(r.head[3]));
        EXPECT_EQ(proto.is_same(r.head), r.claimed) << at;
        modif w;
        w.set_ver({r.head[0], r.head[1], r.head[2], r.head[3]});
        memory_controller ctl;
        // The modification is written alone, without a device around it, so the error comes from
        // its own check of type and version.
        std::string const e = error_of([&] { w.write(ctl); });
        // The two checks work together. This one tells whether there was an error at all; the next
        // looks for the expected message inside the actual one, so text around it does not matter.
        EXPECT_EQ(e == "no error", r.error.empty()) << at << " " << e;
        EXPECT_NE(e.find(r.error.empty() ? "no error" : r.error), std::string::npos) << at << " " << e;
    }
    // Three bytes lack the minor version, and such a head must not be claimed even though the
    // bytes it has would fit.
    EXPECT_FALSE(proto.is_same({0x4E, 1, 3}));
}

TEST(korda53l2_device, features_by_version)
{
    // The tcp column serves for the links as well, and it is true in all rows; the MAC address is
    // what changes, at 3.02.
    struct row {
        fv v;
        bool tcp, mac;
    } const rows[] = {{::korda53l2::firmware::v3_00, true, false},
                      {::korda53l2::firmware::v3_01, true, false},
                      {::korda53l2::firmware::v3_02, true, true},
                      {{4, 0x44}, true, true}};
    for (row const& r : rows) {
        korda53l2 d = of_version(r.v);
        EXPECT_EQ(d.is_tcp_supported(), r.tcp) << vs(r.v);
        EXPECT_EQ(d.is_links_supported(), r.tcp) << vs(r.v);
        EXPECT_EQ(d.is_mac_supported(), r.mac) << vs(r.v);
        EXPECT_FALSE(d.is_double_msch()) << vs(r.v);
        // The large scheme layout is a setting of the general block and not a matter of version:
        // it is off at first in every version listed and turns on once set.
        general g = d.gen();
        g.set_double_msch(true);
        d.set_gen(g);
        EXPECT_TRUE(d.is_double_msch()) << vs(r.v);
    }
}

// Every block behind the general one lies 36 bytes higher from 3.03; the passwords follow the block.
TEST(korda53l2_device, blocks_by_gate)
{
    // The columns give the address before 3.03 and from it. Most rows differ by 36, the growth of
    // the block at 4400 from 124 to 160 bytes. The links and the modif tail differ by 32, because
    // the 4-byte record at 114372 in front of the links is no longer written: 114372 + 36 =
    // 114408, where the links now start.
    struct row {
        char const* what;
        unsigned before, from;
        unsigned len;
    } const rows[] = {
        {"outputs", 4536, 4572, 2820},     {"analog outputs", 80676, 80712, 16}, {"timers", 80692, 80728, 40},
        {"calcs", 82892, 82928, 5064},     {"trend groups", 87956, 87992, 544},  {"externals", 91748, 91784, 2688},
        {"net params", 94436, 94472, 128}, {"stages", 94564, 94600, 6760},       {"modif", 113892, 113928, 26},
        {"modif tail", 114424, 114456, 2}, {"links", 114376, 114408, 48},
    };
    // The versions stand just before the change, on it and well past it, so a wrong comparison at
    // the boundary itself would show.
    for (auto v : {::korda53l2::firmware::v3_02, ::korda53l2::firmware::v3_03, fv{4, 0x44}}) {
        korda53l2 d = of_version(v);
        modif m = d.mod();
        m.set_int_outs(3, output_module_definition::current8);
        d.set_mod(m);
        memory_controller ctl;
        write_into(d, ctl);
        bool const late = v.is_from(::korda53l2::firmware::v3_03);
        for (row const& r : rows)
            EXPECT_TRUE(wrote_at(ctl.log, late ? r.from : r.before, r.len)) << r.what << " " << vs(v);
        EXPECT_TRUE(wrote_at(ctl.log, 4400, late ? 160 : 124)) << vs(v);
        EXPECT_TRUE(wrote_at(ctl.log, 4406, 1)) << vs(v);
        EXPECT_EQ(wrote_at(ctl.log, 114372, 4), !late) << vs(v);
        // The log is emptied so that the search below sees the password accesses and none from the
        // write.
        ctl.log.clear();
        device::passwords pw;
        d.read_passwords(ctl, pw);
        // The passwords start right behind the general block: 4400 + 124 = 4524 before 3.03 and
        // 4400 + 160 = 4560 from it. The blank after the number keeps a longer address with the
        // same first digits from matching; the length read is not checked.
        bool const at = std::any_of(ctl.log.begin(), ctl.log.end(), [&](std::string const& l) {
            return l.rfind("read " + std::to_string(late ? 4560 : 4524) + " ", 0) == 0;
        });
        EXPECT_TRUE(at) << vs(v);
    }
}

// The own IP address, the links and the MAC address: at 3.02 in their own records, the MAC bytes in
// the first six links; from 3.03 in the 160-byte block, the links without them.
TEST(korda53l2_device, network_bytes_in_both_layouts)
{
    for (auto v : {::korda53l2::firmware::v3_02, ::korda53l2::firmware::v3_03}) {
        korda53l2 d = of_version(v);
        general g = d.gen();
        g.set_ack_chan(49);
        g.set_sound_chan(341);
        network_settings n = g.net();
        protocol::params master = n.master();
        master.set_addr(7);
        master.set_tcp_host(ipv4(0x0A000007u));
        n.set_master(master);
        n.set_tcp_mask(ipv4(0xFFFF0000u));
        n.set_time_zone(-3);
        link_list links = n.links();
        links[0].set_ip(ipv4(0xC0A80105u));
        links[0].set_addr(4);
        links[7].set_addr(9);
        links.set_mac_addr(s_mac_address({2, 0x53, 0, 0x11, 0x22, 9}));
        n.set_links(links);
        g.set_net(n);
        d.set_gen(g);
        memory_controller ctl;
        write_into(d, ctl);
        bool const late = v.is_from(::korda53l2::firmware::v3_03);
        // The same 160 bytes are taken in both layouts, but before 3.03 the general block ends
        // after 124 and the rest belongs to what follows it. Bytes from 124 on are therefore
        // looked at in the late branch alone.
        bytes const block = test_doubles::mem(ctl, 4400, 160);
        bytes const link = test_doubles::mem(ctl, late ? 114408 : 114376, 48);
        // With the master address set to 7 the byte expected here is 6, while the link's address 4
        // below is expected unchanged.
        EXPECT_EQ(block[0], 6) << vs(v);
        // A link takes six bytes: four of IP address, one of address and a last one. Before 3.03
        // that last byte holds a byte of the MAC address, here its first, 2.
        EXPECT_EQ(bytes(link.begin(), link.begin() + 6), (bytes{192, 168, 1, 5, 4, std::uint8_t(late ? 0 : 2)}))
            << vs(v);
        // The sixth link's last byte is at 5 * 6 + 5 = 35 and holds the sixth MAC byte, 9, in the
        // older layout. The next check reads the address of the eighth link, which lies beyond the
        // MAC bytes.
        EXPECT_EQ(link[5 * 6 + 5], late ? 0 : 9) << vs(v);
        EXPECT_EQ(link[7 * 6 + 4], 9) << vs(v);
        if (late) {
            EXPECT_EQ(bytes(block.begin() + 124, block.begin() + 127), (bytes{49, 0, 1}));
            // The acknowledgement channel is byte 124 alone, whatever the controller keeps in 125.
            ctl.mem[4400 + 125] = 0x5A;
            // Addresses are stored with the highest byte first: 0x0A000007 gives 10, 0, 0, 7, and
            // the mask follows it directly.
            EXPECT_EQ(bytes(block.begin() + 128, block.begin() + 136), (bytes{10, 0, 0, 7, 255, 255, 0, 0}));
            EXPECT_EQ(bytes(block.begin() + 144, block.begin() + 150), (bytes{2, 0x53, 0, 0x11, 0x22, 9}));
        } else {
            EXPECT_EQ(test_doubles::mem(ctl, 114372, 4), (bytes{10, 0, 0, 7}));
            EXPECT_TRUE(std::all_of(block.begin() + 52, block.begin() + 124, [](auto b) { return b == 0; }));
        }
        // The reader must have the writer's version, since the version decides where the bytes are
        // looked for.
        korda53l2 back = of_version(v);
        back.gen().net();
        back.read(ctl);
        EXPECT_EQ(back.net().master().tcp_host(), ipv4(0x0A000007u)) << vs(v);
        EXPECT_TRUE(back.net().links().mac_addr() == s_mac_address({2, 0x53, 0, 0x11, 0x22, 9})) << vs(v);
        // Before 3.03 the two channels have no place in the controller, so they come back as 0
        // there although they were set.
        EXPECT_EQ(back.gen().sound_chan(), late ? 341u : 0u) << vs(v);
        EXPECT_EQ(back.gen().ack_chan(), late ? 49u : 0u) << vs(v);
    }
}

// The output type in bits 0-1 of byte 9, block operands stored 9 lower.
TEST(korda53l2_device, output_type_bits_and_operands)
{
    struct row {
        out_type_definition::value_type type;
        unsigned code;
    } const rows[] = {{out_type_definition::signal, 0},
                      {out_type_definition::discrete, 1},
                      {out_type_definition::block, 2},
                      {out_type_definition::start, 3}};
    // This keeps the rows complete: a fifth output type would fail here until the table covers it.
    auto const [first, last] = out_type_definition::all();
    EXPECT_EQ(last - first, 4);
    for (row const& r : rows) {
        korda53l2 d = of_version(::korda53l2::firmware::v3_03);
        output& o = d.outs()[0][1];
        o.set_enabled(true);
        o.set_type(r.type);
        o.set_algo(true, 0);
        out_algo a;
        // The formula is given the size the output already has, so the elements that are not set
        // below are present with their defaults.
        a.resize(o.alg(0).size());
        a[0].args[0].value = 476; // timer 1
        a[0].args[1].value = 495; // block 1
        a[1].args[0].value = 594; // the result block
        o.set_alg(a, 0);
        memory_controller ctl;
        write_into(d, ctl);
        // An output record is 564 bytes long, so the second output starts 564 after the block's
        // address at 3.03.
        bytes const rec = test_doubles::mem(ctl, 4572 + 564, 564);
        // The mask is wider than the two type bits, so bits 2 and 3 are checked to be zero as
        // well.
        EXPECT_EQ(rec[9] & 0x0F, r.code) << r.code;
        // An operand is twelve bits: a low byte and the low half of the next, whose upper half is
        // left out here. Timer operand 476 is stored as it is, but block operand 495 becomes 486,
        // or 0x1E6, that is 0xE6 and then 1. The next element starts five bytes further on.
        EXPECT_EQ(rec[17] | (rec[18] & 0x0F) << 8, 476);
        EXPECT_EQ(rec[19] | (rec[20] & 0x0F) << 8, 486);
        EXPECT_EQ(rec[22] | (rec[23] & 0x0F) << 8, 585);
        korda53l2 back = of_version(::korda53l2::firmware::v3_03);
        back.read(ctl);
        // Reading must add the 9 back, or the formula would name a different operand after a round
        // trip.
        EXPECT_EQ(back.outs()[0][1].alg(0)[0].args[1].value, 495u);
        EXPECT_EQ(back.outs()[0][1].alg(0)[1].args[0].value, 594u);
        EXPECT_TRUE(back.outs() == d.outs());
    }
    // Channels count one lower than operands: operand 495 above is channel 494, and the result
    // block 594 is channel 593.
    EXPECT_EQ(channel(494).global_name(), L"Алг 1");
    EXPECT_EQ(channel(593).global_name(), L"Алг РЕЗ");
}

// Before 3.01 the short table, from 3.01 COS and LOG, from 3.03 IF in LOG's place.
TEST(korda53l2_device, formula_tokens_by_version)
{
    // A code of -1 marks a formula that is not packed, because its version does not know the
    // function.
    struct row {
        fv version;
        std::wstring text;
        bool erroneous;
        int code_at_0;
    } const rows[] = {
        {::korda53l2::firmware::v3_00, L"ovr(i1.1;5)", false, 1},
        {::korda53l2::firmware::v3_00, L"cos(p1)", true, -1},
        {::korda53l2::firmware::v3_01, L"cos(p1)", false, 14},
        {::korda53l2::firmware::v3_02, L"log(p1)", false, 16},
        {::korda53l2::firmware::v3_03, L"log(p1)", true, -1},
        {::korda53l2::firmware::v3_02, L"if(p1;1;2)", true, -1},
        {::korda53l2::firmware::v3_03, L"if(p1;1;2)", false, 16},
        {{4, 0x44}, L"if(p1;1;2)", false, 16},
        {::korda53l2::firmware::v3_03, L"ovr(i1.1;5)", false, 1},
    };
    for (row const& r : rows) {
        calc_formula f(r.text);
        unsigned memory = 0;
        auto const status = f.status(l2(r.version), memory);
        // Any status other than invalid counts as accepted here.
        EXPECT_EQ(status == formula_status_definition::invalid, r.erroneous) << utf16_to_utf8(r.text) << vs(r.version);
        if (r.code_at_0 >= 0) {
            // Code 16 means LOG at 3.02 and IF at 3.03, so packed bytes can be understood only
            // together with the version they were packed for.
            EXPECT_EQ(int(f.pack(l2(r.version)).at(0)), r.code_at_0) << utf16_to_utf8(r.text) << vs(r.version);
        }
    }
    // The table has 36 tokens at 3.00 and 50 from 3.01. It is still 50 at 3.03, as IF takes a
    // place and does not add one.
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53l2::firmware::v3_00))).size(), 36u);
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53l2::firmware::v3_01))).size(), 50u);
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53l2::firmware::v3_03))).size(), 50u);
}

// A trend group of 34 bytes: its text, shift, scale and period, and eight trends.
TEST(korda53l2_device, trend_group_record)
{
    for (auto v : {::korda53l2::firmware::v3_02, ::korda53l2::firmware::v3_03}) {
        korda53l2 d = of_version(v);
        iface_groups& g = d.ifaces();
        g.trend_screens.resize(2);
        g.trend_screens[1].set_pos(L"Котел");
        g.trend_screens[1].set_offset(35);
        g.trend_screens[1].set_scale(60);
        // The first and the last of the eight places are filled, so both ends of the list are
        // checked in the record.
        g.trend_screens[1][0] = 3;
        g.trend_screens[1][7] = 48;
        memory_controller ctl;
        write_into(d, ctl);
        bool const late = v.is_from(::korda53l2::firmware::v3_03);
        EXPECT_EQ(test_doubles::mem(ctl, 4406, 1), bytes{2}) << vs(v);
        // The second group is read, 34 bytes past the first, so a wrong record length would show.
        // The whole block of 544 bytes has room for 16 such groups.
        bytes const r = test_doubles::mem(ctl, (late ? 87992 : 87956) + 34, 34);
        // The shift 35 is expected as 7 in the low five bits, and the scale 60 as 4 in the low
        // four of the next byte. The upper bits of both are not checked here.
        EXPECT_EQ(r[19] & 0x1F, 7) << vs(v);
        EXPECT_EQ(r[20] & 0x0F, 4) << vs(v);
        EXPECT_EQ(r[21], 0) << vs(v);
        EXPECT_EQ(r[22], 3) << vs(v);
        // The trends take bytes 22 to 29, one each, and bytes 30 to 33 stay zero.
        EXPECT_EQ(r[29], 48) << vs(v);
        EXPECT_TRUE(std::all_of(r.begin() + 30, r.end(), [](auto b) { return b == 0; })) << vs(v);
        korda53l2 back = of_version(v);
        back.read(ctl);
        EXPECT_TRUE(back.ifaces() == d.ifaces()) << vs(v);
    }
}

// The scheme block at 101324 before 3.03 and at 101360 from it: 1571-byte records of a name, a
// colour and 50 slots of 31 bytes; a valve turned right stored with its sides exchanged, a text cut
// to 14 characters and a zero; in the large layout elements 50 to 99 four records further on.
TEST(korda53l2_device, scheme_records)
{
    using K = msch_element_definition;
    auto element = [](K::value_type kind, unsigned chan, int left, unsigned width, unsigned height) {
        msch::element e;
        e.set_type(kind);
        e.set_chan(chan);
        e.set_left(left);
        e.set_top(40);
        e.set_width(width);
        e.set_height(height);
        return e;
    };
    // The last column is the number of records written for two schemes. In the large layout the
    // second half of scheme 1 goes into record 1 + 4 = 5, so six records are needed.
    struct row {
        fv v;
        bool large;
        unsigned addr, records;
    } const rows[] = {
        {::korda53l2::firmware::v3_02, false, 101324, 2},
        {::korda53l2::firmware::v3_03, false, 101360, 2},
        {{4, 0x44}, false, 101360, 2},
        {::korda53l2::firmware::v3_00, true, 101324, 6},
    };
    for (row const& r : rows) {
        korda53l2 d = of_version(r.v);
        general g = d.gen();
        g.set_double_msch(r.large);
        d.set_gen(g);
        d.mschs().resize(2);
        msch& s = d.mschs()[1];
        s.set_pos(L"K2");
        s.set_color(0x00ACACAC);
        msch::element value = element(K::value, 0x123, 10, 30, 20);
        value.set_digits(5);
        value.set_font(2);
        s.push_back(value);
        msch::element valve = element(K::icon, 340, 100, 30, 20);
        valve.set_icon(msch_icon_definition::valve);
        valve.set_dir(msch_dir_definition::right);
        s.push_back(valve);
        msch::element banner = element(K::banner, 1, 200, 90, 20);
        banner.set_text(L"12345678901234567890");
        banner.set_transparent(false);
        banner.set_back(0x000000FF);
        s.push_back(banner);
        // The bars fill the scheme from element 3 to element 55. Each takes its left edge from its
        // own index, so element 50 has 350 and element 55 has 355, which lets the far record be
        // recognised below.
        if (r.large)
            while (s.size() < 56)
                s.push_back(element(K::bar, 188, 300 + int(s.size()), 20, 90));
        memory_controller ctl;
        write_into(d, ctl);
        std::string const at = vs(r.v);
        EXPECT_EQ(test_doubles::mem(ctl, 4405, 1), bytes{2}) << at;
        EXPECT_TRUE(wrote_at(ctl.log, r.addr, 1571 * r.records)) << at;
        // The record of scheme 1 is read, one record past the start; scheme 0 is left empty and
        // must come back empty.
        bytes const rec = test_doubles::mem(ctl, r.addr + 1571, 1571);
        EXPECT_EQ(bytes(rec.begin(), rec.begin() + 3), (bytes{'K', '2', ' '})) << at;
        // The colour is packed into 16 bits as five, six and five, low byte first. 0xAC gives 21
        // in five bits and 43 in six, which together make 0xAD75.
        EXPECT_EQ(bytes(rec.begin() + 19, rec.begin() + 21), (bytes{0x75, 0xAD})) << at;
        // The first bytes of slot i, 31 when n is not given.
        auto slot = [&](unsigned i, unsigned n = 31) {
            return bytes(rec.begin() + 21 + 31 * i, rec.begin() + 21 + 31 * i + n);
        };
        // Channel, type, font 2 stored as 3 beside the transparent bit, left, top, digits + 1, height.
        EXPECT_EQ(slot(0, 12), (bytes{0x23, 1, 1, 0x83, 10, 0, 40, 0, 6, 0, 20, 0})) << at;
        // The valve's icon and direction, its sides exchanged.
        EXPECT_EQ(slot(1, 12), (bytes{0x54, 1, 2, 0xA4, 100, 0, 40, 0, 20, 0, 30, 0})) << at;
        bytes const text = slot(2);
        EXPECT_EQ(text[3] & 0x80, 0) << at;
        // The colour 0xFF has just its lowest byte set, and that byte goes to the low five bits:
        // 0xFF shifted right by 3 is 0x1F.
        EXPECT_EQ(bytes(text.begin() + 14, text.begin() + 16), (bytes{0x1F, 0})) << at;
        EXPECT_EQ(std::string(text.begin() + 16, text.begin() + 30), "12345678901234") << at;
        EXPECT_EQ(text[30], 0) << at;
        if (!r.large) {
            EXPECT_TRUE(std::all_of(rec.begin() + 21 + 31 * 3, rec.end(), [](auto b) { return b == 0; })) << at;
        } else {
            // The 21 bytes of name and colour are skipped in the far record too. Seven slots are
            // taken: six hold elements 50 to 55, and the seventh must show type 0, an unused slot.
            bytes const far = test_doubles::mem(ctl, r.addr + 1571 * 5 + 21, 31 * 7);
            EXPECT_EQ(far[2], 4) << at;
            EXPECT_EQ(far[4] | far[5] << 8, 350) << at;
            EXPECT_EQ(far[31 * 5 + 4] | far[31 * 5 + 5] << 8, 355) << at;
            EXPECT_EQ(far[31 * 6 + 2], 0) << at;
        }
        korda53l2 back = of_version(r.v);
        back.read(ctl);
        ASSERT_EQ(back.mschs().size(), 2u) << at;
        EXPECT_EQ(back.mschs()[1].size(), s.size()) << at;
        // The sides exchanged in the stored slot must be exchanged again on reading, so the valve
        // has its own width and height back.
        EXPECT_EQ(back.mschs()[1][1].width(), 30u) << at;
        EXPECT_EQ(back.mschs()[1][1].height(), 20u) << at;
        EXPECT_EQ(back.mschs()[1][2].text(), L"12345678901234") << at;
        EXPECT_EQ(back.mschs()[1][0].digits(), 5u) << at;
        EXPECT_EQ(back.mschs()[0].size(), 0u) << at;
    }
}

// A trend window's slot holds its first pen in bytes 0-1, where the other kinds hold their channel:
// a read takes them as the pen and leaves the element's own channel, of no use to a trend, as it is.
TEST(korda53l2_device, a_trend_windows_first_pen_is_not_read_as_its_channel)
{
    korda53l2 const d = of_version(::korda53l2::firmware::v4_03);
    msch::element trend;
    trend.set_type(msch_element_definition::trend);
    trend.set_width(280);
    trend.set_height(80);
    trend.tr().chans = {2, 189, 0, 0};
    bytes slot(msch::element::SLOT_SIZE, 0);
    trend.pack(slot.data(), unsigned(slot.size()), d);
    // The slot's first two bytes must not be zero, otherwise the case with channel 0 below would
    // pass even if they were read as the channel.
    EXPECT_NE(slot[0] | slot[1] << 8, 0);
    // Channel 0 would show a read that fills the channel in, and 5 also one that clears it. The
    // element is given no type beforehand, so unpack has to learn from the slot that it is a
    // trend.
    for (unsigned own : {0u, 5u}) {
        msch::element back;
        back.set_chan(own);
        back.unpack(slot.data(), unsigned(slot.size()), d);
        EXPECT_EQ(back.chan(), own);
        EXPECT_EQ(back.tr().chans[0], 2u);
        EXPECT_EQ(back.tr().chans[1], 189u);
    }
}

// A formula edit of one function word is a change; case and blanks are not.
TEST(korda53l2_device, formula_function_words_are_compared)
{
    // The cases are in the shared check, which takes the device type as its sole argument.
    calc_compare53::expect_function_words_compared<korda53l2>();
}

} // namespace device_test
} // namespace k53l2_test
