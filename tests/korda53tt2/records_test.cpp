// The records of КОРДА-53.ТТ: the addresses of a whole write by firmware gate, the group records
// of 8 trends and 4 bars, the single-form Modbus record and the general block without buttons.
#include "helpers.hpp"
#include "kit/bus_protocol.hpp"

#include "common/text.hpp"
#include "family53/modbus_chan.hpp"
#include "model/modbus_chan.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53tt2_test {
namespace records_test {

namespace {

// The log of a whole write of the configuration into a controller of its modification.
std::vector<std::string> write_log(korda53tt2 const& d)
{
    memory_controller ctl;
    ctl.mod = d.raw_mod();
    d.write(ctl);
    return ctl.log;
}

} // namespace

TEST(korda53tt2_records, addresses_of_a_whole_write_by_gate)
{
    struct row {
        firmware_version ver;
        unsigned general, tcp, trend_groups, bar_groups, analog_groups, calcs, stages, mschs, odd_reg, even_reg;
    } const rows[] = {
        {::korda53tt2::firmware::v3_00, 124, 40648, 16496, 17312, 18368, 9992, 20288, 28080, 27360, 27632},
        {::korda53tt2::firmware::v3_01, 124, 40648, 16496, 17312, 18368, 9992, 20288, 28080, 27360, 27632},
        {::korda53tt2::firmware::v3_02, 124, 40744, 16496, 17312, 18368, 9992, 20288, 28176, 27360, 27680},
        {::korda53tt2::firmware::v3_05, 124, 40744, 16496, 17312, 18368, 9992, 20288, 28176, 27360, 27680},
        {::korda53tt2::firmware::v3_06, 160, 0, 16532, 17348, 18404, 10028, 20324, 28212, 27396, 27716},
        {::korda53tt2::firmware::v4_06, 160, 0, 16532, 17348, 18404, 10028, 20324, 28212, 27396, 27716},
    };
    for (row const& r : rows) {
        std::string const v = utf16_to_utf8(r.ver.str());
        auto const log = write_log(rich_config(r.ver));
        EXPECT_TRUE(wrote_at(log, 1952, r.general)) << v;
        EXPECT_EQ(wrote_at(log, 40648, 4), r.tcp == 40648) << v;
        EXPECT_EQ(wrote_at(log, 40744, 4), r.tcp == 40744) << v;
        for (unsigned count_at : {1957u, 1959u, 1960u})
            EXPECT_TRUE(wrote_at(log, count_at, 1)) << v << " " << count_at;
        EXPECT_TRUE(wrote_at(log, r.trend_groups, 16 * 34)) << v;
        EXPECT_TRUE(wrote_at(log, r.bar_groups, 16 * 44)) << v;
        EXPECT_TRUE(wrote_at(log, r.analog_groups, 8 * 120)) << v;
        EXPECT_TRUE(wrote_at(log, r.calcs, 24 * 271)) << v;
        EXPECT_TRUE(wrote_at(log, r.stages, 13 * 544)) << v;
        EXPECT_TRUE(wrote_at(log, 1958, 1)) << v; // the scheme count
        EXPECT_TRUE(wrote_at(log, r.mschs)) << v;
        EXPECT_TRUE(wrote_at(log, r.odd_reg)) << v;
        EXPECT_TRUE(wrote_at(log, r.even_reg)) << v;
    }
}

// Below 3.00 (an imported document) the bar-graph count moves to 1958 and no scheme is written.
TEST(korda53tt2_records, below_3_00_no_schemes_and_the_old_bar_count)
{
    korda53tt2 d = of_version(fv::v1_0);
    d.ifaces().bar_screens.resize(3);
    memory_controller ctl;
    ctl.set_dev(&d);
    d.ifaces().write(ctl);
    EXPECT_TRUE(wrote_at(ctl.log, 1958, 1));
    EXPECT_FALSE(wrote_at(ctl.log, 1957));
    EXPECT_EQ(ctl.mem[1958], 3);
    ctl.log.clear();
    d.gen().write(ctl);
    d.cycle().write(ctl);
    EXPECT_FALSE(wrote_at(ctl.log, 1958));
    EXPECT_FALSE(wrote_at(ctl.log, 40648));
    EXPECT_TRUE(wrote_at(ctl.log, 20288, 13 * 544));
}

TEST(korda53tt2_records, trend_group_of_8)
{
    trend_group g;
    g.set_pos(L"Котёл");
    g.set_offset(15);
    g.set_scale(70);
    for (unsigned i = 0; i < 8; ++i)
        g[i] = i + 1;
    EXPECT_EQ(g.size(), 8u);
    bytes rec(trend_group::RECORD_SIZE, 0xEE);
    g.pack(rec.data(), unsigned(rec.size()));
    EXPECT_EQ(rec[19], 3);
    EXPECT_EQ(rec[20] & 0x0F, 3);
    EXPECT_EQ(rec[21], 0);
    EXPECT_EQ(bytes(rec.begin() + 22, rec.begin() + 30), (bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(bytes(rec.begin() + 30, rec.end()), bytes(4, 0));
    // Slots 9-12 of a record and the full flag are not this layout's.
    rec[21] = 1;
    rec[30] = 9;
    trend_group back;
    back.unpack(rec.data(), unsigned(rec.size()));
    EXPECT_TRUE(back == g);
    EXPECT_EQ(back.size(), 8u);

    // A document's 12 trends and "is12": the first 8 load, 8 are saved, no "is12".
    s11n::storage node(nullptr, L"group");
    node.put(L"name", std::wstring(L"Г"));
    node.put(L"is12", true);
    for (unsigned i = 1; i <= 12; ++i)
        node.put(L"trend", i);
    trend_group loaded;
    loaded.load(node);
    EXPECT_FALSE(loaded.is_full());
    EXPECT_EQ(loaded[7], 8u);
    EXPECT_EQ(loaded[8], 0u);
    s11n::storage saved(nullptr, L"group");
    loaded.save(saved);
    unsigned trends = 0;
    std::vector<std::wstring> names;
    for (auto const& c : saved) {
        trends += c.name() == L"trend";
        if (names.empty() || names.back() != c.name())
            names.push_back(c.name());
    }
    EXPECT_EQ(trends, 8u);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"name", L"offset", L"scale", L"period", L"trend"}));
}

TEST(korda53tt2_records, bar_group_of_4)
{
    struct row {
        unsigned value, stored;
    } const rows[] = {{154, 104}, {162, 112}, {103, 103}, {1, 1}};
    bar_group g;
    g.set_pos(L"Бар");
    for (unsigned i = 0; i < 4; ++i)
        g[i] = rows[i].value;
    EXPECT_EQ(g.size(), 4u);
    bytes rec(bar_group::RECORD_SIZE, 0xEE);
    g.pack(rec.data(), unsigned(rec.size()));
    EXPECT_EQ(rec[19], 0);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(rec[20 + 2 * i] | rec[21 + 2 * i] << 8, int(rows[i].stored)) << rows[i].value;
    EXPECT_EQ(bytes(rec.begin() + 28, rec.end()), bytes(16, 0));
    bar_group back;
    back.unpack(rec.data(), unsigned(rec.size()));
    EXPECT_TRUE(back == g);

    s11n::storage node(nullptr, L"group");
    node.put(L"name", std::wstring(L"Б"));
    node.put(L"orient", std::wstring(L"horz12"));
    for (unsigned i = 1; i <= 12; ++i)
        node.put(L"bar", i);
    bar_group loaded;
    loaded.load(node);
    EXPECT_EQ(loaded[3], 4u);
    EXPECT_EQ(loaded[4], 0u);
    s11n::storage saved(nullptr, L"group");
    loaded.save(saved);
    unsigned bars = 0;
    for (auto const& c : saved) {
        bars += c.name() == L"bar";
        EXPECT_NE(c.name(), L"orient");
    }
    EXPECT_EQ(bars, 4u);
}

// A regulator in any of the 4 places is checked as a channel, with no orientation or cascade rule.
TEST(korda53tt2_records, bar_group_validation_without_orientation)
{
    korda53tt2 d = of_version(::korda53tt2::firmware::v4_06);
    d.regs()[0].set_enabled(true);
    d.regs()[0].set_casc(true);
    d.ifaces().bar_screens.resize(1);
    bar_group& g = d.ifaces().bar_screens[0];
    g[3] = 155;
    g[0] = 157;
    unit::validator v(d);
    g.validate(v);
    std::vector<std::wstring> texts;
    for (auto const& r : v)
        texts.push_back(r.descr());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Регулятор 2 отключен"}));
}

// A document below 3.00 (an imported one) has no schemes: forced display on them is refused with
// the version read as this controller shows it.
TEST(korda53tt2_records, forced_display_on_schemes_below_3_00)
{
    for (firmware_version v : {fv::v1_0, ::korda53tt2::firmware::v3_00}) {
        korda53tt2 d = of_version(v);
        d.mschs().resize(1);
        output& o = d.outs()[0][0];
        o.set_enabled(true);
        o.set_type(out_type_definition::signal);
        o.set_alarm_type(display_type_definition::mnemos);
        unit::validator val(d);
        o.validate(val);
        std::vector<std::wstring> texts;
        for (auto const& r : val)
            texts.push_back(r.descr());
        bool const refused = std::ranges::find(texts,
                                               L"Принудительная индикация на Мнемосхемы не поддерживается в "
                                               L"версии ПО "
                                                   + tt2(v).str())
                             != texts.end();
        EXPECT_EQ(refused, v == fv::v1_0) << utf16_to_utf8(tt2(v).str());
        EXPECT_TRUE(std::ranges::none_of(texts, [](std::wstring const& t) { return t.starts_with(L"Недопустимый"); }));
    }
}

// The Modbus records of the two external modules when the bus runs Modbus from 3.00: 4 bytes each
// at b + 1 + (8 slot - 32) 4, b moving at 3.02 and 3.06.
TEST(korda53tt2_records, modbus_records_of_external_modules_by_gate)
{
    struct row {
        firmware_version ver;
        unsigned b;
    } const rows[] = {{::korda53tt2::firmware::v3_00, 28012},
                      {::korda53tt2::firmware::v3_01, 28012},
                      {::korda53tt2::firmware::v3_02, 28108},
                      {::korda53tt2::firmware::v3_05, 28108},
                      {::korda53tt2::firmware::v3_06, 28144}};
    for (row const& r : rows) {
        korda53tt2 d = of_version(r.ver);
        modif m = d.mod();
        m.set_ext_inps(0, ext_input_module_definition::d1);
        m.set_ext_inps(1, ext_input_module_definition::d1);
        d.set_mod(m);
        set_bus_protocol(d, protocol_type_definition::modbus);
        ASSERT_TRUE(d.mod().is_ext_modbus()) << utf16_to_utf8(r.ver.str());
        d.inps()[5][2].modbus()->set_addr(0x4321);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.inps().write(ctl);
        EXPECT_TRUE(wrote_at(ctl.log, r.b + 1, 8 * 4)) << utf16_to_utf8(r.ver.str());
        EXPECT_TRUE(wrote_at(ctl.log, r.b + 1 + 32, 8 * 4)) << utf16_to_utf8(r.ver.str());
        EXPECT_EQ(ctl.mem[r.b + 1 + 32 + 2 * 4 + 2], 0x21) << utf16_to_utf8(r.ver.str());
        korda53tt2 back = d;
        back.inps()[5][2].modbus()->set_addr(0);
        back.inps().read(ctl);
        EXPECT_EQ(back.inps()[5][2].modbus()->addr(), 0x4321) << utf16_to_utf8(r.ver.str());
    }
}

TEST(korda53tt2_records, modbus_record_of_one_form)
{
    struct row {
        modbus_chan::net_type_t net;
        unsigned link_or_addr;
        bool dsc;
        bytes want;
    } const rows[] = {
        {modbus_chan::ethernet, 3, false, {3, 0x80 | 0x08 | 1, 0x34, 0x12}},
        {modbus_chan::rs485, 7, true, {6, 0x08 | 1, 0x34, 0x12}},
    };
    for (auto v : {::korda53tt2::firmware::v3_00, ::korda53tt2::firmware::v4_06}) {
        korda53tt2 d = of_version(v);
        for (row const& r : rows) {
            modbus_chan c(r.dsc);
            c.set_net_type(r.net);
            if (r.net == modbus_chan::ethernet)
                c.set_net_link(std::uint8_t(r.link_or_addr));
            else
                c.set_net_addr(std::uint8_t(r.link_or_addr));
            c.set_addr_space(tagged_enum<::kit::modbus_addr_space_definition>(r.dsc ? 1u : 3u));
            c.set_byteorder(tagged_enum<protocol_byteorder_definition>(1u));
            c.set_addr(0x1234);
            bytes rec(4, 0);
            c.pack(rec.data(), 4, v.is_from(d.profile().gates.modbus_entry));
            EXPECT_EQ(rec, r.want) << utf16_to_utf8(v.str());
            modbus_chan back(r.dsc);
            back.unpack(rec.data(), 4, v.is_from(d.profile().gates.modbus_entry));
            EXPECT_TRUE(back == c) << utf16_to_utf8(v.str());
        }
    }
}

TEST(korda53tt2_records, general_block_without_buttons)
{
    for (auto v : {::korda53tt2::firmware::v3_01, ::korda53tt2::firmware::v3_06}) {
        korda53tt2 d = rich_config(v);
        general g = d.gen();
        g.set_light_delay(300);
        general_layout const lay{d.profile(), tt2(v)};
        auto const b = g.pack(lay);
        EXPECT_EQ(b.size(), v.is_from(::korda53tt2::firmware::v3_06) ? 160u : 124u);
        EXPECT_EQ(b[3], 60);
        EXPECT_EQ(b[4], 9);
        EXPECT_EQ(b[2], 0x80);
        EXPECT_EQ(b[50] & 0x20, 0x20);
        EXPECT_TRUE(std::all_of(b.begin() + 51, b.begin() + 124, [](auto x) { return x == 0; }));
        auto read = b;
        read[3] = 7;
        read[51] = 0xFF;
        general back;
        back.unpack(read, lay, 0);
        EXPECT_EQ(back.light_delay(), 35u);
    }

    // Buttons, shift and blocks of other layouts load and are dropped on saving.
    s11n::storage node(nullptr, L"general");
    node.put(L"shift_start", 12);
    node.put(L"blocks", true);
    node.put(L"butts_enabled", true);
    node.put_child(L"button").put(L"enabled", true);
    node.put(L"light_level", 3);
    general loaded;
    loaded.load(node);
    EXPECT_EQ(loaded.light_level(), 3u);
    s11n::storage saved(nullptr, L"general");
    loaded.save(saved);
    for (auto const& c : saved)
        for (wchar_t const* dropped : {L"button", L"butts_enabled", L"butt1_mode", L"shift_start", L"blocks"})
            EXPECT_NE(c.name(), dropped);
}

// This controller's forced-display codes in the output and input records: bar graphs 1, schemes 2,
// trends 3, signalling 4; each reads back as itself.
TEST(korda53tt2_records, forced_display_codes)
{
    using D = display_type_definition;
    unsigned const codes[] = {0, 2, 3, 1, 4}; // by type: none, schemes, trends, bar graphs, signalling
    korda53tt2 d = of_version(::korda53tt2::firmware::v3_01);
    for (unsigned t = 0; t < 5; ++t) {
        output o;
        o.set_alarm_type(D::value_type(t));
        bytes rec(output::RECORD_SIZE, 0);
        o.pack(rec.data(), rec.size(), d);
        EXPECT_EQ(rec[15] & 0x07, codes[t]) << t;
        output back;
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_EQ(back.alarm_type().value(), D::value_type(t)) << t;

        input& in = d.inps()[0][0];
        in.set_alarm_type(D::value_type(t));
        bytes irec(64, 0);
        in.pack(irec.data(), unsigned(irec.size()));
        EXPECT_EQ(irec[12] & 0x07, codes[t]) << t;
        in.set_alarm_type(D::none);
        in.unpack(irec.data(), unsigned(irec.size()));
        EXPECT_EQ(in.alarm_type().value(), D::value_type(t)) << t;
    }
}

} // namespace records_test
} // namespace k53tt2_test
