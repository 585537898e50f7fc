// КОРДА-42.ТТ trends, cyclogram and general settings where they differ from the family's.
#include "helpers.hpp"
#include "kit/trends42.hpp"

#include "common/exporter.hpp"
#include "family42/analog_input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace k42tt_test {
namespace control_test {

TEST(korda42tt_control, stage_0_runs_whatever_its_flag)
{
    korda42tt d;
    d.cycle()[0].set_enabled(false);
    memory_controller c(d);
    d.write(c);
    EXPECT_EQ(mem(c, 3432, 1)[0] & 0x01, 0) << "written as it is";
    korda42tt back;
    back.cycle().read(c);
    EXPECT_TRUE(back.cycle()[0].is_enabled());
    EXPECT_EQ(back.cycle(), d.cycle()) << "no re-initialisation for stage 0's flag alone";
    EXPECT_NO_THROW(d.cycle().verify(c)) << "the controller's stage 0 runs: its flag is not verified";
    back.cycle()[1].set_enabled(!back.cycle()[1].is_enabled());
    EXPECT_FALSE(back.cycle() == d.cycle());

    // A second write to a controller that holds the same cyclogram asks for no restart.
    c.log.clear();
    d.write(c);
    EXPECT_EQ(std::ranges::find(c.log, "reinit_cyclo"), c.log.end());
}

TEST(korda42tt_control, trends_have_no_display_range_rule)
{
    korda42tt d;
    d.inps()[0][2].set_enabled(true);
    trend& t = d.trends()[0];
    t.set_enabled(true);
    t.set_chan(2);
    t.set_disp_sc(::kit::scale(-20.f, 300.f));
    EXPECT_EQ(records(d), std::vector<std::string>{});
}

TEST(korda42tt_control, general_settings_block)
{
    korda42tt d;
    general g = d.gen();
    g.set_light_delay(300);
    g.set_blocks_enabled(true);
    d.set_gen(g);
    memory_controller c(d);
    d.write(c);
    EXPECT_EQ(mem(c, 653, 1)[0], 60);
    general back(::korda42tt::profile);
    back.read(c);
    EXPECT_EQ(back, d.gen());
    EXPECT_FALSE(back.has_buttons());
}

TEST(korda42tt_control, a_unit_index_past_the_table_is_an_error_and_shows_as_none)
{
    korda42tt d;
    analog_input& in = static_cast<analog_input&>(d.inps()[0][2]);
    in.set_enabled(true);
    in.set_eu(22);
    trend& t = d.trends()[0];
    t.set_enabled(true);
    t.set_chan(2);
    t.set_eu(200);
    std::vector<std::string> const all = records(d);
    EXPECT_EQ(std::ranges::count(all, "1 0 Недопустимая единица измерения 22"), 1) << testing::PrintToString(all);
    EXPECT_EQ(std::ranges::count(all, "1 0 Недопустимая единица измерения 200"), 1) << testing::PrintToString(all);
    std::ostringstream out;
    EXPECT_NO_THROW(d.exp()->write_report(out, d, &d));
    EXPECT_NE(out.str().find("Вход 03 П"), std::string::npos);

    // Read from a controller the same way: nothing throws.
    memory_controller c(d);
    d.write(c);
    korda42tt back;
    EXPECT_NO_THROW(back.read(c));
    EXPECT_EQ(back.inps()[0][2].eu(), 22u);
}

// The display limits a load writes lie in bytes 21 and 22 of the records from 2151; whether a
// load writes them, the controller has no place for.
TEST(korda42tt_control, display_limits_and_their_writing_come_back_or_are_named)
{
    test_doubles::expect_display_limits_come_back_or_are_named<korda42tt>(2151);
}

} // namespace control_test
} // namespace k42tt_test
