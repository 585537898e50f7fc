// КОРДА-53.Л display groups: four kinds with their own records, count bytes and blocks, their
// documents, validation and verification.
#include "helpers.hpp"

#include "kit/validation_records.hpp"
#include "common/s11n/storage.hpp"
#include "family53/iface_groups.hpp"
#include "family53/trends.hpp"
#include "report/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k53old_test {
namespace ifaces_test {

namespace {

using ::kit::trend_period_definition;
using validation_records::W;
using vrec = validation_records::record;

// The buffer is filled with 0xEE first, so a byte that pack leaves untouched differs from the
// zeros and blanks the tests expect there.
template <class G>
bytes packed(G const& g)
{
    bytes r(G::record_size(), 0xEE);
    g.pack(r.data(), unsigned(r.size()));
    return r;
}

// "Котел 1" in the controller's characters, padded to the title's 19 bytes.
bytes title()
{
    // Letters that look the same in both alphabets are sent as the Latin ones; the other two have
    // codes of their own. Seven characters give seven bytes, and blanks fill the rest of the
    // title.
    bytes t = {'K', 'o', 0xA3, 'e', 0x9F, ' ', '1'};
    t.resize(iface_group::TITLE_WIDTH, ' ');
    return t;
}

bytes with_title(bytes const& tail)
{
    // The kind's own data follow the title at byte 19, so index n of a tail is byte 19 + n of the
    // record.
    bytes r = title();
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

std::string report(korda53l const& d)
{
    // Passing the groups as the part to report limits the output to their section.
    std::ostringstream out;
    d.exp()->write_report(out, d, &d.ifaces());
    return out.str();
}

} // namespace

TEST(korda53l_ifaces, records)
{
    // A trend record has 30 bytes: the title, three bytes of settings and eight trend numbers of
    // one byte each.
    trend_group t;
    t.set_pos(L"Котел 1");
    EXPECT_EQ(packed(t), with_title({0, 0x60, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "scale 100, offset 0, period 1m";
    // The offset is stored in steps of 5, so 35 becomes 7 in the first byte of the tail.
    t.set_offset(35);
    t.set_scale(10);
    t.set_period(trend_period_definition::s5);
    t.set_horz(true);
    t[0] = 1;
    // 300 does not fit the single byte of a trend number: 300 - 256 leaves 44, in the record and
    // after unpacking.
    t[7] = 300;
    bytes const tr = packed(t);
    EXPECT_EQ(tr, with_title({7, 0x39, 1, 1, 0, 0, 0, 0, 0, 0, 44}));
    trend_group tb;
    tb.unpack(tr.data(), 30);
    EXPECT_TRUE(tb.is_horz());
    EXPECT_EQ(tb.scale(), 10u);
    EXPECT_EQ(tb.offset(), 35u);
    EXPECT_EQ(tb[7], 44u) << "a trend number keeps its low byte";

    bar_group b;
    b.set_pos(L"Котел 1");
    b.set_horz(true);
    b[0] = 502;
    b[15] = 0x1234;
    // One byte for the orientation and 16 channel numbers of two bytes, low byte first: 502 is
    // 0x01F6 and goes out as F6 01. Slot 15 starts at 1 + 2 * 15 = 31.
    bytes tail(33, 0);
    tail[0] = 1;
    tail[1] = 0xF6;
    tail[2] = 0x01;
    tail[31] = 0x34;
    tail[32] = 0x12;
    bytes const br = packed(b);
    EXPECT_EQ(br, with_title(tail));
    bar_group bb;
    bb.unpack(br.data(), 52);
    EXPECT_TRUE(bb == b);
    // The size follows the orientation, 16 slots for a horizontal group and 8 for a vertical one,
    // so code that walks a group by size() sees fewer slots after a turn.
    EXPECT_EQ(bb.size(), 16u);
    bb.set_horz(false);
    EXPECT_EQ(bb.size(), 8u);

    value_group a;
    a.set_pos(L"Котел 1");
    a[0] = 5;
    a[23] = 494;
    bytes const ar = packed(a);
    // 19 + 24 * 2 = 67: this kind has no settings byte, and its channel numbers start right after
    // the title. Slot 23 is at 19 + 46 = 65. The assertion stops the test before the slices below
    // could run past the end.
    ASSERT_EQ(ar.size(), 67u);
    EXPECT_EQ(bytes(ar.begin(), ar.begin() + 19), title());
    EXPECT_EQ(bytes(ar.begin() + 19, ar.begin() + 21), (bytes{5, 0}));
    EXPECT_EQ(bytes(ar.begin() + 65, ar.end()), (bytes{0xEE, 0x01}));
    value_group ab;
    ab.unpack(ar.data(), 67);
    EXPECT_TRUE(ab == a);

    // Signalling cells start at byte 19 and the cyclogram travels as it is.
    analog_group s;
    s.set_pos(L"Котел 1");
    s[0] = 494;
    s[49] = 7;
    bytes const sr = packed(s);
    // 19 + 50 * 2 = 119, with slot 49 at byte 117.
    ASSERT_EQ(sr.size(), 119u);
    EXPECT_EQ(bytes(sr.begin() + 19, sr.begin() + 21), (bytes{0xEE, 0x01}));
    EXPECT_EQ(bytes(sr.begin() + 117, sr.end()), (bytes{7, 0}));
    analog_group sb;
    sb.unpack(sr.data(), 119);
    EXPECT_TRUE(sb == s);
}

// Each kind: its count byte in the general block and its whole block of groups, used or not.
TEST(korda53l_ifaces, count_bytes_and_blocks)
{
    korda53l d;
    iface_groups& g = d.ifaces();
    g.trend_screens.resize(2);
    g.bar_screens.resize(16);
    g.value_screens.resize(3);
    g.analog_screens.resize(8);
    // Group 7 is past the count of 3 set above. The groups outside the count can still be reached
    // by index and filled, which the write below must not let through.
    g.value_screens[7][23] = 9;
    g.analog_screens[7].set_pos(L"Котел 1");
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    g.write(ctl);
    struct {
        // The block lengths are the kind's groups times its record: 16 * 30 = 480, 16 * 52 = 832,
        // 8 * 67 = 536 and 8 * 119 = 952. They do not depend on the counts set above.
        unsigned count_addr, count, block, len;
    } const kinds[] = {{4405, 2, 87884, 480}, {4406, 16, 88604, 832}, {4407, 3, 89852, 536}, {4408, 8, 90924, 952}};
    for (auto const& k : kinds) {
        EXPECT_TRUE(wrote_at(ctl.log, k.count_addr, 1)) << k.count_addr;
        EXPECT_EQ(ctl.mem[k.count_addr], k.count);
        EXPECT_TRUE(wrote_at(ctl.log, k.block, k.len)) << k.block;
    }
    // A group beyond the count is written as a new one: the saved document keeps none there.
    EXPECT_EQ(test_doubles::mem(ctl, 89852 + 7 * 67 + 65, 2), (bytes{0, 0})) << "a group beyond the count";
    // All 8 groups of this kind are in use, so the last one goes out with its title.
    EXPECT_EQ(test_doubles::mem(ctl, 90924 + 7 * 119, 19), title());

    // A count above the kind's groups reads as all of them.
    ctl.mem[4406] = 20;
    // Both counts are out of range, 20 for 16 groups and 9 for 8. Reading must cut them to the
    // number of groups and not run past the block.
    ctl.mem[4407] = 9;
    // Puts a channel in the last slot of group 7, where the write left 0, so that the read shows
    // the group was taken from the controller.
    ctl.mem[89852 + 7 * 67 + 65] = 9;
    korda53l back;
    ctl.set_dev(&back);
    back.ifaces().read(ctl);
    EXPECT_EQ(back.ifaces().bar_screens.size(), 16u);
    EXPECT_EQ(back.ifaces().value_screens.size(), 8u);
    EXPECT_EQ(back.ifaces().value_screens[7][23], 9u);
    EXPECT_EQ(back.ifaces().analog_screens[7].pos(), g.analog_screens[7].pos());
}

TEST(korda53l_ifaces, verification_names_the_first_group_that_differs)
{
    korda53l d;
    iface_groups& g = d.ifaces();
    g.value_screens.resize(2);
    g.value_screens[1][4] = 3;
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    g.write(ctl);
    EXPECT_EQ(error_of([&] { g.verify(ctl); }), "no error");

    // A group beyond the count changes nothing; one in use is named by its kind's group name.
    g.value_screens[5].set_pos(L"Другая");
    // No group of this kind is in use, so even its first one is beyond the count and is left out
    // of the comparison.
    g.analog_screens[0].set_pos(L"Другая");
    EXPECT_EQ(error_of([&] { g.verify(ctl); }), "no error");
    // Changes a slot of index 1, which the message counts from one and calls group 2.
    g.value_screens[1][4] = 4;
    EXPECT_NE(error_of([&] { g.verify(ctl); }).find("Группа аналоговых 2 не совпадает"), std::string::npos);
}

TEST(korda53l_ifaces, documents)
{
    korda53l d;
    iface_groups& g = d.ifaces();
    EXPECT_EQ(g.value_screens[0].pos(), unit::korstr(L"Группа аналоговых 1"));
    // Default names count from one: index 7 is called 8.
    EXPECT_EQ(g.analog_screens[7].name(), L"Гр. сигнализации 8");
    EXPECT_EQ(g.value_screens.name(), L"Группы аналоговых значений");
    g.trend_screens.resize(1);
    g.trend_screens[0].set_horz(true);
    g.trend_screens[0][7] = 2;
    g.bar_screens.resize(1);
    g.bar_screens[0].set_horz(true);
    g.bar_screens[0][15] = 12;
    g.value_screens.resize(2);
    g.value_screens[1][23] = 5;
    g.analog_screens.resize(1);
    g.analog_screens[0][49] = 494;
    s11n::storage node;
    g.save(node);
    // The key "info" holds the signalling groups, and the slots inside a group are called "info"
    // too. The assertions come before the iterators are used, since find gives end() for a missing
    // key.
    ASSERT_NE(node.find(L"info"), node.end());
    auto const& info = *node.find(L"info");
    ASSERT_NE(info.find(L"group"), info.end());
    auto const& group = *info.find(L"group");
    // All 50 slots are saved, though just one has a channel: the slots carry no number, so leaving
    // out the empty ones would move the others.
    EXPECT_EQ(std::count_if(group.begin(), group.end(), [](auto const& c) { return c.name() == L"info"; }), 50);
    EXPECT_NE(node.find(L"trends")->find(L"group")->find(L"horz"), node.find(L"trends")->find(L"group")->end());

    korda53l other;
    other.ifaces().load(node);
    EXPECT_TRUE(other.ifaces() == g);
    EXPECT_TRUE(other.ifaces().bar_screens[0].is_horz());
    EXPECT_EQ(other.ifaces().value_screens[1][23], 5u);

    // Three groups set the count to 3; the fourth keeps what it held.
    s11n::storage doc;
    // The key "analog" belongs to value_screens, not to analog_screens.
    s11n::storage& analog = doc.put_child(L"analog");
    for (int i = 0; i < 3; ++i)
        analog.put_child(L"group").put(L"name", std::wstring(L"Гр") + std::to_wstring(i));
    korda53l loaded;
    // Set before the load in a group the document does not reach, to show that loading leaves such
    // a group as it was.
    loaded.ifaces().value_screens[3][0] = 8;
    loaded.ifaces().load(doc);
    EXPECT_EQ(loaded.ifaces().value_screens.size(), 3u);
    EXPECT_EQ(loaded.ifaces().value_screens[2].pos(), L"Гр2");
    EXPECT_EQ(loaded.ifaces().value_screens[3][0], 8u);
    EXPECT_TRUE(loaded.ifaces().analog_screens.empty());
}

TEST(korda53l_ifaces, validation)
{
    korda53l d;
    // With 48 trends the number 60 does not exist. Slots hold numbers from one, so the 3 set below
    // means the trend at index 2, which is disabled here.
    d.trends().set_count(trend_count_definition::c48);
    d.trends()[2].set_enabled(false);
    iface_groups& g = d.ifaces();
    g.trend_screens.resize(1);
    g.trend_screens[0].set_pos(L"");
    g.trend_screens[0][0] = 3;
    g.trend_screens[0][1] = 60;
    g.bar_screens.resize(1);
    // A vertical group shows slots 1 to 8 only.
    g.bar_screens[0][8] = 5;
    // The inputs of the first board are switched on so that the channel in the signalling group
    // gives no record of its own.
    for (unsigned i = 0; i < d.inps()[0].size(); ++i)
        d.inps()[0][i].set_enabled(true);
    g.value_screens.resize(1);
    g.value_screens[0].set_pos(L"");
    g.analog_screens.resize(1);
    g.analog_screens[0][4] = 1;
    std::wstring const disabled = d.trends()[2].name() + L" отключен";
    // Records come kind by kind. The last number is the place in the group: 0 for the title,
    // otherwise the slot counted from one, so the missing trend in slot 1 has cause 2. The bar
    // group counts as empty because its one channel is in a slot it does not show.
    EXPECT_EQ(validation_records::validate(g, d),
              (std::vector<vrec>{{W, L"Не задано наименование для Группы трендов 01", 0},
                                 {W, disabled, 1},
                                 {W, L"Тренд №60 не существует", 2},
                                 {W, L"Не задано ни одного канала", 1},
                                 {W, L"Не задано наименование для Группы аналоговых значений 01", 0},
                                 {W, L"Не задано ни одного канала", 1}}));

    // A channel the mounting has not is the channel's own record, at its slot.
    g.value_screens[0].set_pos(L"Котел");
    g.value_screens[0][6] = 495;
    // Turned horizontal, the same group shows slot 8, and the complaint about an empty group goes
    // away with no channel added.
    g.bar_screens[0].set_horz(true);
    auto const records = validation_records::validate(g.value_screens, d);
    ASSERT_EQ(records.size(), 1u);
    // Slot 6 counted from one.
    EXPECT_EQ(records[0].cause, 7);
    EXPECT_TRUE(validation_records::validate(g.bar_screens, d).empty());
}

TEST(korda53l_ifaces, report_section)
{
    korda53l d;
    // With no group in use the section holds a sentence in place of the tables.
    EXPECT_NE(report(d).find("Интерфейсные группы отсутствуют"), std::string::npos);

    iface_groups& g = d.ifaces();
    g.trend_screens.resize(1);
    g.trend_screens[0].set_horz(true);
    g.trend_screens[0][0] = 1;
    g.trend_screens[0][1] = 30;
    g.bar_screens.resize(2);
    g.bar_screens[0].set_horz(true);
    g.bar_screens[0][15] = 2;
    // A vertical group lists its 8 rows only.
    g.bar_screens[1][15] = 3;
    g.value_screens.resize(1);
    g.value_screens[0][0] = 1;
    g.value_screens[0][6] = 2;
    g.value_screens[0][23] = 4;
    g.analog_screens.resize(1);
    // The last slot of the largest kind is filled, so the compared report covers a full walk over
    // its 50 slots.
    g.analog_screens[0][49] = 5;
    expect_reviewed(report(d), "ifaces_report.html");
}

} // namespace ifaces_test
} // namespace k53old_test
