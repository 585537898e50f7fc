// КОРДА-42.ТТ trends, cyclogram and general settings where they differ from the family's.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {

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

} // namespace k42tt_test
