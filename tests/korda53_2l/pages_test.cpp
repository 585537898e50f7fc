// The editor pages of a КОРДА-53.2Л configuration where the layout decides: thirteen tabs without
// the regulators, the module's versions, outputs without PWM and channel menus without regulators.
#include "common/text.hpp"
#include "family53/channel.hpp"
#include "editors/grid_fields.hpp"
#include "kit/outputs53_page.hpp"
#include "kit/kinds53_page.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53l_test {
namespace pages_test {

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

TEST(korda53_2l_outputs_page, a_tick_and_an_edit_made_at_once_are_both_committed)
{
    outputs53_page::expect_a_tick_and_an_edit_both_kept<page_driver, korda53_2l>();
}

// The user opens a grid cell's menu and clicks the item of value.
void pick(const page_driver& p, const hl::element& cell, const std::string& value)
{
    p.click(cell);
    const hl::element menu = p.w.root().find_first(cell.get_attribute("menu"));
    ASSERT_TRUE(menu);
    p.click(menu.find_first("[value='" + value + "']"));
}

// A timed channel's grid: a scale cell before each duration, in seconds by the delay rule; the task
// has no start, stop or loop, and the table's header cells no identifiers.
TEST(korda53_2l_calcs_page, duration_grid_with_scales)
{
    korda53_2l dev;
    timed_channel(dev, 0, {{2.5, 1.f}, {600, 2.f}});
    page_driver p(dev, "calcs");
    p.select(0);
    const std::vector<hl::element> rows = p.named("task_points").find_all("tr");
    ASSERT_EQ(rows.size(), 33u);
    EXPECT_EQ(texts_of(rows[0], "th"),
              (std::vector<std::wstring>{L"Точка", L"Масштаб", L"Длительность этапа, с", L"Значение"}));
    EXPECT_EQ(rows[1].children_count(), 4u);
    EXPECT_EQ(rows[1].child(1).text(), L"0,1 c");
    EXPECT_FLOAT_EQ(::kit::read_real(rows[1].child(2)), 2.5f);
    EXPECT_TRUE(rows[1].child(2).test(".delay1"));
    EXPECT_EQ(rows[2].child(1).text(), L"5 c");
    EXPECT_EQ(rows[2].child(1).get_attribute("value"), L"5.0");
    EXPECT_FLOAT_EQ(::kit::read_real(rows[2].child(2)), 600.f);
    EXPECT_TRUE(rows[2].child(2).test(".delay2"));
    EXPECT_FLOAT_EQ(::kit::read_real(rows[2].child(3)), 2.f);
    EXPECT_EQ(texts_of(p.w.root().find_first("#scale_selection"), "option"),
              (std::vector<std::wstring>{L"0,1 c", L"5 c"}));
    for (const char* gone : {"task_start", "task_stop", "task_loop"})
        EXPECT_FALSE(p.named(gone)) << gone;
    for (const char* id : {"#point", "#valueX", "#valueY"})
        EXPECT_FALSE(p.find(id)) << id;
    EXPECT_TRUE(page_driver::shown(p.named("task_set")));
    EXPECT_FALSE(page_driver::shown(p.named("formula_set")));
    EXPECT_EQ(p.named("task_set").get_attribute("title"),
              L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться циклически\n\r(до "
              L"прихода сигнала останова)");
}

// A duration is typed in the scale its cell shows and kept by the point's rule: above 25.5 s in
// 5 s steps, else in 0.1 s steps; the next showing follows the kept scale.
TEST(korda53_2l_calcs_page, duration_scale_rule)
{
    struct row {
        const char* scale;
        const wchar_t* typed;
        unsigned code;
        bool slow;
        const wchar_t* shown_scale;
        float shown;
    };
    for (const row& r :
         {row{"5.0", L"20", 200, false, L"0,1 c", 20.f}, row{"5.0", L"30", 6, true, L"5 c", 30.f},
          row{"0.1", L"25,5", 255, false, L"0,1 c", 25.5f}, row{"5.0", L"1300", 255, true, L"5 c", 1275.f},
          row{"5.0", L"27", 250, false, L"0,1 c", 25.f}}) {
        SCOPED_TRACE(r.typed);
        korda53_2l dev;
        timed_channel(dev, 0, {{1, 1.f}, {2, 2.f}});
        page_driver p(dev, "calcs");
        p.select(0);
        const hl::element cells = p.named("task_points");
        hl::element first = ::kit::data_rows(cells)[0];
        pick(p, first.child(1), r.scale);
        p.type(first.child(2), r.typed);
        p.select(1);
        const calc_task::point& kept = dev.calcs()[0].task()[0];
        EXPECT_EQ(kept.code, r.code);
        EXPECT_EQ(kept.slow, r.slow);
        p.select(0);
        first = ::kit::data_rows(cells)[0];
        EXPECT_EQ(first.child(1).text(), r.shown_scale);
        EXPECT_FLOAT_EQ(::kit::read_real(first.child(2)), r.shown);
    }
}

// Choosing a scale reads the duration in it at once; the point count keeps 1 to 32 rows and
// normalises the scales of the points shown.
TEST(korda53_2l_calcs_page, scale_choice_and_point_count)
{
    korda53_2l dev;
    timed_channel(dev, 0, {{20, 1.f}, {2, 2.f}});
    page_driver p(dev, "calcs");
    p.select(0);
    const hl::element grid = p.named("task_points");
    pick(p, ::kit::data_rows(grid)[0].child(1), "5.0");
    EXPECT_EQ(::kit::data_rows(grid)[0].child(1).text(), L"5 c");
    EXPECT_FLOAT_EQ(::kit::read_real(::kit::data_rows(grid)[0].child(2)), 20.f);
    EXPECT_TRUE(::kit::data_rows(grid)[0].child(2).test(".delay2"));
    for (const auto& [typed, rows] : {std::pair{L"0", 1}, {L"40", 32}, {L"3", 3}}) {
        p.type("task_points_cnt", typed);
        int visible = 0;
        for (const hl::element& r : ::kit::data_rows(grid))
            visible += page_driver::shown(r) ? 1 : 0;
        EXPECT_EQ(visible, rows) << typed;
    }
    EXPECT_EQ(::kit::data_rows(grid)[0].child(1).text(), L"0,1 c");
    EXPECT_FLOAT_EQ(::kit::read_real(::kit::data_rows(grid)[0].child(2)), 20.f);
    p.type("table_points_cnt", L"1");
    EXPECT_EQ(::kit::control_value(p.named("table_points_cnt")).get(0), 2);
}

} // namespace

} // namespace pages_test
} // namespace k53l_test

namespace k53l_test {
namespace pages_test {

namespace {

TEST(korda53_2l_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53_2l>();
}

TEST(korda53_2l_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53_2l>();
}

} // namespace

} // namespace pages_test
} // namespace k53l_test
