// The stage panel of the "Циклограмма" page and the "Тренды" page of a КОРДА-53.ТТ 1.00
// configuration: point menus and regulator targets by the map's channel, a map read back into
// its stage, and the trend fields and memory figure by the channel and period chosen.
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "page_fixture.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace k53tt_test {
namespace cycle_trends_pages_test {

namespace {

using points_map = cyclogram::stage::points_map;
using P = cycle_point_definition;

bool on(const hl::element& e)
{
    return e && !e.get_state(hl::STATE_DISABLED);
}

bool offers(const hl::element& list, int value)
{
    const std::vector<int> v = values(list);
    return std::find(v.begin(), v.end(), value) != v.end();
}

// A channel as the stage page and the stored map give it: its number + 1.
int map_value(const channel& c)
{
    return c.number() + 1;
}

std::vector<hl::element> map_rows(const page_driver& p)
{
    return ::kit::data_rows(p.named("map"));
}

// The user opens the point cell's menu and clicks the item of value.
void pick(const page_driver& p, const hl::element& cell, int value)
{
    p.click(cell);
    const hl::element menu = p.root().find_first(platform::sys::wide_to_utf8(cell.get_attribute("menu")));
    ASSERT_TRUE(menu);
    p.click(menu.find_first("[value='" + std::to_string(value) + "']"));
}

const wchar_t* const inp_act = L"menu.popup[name='inp_act']";
const wchar_t* const out_act = L"menu.popup[name='out_act']";
const wchar_t* const reg_act = L"menu.popup[name='reg_act']";

TEST(korda53tt_stage_page, point_menus_and_regulator_fields_follow_the_channel)
{
    korda53tt dev = rich_config();
    // Loop 3 is on but not an outer loop of a cascade: it is still no regulator of its own.
    dev.regs()[3].set_enabled(true);
    dev.regs()[4].set_enabled(true);
    page_driver p(dev, "cycle");
    p.select(1);
    p.choose("map_num", 5);
    // The regulators by their enabled main loops; functions only from analog channels.
    for (unsigned slot = 0; slot < 8; ++slot)
        EXPECT_EQ(offers(p.named("map_chan"), map_value(channel::as_reg(slot))), slot == 0 || slot == 2 || slot == 4)
            << slot;
    EXPECT_TRUE(offers(p.named("map_func"), map_value(channel::as_calc(0))));
    EXPECT_TRUE(offers(p.named("map_func"), map_value(channel::as_inp(1, 2))));
    EXPECT_FALSE(offers(p.named("map_func"), map_value(channel::as_inp(0, 0))));
    EXPECT_FALSE(offers(p.named("map_func"), map_value(channel::as_out(0, 0))));
    const struct {
        const char* what;
        int chan;
        const wchar_t* menu;
        bool loop;
    } cases[] = {
        {"thermocouple input", map_value(channel::as_inp(1, 2)), inp_act, false},
        {"discrete input", map_value(channel::as_inp(0, 3)), inp_act, false},
        {"calculated channel", map_value(channel::as_calc(1)), inp_act, false},
        {"output", map_value(channel::as_out(0, 0)), out_act, false},
        {"regulator 2", map_value(channel::as_reg(2)), reg_act, true},
        {"output of the second board", map_value(channel::as_out(1, 9)), out_act, false},
        {"regulator 3", map_value(channel::as_reg(4)), reg_act, true},
        {"calculated channel after a loop", map_value(channel::as_calc(0)), inp_act, false},
    };
    for (const auto& c : cases) {
        p.choose("map_chan", c.chan);
        const std::vector<hl::element> rows = map_rows(p);
        ASSERT_EQ(rows.size(), points_map::MAX_POINTS) << c.what;
        for (const hl::element& row : rows)
            EXPECT_EQ(row.child(1).get_attribute("menu"), c.menu) << c.what;
        EXPECT_TRUE(on(p.named("map"))) << c.what;
        EXPECT_EQ(on(p.named("map_mode")), c.loop) << c.what;
        if (!c.loop) {
            for (const char* name : {"map_set_target", "map_target", "map_func"})
                EXPECT_FALSE(on(p.named(name))) << c.what << " " << name;
        }
    }
    // No channel: nothing to act on.
    p.choose("map_chan", 0);
    EXPECT_FALSE(on(p.named("map")));
    EXPECT_FALSE(on(p.named("map_mode")));
}

// "К/П" only for a loop on the cyclogram or in a cascade; the target in the units of the loop's
// variable (of the outer loop for a cascade's "К/П").
TEST(korda53tt_stage_page, regulator_mode_and_target_in_the_variables_units)
{
    korda53tt base = rich_config();
    base.calcs()[2].set_enabled(true);
    base.calcs()[2].set_sc(::kit::scale(0.f, 200.f));
    base.calcs()[3].set_enabled(true);
    base.calcs()[3].set_sc(::kit::scale(-50.f, 950.f));
    const int scaled_0_200 = map_value(channel::as_calc(2)), scaled_wide = map_value(channel::as_calc(3));
    const struct {
        const char* what;
        unsigned slot;
        bool cycle, casc;
        int chan, outer_chan;
        int mode;
        const wchar_t* target;
        bool kp_offered, box, func;
        const wchar_t* text;
    } cases[] = {
        {"by hand, no variable", 2, false, false, 0, 0, 1, L"25", false, true, false, L""},
        {"auto over 0..200", 2, false, false, scaled_0_200, 0, 2, L"25", false, true, false, L"(50.00)"},
        {"auto over -50..950", 2, false, false, scaled_wide, 0, 2, L"12,5", false, true, false, L"(75.00)"},
        {"auto without a variable", 2, false, false, 0, 0, 2, L"40", false, true, false, L"(40.00)"},
        {"none", 2, false, false, scaled_0_200, 0, 0, L"25", false, false, false, L""},
        {"on the cyclogram, К/П", 4, true, false, scaled_0_200, 0, 3, L"25", true, false, true, L"(25.00)"},
        {"cascade, К/П over the outer loop", 4, false, true, scaled_0_200, scaled_wide, 3, L"10", true, true, false,
         L"(50.00)"},
        {"cascade, auto over its own", 4, false, true, scaled_0_200, scaled_wide, 2, L"10", true, true, false,
         L"(20.00)"},
    };
    for (const auto& c : cases) {
        korda53tt dev = base;
        regulator& r = dev.regs()[c.slot];
        r.set_enabled(true);
        r.set_casc(c.casc);
        r.set_task(c.cycle ? regulator_task_definition::cycle : regulator_task_definition::manual);
        r.set_chan(unsigned(c.chan));
        dev.regs()[c.slot + 1].set_chan(unsigned(c.outer_chan));
        page_driver p(dev, "cycle");
        p.select(1);
        p.choose("map_num", 4);
        p.choose("map_chan", map_value(channel::as_reg(c.slot)));
        p.choose("map_mode", c.mode);
        p.click("map_set_target");
        p.type("map_target", c.target);
        const hl::element mode = p.named("map_mode");
        EXPECT_EQ(!mode.find_first("option[value='3']").has_attribute("disabled"), c.kp_offered) << c.what;
        EXPECT_EQ(on(p.named("map_set_target")), c.box) << c.what;
        EXPECT_EQ(on(p.named("map_target")), c.box) << c.what;
        EXPECT_EQ(on(p.named("map_func")), c.func) << c.what;
        EXPECT_EQ(p.named("map_target_value").text(), c.text) << c.what;
    }
}

// The map on screen goes back into its stage with its points; the other maps stay as they were.
TEST(korda53tt_stage_page, a_map_reads_back_into_its_stage)
{
    korda53tt dev = rich_config();
    dev.regs()[2].set_enabled(true);
    points_map& kept = dev.cycle()[1].maps()[1];
    kept[4] = {P::zero_blk, {12, 30, 45}};
    const cyclogram::stage before = dev.cycle()[1];
    page_driver p(dev, "cycle");
    p.select(1);
    p.choose("map_num", 1);
    EXPECT_EQ(::kit::get_int_value(p.named("map_chan")), map_value(channel::as_reg(2)));
    EXPECT_EQ(::kit::get_int_value(p.named("map_mode")), int(reg_mode_definition::automatic));
    EXPECT_EQ(p.text("map_target"), L"12,5");
    ASSERT_FALSE(HasFailure());
    const std::vector<hl::element> rows = map_rows(p);
    EXPECT_EQ(::kit::get_value_attr(rows[4].child(1)).get(-1), int(P::zero_blk));
    EXPECT_EQ(::kit::read_time(rows[4].child(2)).hour, 12);
    // Edits: the mode, the target, one point's action; another map shown in between.
    p.choose("map_mode", int(reg_mode_definition::hand));
    p.type("map_target", L"33,25");
    pick(p, rows[7].child(1), int(P::one_all));
    p.choose("map_num", 0);
    p.choose("map_num", 1);
    EXPECT_EQ(p.text("map_target"), L"33,25");
    p.w.show("general");

    const cyclogram::stage& s = dev.cycle()[1];
    const points_map& m = s.maps()[1];
    EXPECT_EQ(m.chan(), unsigned(map_value(channel::as_reg(2))));
    EXPECT_EQ(m.mode().value(), reg_mode_definition::hand);
    EXPECT_TRUE(m.has_target());
    EXPECT_FLOAT_EQ(float(m.target()), 33.25f);
    for (unsigned k = 0; k < points_map::MAX_POINTS; ++k) {
        if (k == 7)
            continue;
        EXPECT_EQ(m[k].type.value(), before.maps()[1][k].type.value()) << k;
        EXPECT_TRUE(m[k].time == before.maps()[1][k].time) << k;
    }
    EXPECT_EQ(m[7].type.value(), P::one_all);
    for (unsigned n = 0; n < cyclogram::stage::MAX_MAP_PARAMS; ++n) {
        if (n != 1) {
            EXPECT_TRUE(s.maps()[n] == before.maps()[n]) << n;
        }
    }
    EXPECT_EQ(s.jumps()[0].cause, before.jumps()[0].cause);
}

// A regulator's menu offers the codes 0 to 2; a point holding 3 (a controller's) stays 3 when the
// map is shown and left, and the user's pick replaces it.
TEST(korda53tt_stage_page, a_point_code_the_regulator_menu_lacks_is_kept_when_shown)
{
    korda53tt dev = rich_config();
    dev.regs()[2].set_enabled(true);
    dev.cycle()[1].maps()[1][4] = {P::inv_rest, {12, 30, 45}};
    {
        page_driver p(dev, "cycle");
        p.select(1);
        p.choose("map_num", 1);
        ASSERT_EQ(::kit::get_int_value(p.named("map_chan")), map_value(channel::as_reg(2)));
        const std::vector<hl::element> rows = map_rows(p);
        EXPECT_EQ(rows[4].child(1).get_attribute("menu"), reg_act);
        EXPECT_EQ(::kit::get_value_attr(rows[4].child(1)).get(-1), int(P::inv_rest));
        p.choose("map_num", 0);
        EXPECT_FALSE(p.w.ed->is_modified());
        p.w.show("general");
    }
    EXPECT_EQ(dev.cycle()[1].maps()[1][4].type.value(), P::inv_rest);
    page_driver p(dev, "cycle");
    p.select(1);
    p.choose("map_num", 1);
    pick(p, map_rows(p)[4].child(1), int(P::one_all));
    p.w.show("general");
    EXPECT_EQ(dev.cycle()[1].maps()[1][4].type.value(), P::one_all);
}

// A map off a regulator greys the mode and the target: left on its channel it keeps the mode, the
// target's flag and the target its record held (written in bits 1-3 of byte 2 and the word at
// 39); moved to another channel it takes none of them.
TEST(korda53tt_stage_page, a_map_off_a_regulator_keeps_the_target_it_holds)
{
    const struct {
        const char* what;
        int chan; // the channel chosen on the page; -1: none chosen
        bool kept;
    } cases[] = {
        {"no channel, left as held", -1, true},
        {"moved to an input", map_value(channel::as_inp(1, 2)), false},
    };
    for (const auto& c : cases) {
        korda53tt dev = rich_config();
        points_map& held = dev.cycle()[1].maps()[3];
        held.set_chan(0);
        held.set_mode(::kit::reg_mode(reg_mode_definition::automatic));
        held.set_has_target(true);
        held.set_target(0.06f);
        bytes before(points_map::record_size(), 0);
        held.pack(before.data(), &dev);
        ASSERT_EQ(before[2] & 0x0E, 0x0C) << c.what;
        ASSERT_EQ(before[39] | before[40] << 8, 6) << c.what;
        {
            page_driver p(dev, "cycle");
            p.select(1);
            p.choose("map_num", 3);
            EXPECT_TRUE(::kit::is_checked(p.named("map_set_target"))) << c.what;
            EXPECT_FALSE(on(p.named("map_set_target"))) << c.what;
            if (c.chan >= 0)
                p.choose("map_chan", c.chan);
            p.choose("map_num", 0);
            EXPECT_EQ(p.w.ed->is_modified(), !c.kept) << c.what;
            p.w.show("general");
        }
        const points_map& m = dev.cycle()[1].maps()[3];
        bytes after(points_map::record_size(), 0);
        m.pack(after.data(), &dev);
        if (c.kept) {
            EXPECT_EQ(after, before) << c.what;
        } else {
            EXPECT_FALSE(m.has_target()) << c.what;
            EXPECT_EQ(m.mode().value(), reg_mode_definition::none) << c.what;
            EXPECT_EQ(after[2] & 0x0E, 0) << c.what;
            EXPECT_EQ(after[39] | after[40] << 8, 0) << c.what;
        }
    }
}

// Trends
// ---------------------------------------------------------------------------------------------

TEST(korda53tt_trends_page, fields_by_the_kind_of_channel)
{
    korda53tt dev = rich_config();
    // A current input of the universal board that acts as a discrete input.
    analog_input& cur = dynamic_cast<analog_input&>(dev.inps()[2][1]);
    cur.set_type(analog_input_definition::cur);
    cur.set_dsc(std::make_unique<discrete_input>());
    page_driver p(dev, "trends");
    p.select(5);
    const struct {
        const char* what;
        int chan;
        bool limits, eu;
    } cases[] = {
        {"thermocouple input", channel::as_inp(1, 2).number(), true, true},
        {"discrete input", channel::as_inp(0, 3).number(), false, true},
        {"current input as a discrete one", channel::as_inp(2, 1).number(), false, true},
        {"universal input", channel::as_inp(2, 2).number(), true, true},
        {"calculated channel", channel::as_calc(0).number(), true, true},
        {"output", channel::as_out(0, 0).number(), false, false},
        {"output of the second board", channel::as_out(1, 9).number(), false, false},
        {"calculated channel after an output", channel::as_calc(23).number(), true, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(offers(p.named("chan"), c.chan)) << c.what;
        p.choose("chan", c.chan);
        for (const char* name : {"low", "high", "store", "sample"})
            EXPECT_EQ(on(p.named(name)), c.limits) << c.what << " " << name;
        EXPECT_EQ(on(p.named("eu")), c.eu) << c.what;
    }
    // The general page's 22 units, its own five among them.
    std::vector<int> units;
    for (int i = 0; i < int(general::EU_COUNT); ++i)
        units.push_back(i);
    EXPECT_EQ(values(p.named("eu")), units);
    EXPECT_EQ(p.named("eu").find_first("option[value='17']").text(), L"кг/ч");
}

// The memory figure counts the trend as the page shows it; the lengths follow the period.
TEST(korda53tt_trends_page, memory_and_lengths_follow_the_page)
{
    korda53tt dev = rich_config();
    dev.trends()[6].set_enabled(true);
    dev.trends()[6].set_chan(unsigned(channel::as_calc(1).number()));
    const auto shown_share = [](const trend_list& l) {
        return (boost::wformat(L"%0.1f") % l.total_memory_used()).str();
    };
    page_driver p(dev, "trends");
    EXPECT_EQ(p.named("trends_mem").text(), shown_share(dev.trends()));
    p.select(5);
    using T = ::kit::trend_period_definition;
    for (T::value_type period : {T::ms500, T::s10, T::m5, T::s1}) {
        p.choose("period", int(period));
        trend_list expected = dev.trends();
        expected[5].set_period(period);
        expected[5].set_length(
            ::kit::enum_of<trend_length_definition>(unsigned(::kit::get_int_value(p.named("length")))));
        EXPECT_EQ(p.named("trends_mem").text(), shown_share(expected)) << int(period);
        std::vector<int> lengths;
        const auto offered = trend_length_definition::available(period, dev.trends().count());
        for (auto e = offered.first; e != offered.second; ++e)
            lengths.push_back(int(e->value));
        EXPECT_EQ(values(p.named("length")), lengths) << int(period);
    }
    p.w.show("general");
    EXPECT_EQ(dev.trends()[5].period().value(), T::s1);
    EXPECT_TRUE(dev.trends()[6].is_enabled());
}

} // namespace

} // namespace cycle_trends_pages_test
} // namespace k53tt_test
