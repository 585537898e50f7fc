// The interface-group page by the trend groups of the controller (eight trends, or twelve when the
// group says so), and the general page's double-scheme box below its gate.
#include "family53/iface_groups.hpp"
#include "family53/msch_list.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace lt_test {
namespace groups_test {

namespace {

// КОРДА-53.2ЛТ's trend groups may hold twelve trends.
const bool twelve_trends = std::wstring(module_class) == L"korda53_2lt";

// The rows of the group table a user can fill, of those shown.
unsigned open_rows(const page_driver& p)
{
    unsigned n = 0;
    const std::vector<hl::element> rows = p.named("data").find_all("tr");
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (!page_driver::disabled(rows[r]) && page_driver::shown(rows[r]))
            ++n;
    return n;
}

TEST(lt_iface_page, trend_group_rows_by_the_display_mode)
{
    device_t d = of_version(gates.newest);
    d.ifaces().trend_screens.resize(1);
    d.ifaces().bar_screens.resize(1);
    page_driver p(d, "iface");
    p.select(2001);
    EXPECT_EQ(bool(p.named("trend_mode")), twelve_trends);
    EXPECT_EQ(open_rows(p), 8u);
    if (!twelve_trends)
        return;
    p.view().user_value(p.named("trend_mode"), hl::value(true));
    EXPECT_EQ(open_rows(p), 12u);
    p.view().user_value(p.named("trend_mode"), hl::value(false));
    EXPECT_EQ(open_rows(p), 8u);
    p.view().user_value(p.named("trend_mode"), hl::value(true));
    p.select(3001);
    EXPECT_TRUE(d.ifaces().trend_screens[0].is_full());
}

// The placement sliders: an offset and a scale together make at most 100 %.
TEST(lt_iface_page, offset_and_scale_within_the_screen)
{
    device_t d = of_version(gates.newest);
    d.ifaces().trend_screens.resize(1);
    page_driver p(d, "iface");
    p.select(2001);
    p.view().user_value(p.named("sc"), hl::value(50));
    p.view().user_value(p.named("off"), hl::value(60));
    EXPECT_EQ(::kit::control_value(p.named("off")).get(-1), 50);
}

// Below the double-scheme gate a checked box changes nothing of the schemes.
TEST(lt_general_page, double_schemes_below_the_gate_leave_the_schemes)
{
    for (const fv v : {gates.first, gates.bus}) {
        if (v.is_from(gates.tcp))
            continue;
        SCOPED_TRACE(vs(v));
        device_t d = of_version(v);
        d.mschs().resize(6);
        for (unsigned i = 0; i < 6; ++i)
            d.mschs()[i].set_pos(L"M" + std::to_wstring(i + 1));
        general g = d.gen();
        g.set_double_msch(true);
        d.set_gen(g);
        page_driver p(d, "general");
        p.w.page_at("general").commit();
        EXPECT_EQ(d.mschs().size(), 6u);
    }
}

} // namespace

} // namespace groups_test
} // namespace lt_test
