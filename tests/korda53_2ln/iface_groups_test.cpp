// Interface groups: the three group records with their channel conversions, equality and documents.
#include "family53/iface_groups.hpp"
#include "model/fields/read_rule.hpp"
#include "helpers.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"
#include "sim/server.hpp"

#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace iface_groups_test {

namespace {

using namespace ::kit::family53;
using ::kit::trend_period_definition;
using bytes = std::vector<std::uint8_t>;

template <class G>
bytes packed(G const& g)
{
    bytes r(G::RECORD_SIZE, 0);
    g.pack(r.data(), G::RECORD_SIZE);
    return r;
}

// "Котел 1" in the controller's characters, padded to the title's 19 bytes.
bytes title()
{
    bytes t = {'K', 'o', 0xA3, 'e', 0x9F, ' ', '1'};
    t.resize(iface_group::TITLE_WIDTH, ' ');
    return t;
}

} // namespace

TEST(iface_records, trend_group)
{
    trend_group g;
    g.set_pos(L"Котел 1");
    g.set_offset(35);
    g.set_scale(70);
    g.set_period(trend_period_definition::s5);
    g.set_full(true);
    g[0] = 1;
    g[1] = 2;
    g[11] = 25;
    bytes want = title();
    bytes const tail = {7, 0x33, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(packed(g), want);
    trend_group back;
    back.unpack(want.data(), trend_group::RECORD_SIZE);
    EXPECT_TRUE(back == g);
    EXPECT_EQ(back.offset(), 35u);
    EXPECT_EQ(back.scale(), 70u);
    EXPECT_EQ(back.size(), 12u);

    // A scale code above 10 would be a negative scale.
    want[20] = 0x0F;
    back.unpack(want.data(), trend_group::RECORD_SIZE);
    EXPECT_EQ(back.scale(), 0u);
}

// A read names the scale code it cannot keep by the field, with what it took and what a write
// gives; the offset and the trends, packed from their places too, read back without a word.
TEST(iface_records, a_read_names_a_trend_group_scale_past_its_codes)
{
    trend_group g;
    g.set_offset(35);
    g[0] = 1;
    g[11] = 25;
    bytes r = packed(g);
    r[20] = std::uint8_t((r[20] & 0xF0) | 12);
    k53_test::memory_controller ctl;
    trend_group back;
    {
        ::kit::fields::read_scope scope(ctl);
        back.unpack(r.data(), trend_group::RECORD_SIZE);
    }
    EXPECT_EQ(back.scale(), 0u);
    EXPECT_EQ(back.offset(), 35u);
    EXPECT_EQ(back[11], 25u);
    EXPECT_EQ(ctl.read_notes(), (std::vector<std::wstring>{back.name()
                                                           + L": в контроллере поле «Масштаб» задано "
                                                             L"числом 12, считано как 0; при записи будет 10"}));
    EXPECT_EQ(packed(back)[20] & 0x0F, 10);
}

TEST(iface_records, bar_group_numbers_regulators_its_own_way)
{
    bar_group g;
    g.set_pos(L"Котел 1");
    g.set_orientation(bar_orientation_definition::vert8);
    g[0] = 502;
    g[1] = 17;
    g[11] = 509;
    bytes want = title();
    bytes const tail = {1, 0x55, 0x01, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x5C, 0x01};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(packed(g), want);
    bar_group back;
    back.unpack(want.data(), bar_group::RECORD_SIZE);
    EXPECT_TRUE(back == g);
    EXPECT_EQ(back.size(), 8u);

    struct {
        unsigned stored, read;
    } const cases[] = {{340, 340}, {339, 339}, {341, 502}, {348, 509}, {0, 0}};
    for (auto const& c : cases) {
        bytes r(bar_group::RECORD_SIZE, 0);
        r[20] = std::uint8_t(c.stored);
        r[21] = std::uint8_t(c.stored >> 8);
        back.unpack(r.data(), bar_group::RECORD_SIZE);
        EXPECT_EQ(back[0], c.read) << c.stored;
    }
    bytes three(bar_group::RECORD_SIZE, 0);
    three[19] = 3;
    back.unpack(three.data(), bar_group::RECORD_SIZE);
    EXPECT_EQ(back.orientation().value(), bar_orientation_definition::vert6);
}

TEST(iface_records, analog_group_carries_the_cyclogram_as_486)
{
    analog_group g;
    g.set_pos(L"Котел 1");
    g.set_large(true);
    g[0] = 510;
    g[1] = 5;
    g[49] = 486;
    bytes const r = packed(g);
    EXPECT_EQ(bytes(r.begin(), r.begin() + 19), title());
    EXPECT_EQ(r[19], 1);
    EXPECT_EQ(bytes(r.begin() + 20, r.begin() + 24), (bytes{0xE6, 0x01, 5, 0}));
    EXPECT_EQ(bytes(r.begin() + 118, r.end()), (bytes{0xE6, 0x01}));
    analog_group back;
    back.unpack(r.data(), analog_group::RECORD_SIZE);
    EXPECT_EQ(back[0], 510u);
    EXPECT_EQ(back[49], 510u) << "a stored 486 is always the cyclogram";
    EXPECT_TRUE(back.is_large());

    analog_group small = g;
    small.set_large(false);
    EXPECT_FALSE(small == g) << "the size is written, and compared";
    EXPECT_TRUE(g.is_shown(25));
    EXPECT_FALSE(g.is_shown(7));
    EXPECT_FALSE(g.is_shown(30));
    EXPECT_TRUE(small.is_shown(49));
}

TEST(iface_lists, documents)
{
    iface_groups groups;
    EXPECT_TRUE(groups.trend_screens.empty());
    EXPECT_EQ(groups.bar_screens[3].pos(), unit::korstr(L"Группа барграфов 4"));
    EXPECT_EQ(groups.analog_screens[0].name(), L"Гр. сигнализации 1");
    groups.trend_screens.resize(2);
    groups.trend_screens[1][7] = 3;
    groups.bar_screens.resize(20);
    EXPECT_EQ(groups.bar_screens.size(), 16u);
    groups.bar_screens[15].set_orientation(bar_orientation_definition::horz12);
    groups.analog_screens.resize(1);
    groups.analog_screens[0][42] = 510;
    s11n::storage node;
    groups.save(node);
    iface_groups back;
    back.load(node);
    EXPECT_TRUE(back == groups);
    EXPECT_EQ(back.trend_screens[1][7], 3u);

    // More "group" children than the list holds: the first ones.
    s11n::storage doc;
    s11n::storage& trends = doc.put_child(L"trends");
    for (unsigned i = 0; i < 20; ++i)
        trends.put_child(L"group").put(L"offset", 5 * i);
    iface_groups loaded;
    loaded.load(doc);
    EXPECT_EQ(loaded.trend_screens.size(), 16u);
    EXPECT_EQ(loaded.trend_screens[15].offset(), 75u);
    EXPECT_TRUE(loaded.bar_screens.empty()) << "a missing list stays as it was";
}

// This layout has no horizontal trend or bar-graph groups: the flag is no key of the document and
// no difference between two groups, so no verify fails on it.
TEST(iface_lists, horizontal_flag_is_no_part_of_a_layout_without_it)
{
    trend_group t;
    trend_group t_horz = t;
    t_horz.set_horz(true);
    EXPECT_TRUE(t_horz == t);
    bar_group b;
    bar_group b_horz = b;
    b_horz.set_horz(true);
    EXPECT_TRUE(b_horz == b);
    s11n::storage node;
    t_horz.save(node);
    b_horz.save(node);
    EXPECT_EQ(node.find(L"horz"), node.end());
    EXPECT_EQ(node.find(L"is_horz"), node.end());
}

// A signalling group's size alone changed is a change of the document, and a controller that
// shows the group in the other size fails verify.
TEST(iface_lists, signalling_group_size_is_compared)
{
    k53_test::korda53_2ln d;
    d.ifaces().analog_screens.resize(1);
    analog_group& g = d.ifaces().analog_screens[0];
    g.set_pos(L"Котел 1");
    g[0] = 1;
    k53_test::korda53_2ln large = d;
    large.ifaces().analog_screens[0].set_large(true);
    EXPECT_FALSE(large.ifaces() == d.ifaces());

    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
    ctl.set_mod(d.mod().raw(true));
    auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
    d.write(*k);
    EXPECT_EQ(test_doubles::error_of([&] { d.verify(*k); }), "no error");
    EXPECT_NE(test_doubles::error_of([&] { large.verify(*k); }).find("не совпадает"), std::string::npos);
}

} // namespace iface_groups_test
