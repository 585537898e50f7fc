// The editor pages of a КОРДА-53.2Л configuration where the layout decides: thirteen tabs without
// the regulators, the module's versions, outputs without PWM and channel menus without regulators.
#include "common/text.hpp"
#include "family53/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53l_test {
namespace {

TEST(korda53_2l_editor, thirteen_tabs_without_regulators)
{
    korda53_2l dev;
    editor_window w(dev);
    std::vector<std::wstring> panels;
    for (const hl::element& h : w.root().find_all(".tabs .strip > [panel]"))
        panels.push_back(h.get_attribute("panel"));
    EXPECT_EQ(panels,
              (std::vector<std::wstring>{L"params", L"inputs", L"calcs", L"outputs", L"exts", L"timers", L"trends",
                                         L"cycle", L"net", L"iface", L"msch", L"network", L"general"}));
    EXPECT_FALSE(w.root().find_first(".tabs > div[name='regs']"));
}

TEST(korda53_2l_params_page, offers_the_module_versions)
{
    korda53_2l dev;
    page_driver p(dev, "params");
    EXPECT_EQ(texts_of(p.find("#ver_po")),
              (std::vector<std::wstring>{L"1.02", L"1.03", L"1.04", L"1.05", L"1.06", L"1.07", L"2.07"}));
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-53.2Л-555-000 0.0.0.0.0-000-00000-000");
}

TEST(korda53_2l_outputs_page, four_kinds_and_no_regulators_in_menus)
{
    korda53_2l dev;
    page_driver p(dev, "outputs");
    p.select(channel::as_out(0, 0).number());
    for (int kind : {0, 1, 2, 3})
        EXPECT_TRUE(p.named("type").find_first("option[value='" + std::to_string(kind) + "']")) << kind;
    EXPECT_FALSE(p.named("type").find_first("option[value='4']"));
    // No channel menu of any page has a regulator group.
    editor_window w(dev);
    for (const hl::element& e : w.root().find_all("*"))
        EXPECT_NE(e.text(), L"Регуляторы");
}

// The points of a timed channel show their times in seconds; a typed time is kept by the point
// time setter once another channel is chosen.
TEST(korda53_2l_calcs_page, timed_points_in_seconds)
{
    korda53_2l dev;
    timed_channel(dev, 0, {{2.5, 1.f}, {600, 2.f}});
    page_driver p(dev, "calcs");
    p.select(0);
    const hl::element grid = p.named("task_points");
    const std::vector<hl::element> rows = grid.find_all("tr");
    ASSERT_GE(rows.size(), 3u);
    EXPECT_FLOAT_EQ(::kit::read_real(rows[1].child(1)), 2.5f);
    EXPECT_FLOAT_EQ(::kit::read_real(rows[2].child(1)), 600.f);
    p.type(rows[1].child(1), L"27");
    p.type(rows[2].child(1), L"20");
    p.select(1);
    const calc_task& kept = dev.calcs()[0].task();
    EXPECT_EQ(kept[0].code, 5u);
    EXPECT_TRUE(kept[0].slow);
    EXPECT_EQ(kept[1].code, 200u);
    EXPECT_FALSE(kept[1].slow);
    EXPECT_FLOAT_EQ(kept[1].value.rounded(), 2.f);
}

} // namespace
} // namespace k53l_test
