// The КОРДА-53.ЛТ 1.00 editor pages: its eight tabs, the one kind of output, the two kinds of a
// calculated channel, the boards the modification page offers, and the three kinds of interface
// group with their counts and sliders.
#include "family53/calc_inputs.hpp"
#include "family53/iface_groups.hpp"
#include "family53/pages/ifaces_editor.hpp"
#include "kit/kinds53_page.hpp"
#include "kit/out_types53_page.hpp"
#include "page_fixture.hpp"

#include "common/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k53lt_test {
namespace pages_test {

namespace {

using page_checks::option_values;

// The page numbers its items by display type: type x 1000 a kind's header, + 1 its first group.
constexpr int trends = 2, bars = 3, signals = 4;

// The tab strip: its panels and their captions, in order.
TEST(korda53lt_pages, eight_tabs)
{
    korda53lt dev;
    editor_window w(dev);
    std::vector<std::string> panels;
    std::vector<std::wstring> captions;
    for (const hl::element& h : w.root().find_all(".tabs > .strip > [panel]")) {
        panels.push_back(utf16_to_utf8(h.get_attribute("panel")));
        captions.push_back(h.text());
    }
    EXPECT_EQ(panels,
              (std::vector<std::string>{"params", "inputs", "calcs", "outputs", "exts", "trends", "iface", "general"}));
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Модификация", L"Входы", L"Расчетные каналы", L"Выходы",
                                                   L"Внешние каналы", L"Тренды", L"Интерфейсные группы", L"Общие"}));
}

// The 50-byte block keeps the port and the bus but no slave flag: the general page has no box for
// one, and opened on a stored configuration it is no change.
TEST(korda53lt_general_page, no_slave_box_and_no_change_untouched)
{
    korda53lt dev = rich_config();
    page_driver p(dev, "general");
    EXPECT_FALSE(p.root().find_first("[name='net_slave']"));
    EXPECT_EQ(p.root().text().find(L"Подчиненный"), std::wstring::npos);
    EXPECT_TRUE(p.named("net_number"));
    EXPECT_FALSE(p.w.ed->is_modified());
}

// Every output of the three boards is a signal output: the kind is shown, alone and disabled, and the
// second program and the memory block are not there.
TEST(korda53lt_outputs_page, one_kind_always_disabled)
{
    korda53lt dev;
    page_driver p(dev, "outputs");
    for (const int key : {164, 168, 173, 178}) {
        SCOPED_TRACE(key);
        p.select(key);
        p.click("enabled");
        ASSERT_TRUE(p.named("enabled").get_state(hl::STATE_CHECKED));
        const hl::element kind = p.find("[name='dtype'] [name='type']");
        ASSERT_TRUE(kind);
        EXPECT_TRUE(page_driver::shown(p.named("dtype")));
        EXPECT_TRUE(page_driver::disabled(kind));
        EXPECT_EQ(texts_of(kind), std::vector<std::wstring>{L"Сигнальный"});
        EXPECT_EQ(kind.find_first("caption").text(), L"Сигнальный");
        for (const char* gone : {"is_memblock", "off_fml"})
            EXPECT_FALSE(p.named(gone) && page_driver::shown(p.named(gone))) << gone;
    }
}

// The record holds the signal type alone: the page offers it, and a file's other type is named.
TEST(korda53lt_outputs_page, offers_the_type_its_record_holds)
{
    out_types53_page::expect_offered_types_are_held<page_driver, korda53lt>({L"Сигнальный"});
    out_types53_page::expect_an_unheld_type_named<korda53lt>(out_type_definition::discrete);
    out_types53_page::expect_an_unheld_type_named<korda53lt>(out_type_definition::start);
}

// The record of a calculated channel holds a formula or a table: the page offers those two.
TEST(korda53lt_calcs_page, offers_only_the_kinds_the_record_holds)
{
    using K = calc_type_definition;
    korda53lt dev;
    page_driver p(dev, "calcs");
    p.select(0);
    EXPECT_EQ(option_values(p.find(".editor [name='type']")), (std::vector<int>{K::fml, K::tbl}));
    EXPECT_EQ(texts_of(p.find(".editor [name='type']")), (std::vector<std::wstring>{L"Формула", L"Таблица"}));
}

// One firmware version; the input boards never offer the fixed eight-input module; ВЫХ2 a relay board
// only, the "9б" board on ВЫХ5 only while ВХ2 is empty; ВЫХ6 the current-output board only.
TEST(korda53lt_params_page, versions_and_boards)
{
    korda53lt dev;
    page_driver p(dev, "params");
    EXPECT_EQ(texts_of(p.find("#ver_po")).size(), 1u);
    EXPECT_EQ(p.text(p.find("#ver_po")), L"1A");
    const std::vector<hl::element> inps = p.root().find_all("[name='inps'] widget[type='select-dropdown']");
    const std::vector<hl::element> outs = p.root().find_all("[name='outs'] widget[type='select-dropdown']");
    ASSERT_EQ(inps.size(), 3u);
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(p.root().find_all("[name='ext_k83'] widget[type='select-dropdown']").size(), 5u);
    for (const hl::element& s : inps) {
        const std::vector<int> v = option_values(s);
        EXPECT_EQ(std::count(v.begin(), v.end(), 99), 0);
    }
    EXPECT_EQ(option_values(outs[0]), (std::vector<int>{0, 1}));
    EXPECT_EQ(option_values(outs[2]), (std::vector<int>{0, 4}));
    EXPECT_EQ(option_values(outs[1]), (std::vector<int>{0, 1, 5}));

    const int board = option_values(inps[1]).back();
    struct row {
        int in2, out5_before, out5_after;
        bool nine_b_disabled;
    } const rows[] = {{0, 5, 5, false}, {board, 5, 0, true}, {board, 1, 1, true}, {0, 1, 1, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.in2) + " " + std::to_string(r.out5_before));
        p.choose(inps[1], 0);
        p.choose(outs[1], r.out5_before);
        p.choose(inps[1], r.in2);
        EXPECT_EQ(p.text(outs[1]), std::to_wstring(r.out5_after));
        EXPECT_EQ(page_driver::disabled(page_checks::item(outs[1], 5)), r.nine_b_disabled);
    }
}

// Three kinds of group with their own most; a count typed reaches the device at once, cut to the most;
// a count below the current group moves to the kind's header.
TEST(korda53lt_iface_page, three_kinds_and_their_counts)
{
    korda53lt dev;
    page_driver p(dev, "iface");
    for (const int kind : {trends, bars, signals})
        ASSERT_TRUE(p.option(kind * 1000)) << kind;
    EXPECT_FALSE(p.option(5000));
    const auto count_of = [&](int kind) {
        const iface_groups& g = dev.ifaces();
        const std::size_t counts[] = {g.trend_screens.size(), g.bar_screens.size(), g.analog_screens.size()};
        return counts[kind - trends];
    };
    struct row {
        int kind;
        const wchar_t* typed;
        std::size_t stored;
    } const rows[] = {{trends, L"20", 16}, {trends, L"5", 5},   {bars, L"17", 16},
                      {bars, L"0", 0},     {signals, L"12", 8}, {signals, L"3", 3}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + " " + utf16_to_utf8(r.typed));
        const hl::element count = p.option(r.kind * 1000).find_first("input[name='group_count']");
        ASSERT_TRUE(count);
        p.type(count, r.typed);
        EXPECT_EQ(count_of(r.kind), r.stored);
    }
    p.select(trends * 1000 + 5);
    p.type(p.option(trends * 1000).find_first("input[name='group_count']"), L"3");
    EXPECT_EQ(p.w.page<ifaces_editor>("iface").current_key().get(0), trends * 1000);
    EXPECT_FALSE(page_driver::shown(p.option(trends * 1000 + 4)));
    EXPECT_FALSE(page_driver::shown(p.find(".editor")));
}

// What each kind shows: eight trends with the orientation and the placement, sixteen channels with
// the orientation, the signalling group's 6 x 4 cells without either; the slider captions follow the
// orientation.
TEST(korda53lt_iface_page, kinds_shown)
{
    korda53lt dev;
    dev.ifaces().trend_screens.resize(1);
    dev.ifaces().bar_screens.resize(1);
    dev.ifaces().analog_screens.resize(1);
    // The last of the 24 cells: column 4, row 6.
    dev.ifaces().analog_screens[0][23] = 1;
    page_driver p(dev, "iface");
    struct row {
        int key;
        std::size_t cells;
        bool orientation, placement;
    } const rows[] = {
        {trends * 1000 + 1, 8, true, true}, {bars * 1000 + 1, 16, true, false}, {signals * 1000 + 1, 24, false, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.key);
        p.select(r.key);
        EXPECT_TRUE(page_driver::shown(p.find(".editor")));
        EXPECT_EQ(p.named("data").find_all("td[menu]").size(), r.cells);
        EXPECT_EQ(page_driver::shown(p.named("orientation")), r.orientation);
        EXPECT_EQ(page_driver::shown(p.named("placement")), r.placement);
    }
    const std::vector<hl::element> cells = p.named("data").find_all("tr");
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[6].child(4).get_attribute("value"), L"1");
    p.w.page_at("iface").commit();
    EXPECT_EQ(dev.ifaces().analog_screens[0][23], 1u);
    p.select(trends * 1000 + 1);
    for (const bool horz : {true, false, true}) {
        p.view().user_value(p.named("orient"), hl::value(horz));
        const wchar_t* across = horz ? L"горизонтали" : L"вертикали";
        EXPECT_EQ(p.named("tr_dir1").text(), across);
        EXPECT_EQ(p.named("tr_dir2").text(), across);
    }
    p.type("pos", L"Щит");
    p.w.page_at("iface").commit();
    EXPECT_TRUE(dev.ifaces().trend_screens[0].is_horz());
}

// The shift and the scale of a trend group stay within the whole height together: the slider moved
// past it is held at what the other leaves.
TEST(korda53lt_iface_page, shift_and_scale_sliders)
{
    korda53lt dev;
    dev.ifaces().trend_screens.resize(1);
    page_driver p(dev, "iface");
    p.select(trends * 1000 + 1);
    struct row {
        const char* moved;
        int value;
        int shift, scale;
    } const rows[] = {{"sc", 100, 0, 100}, {"off", 30, 0, 100}, {"sc", 60, 0, 60},
                      {"off", 30, 30, 60}, {"off", 90, 40, 60}, {"sc", 90, 40, 60}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.moved) + " " + std::to_string(r.value));
        p.view().user_value(p.named(r.moved), hl::value(r.value));
        EXPECT_EQ(p.text("off"), std::to_wstring(r.shift));
        EXPECT_EQ(p.text("sc"), std::to_wstring(r.scale));
    }
}

} // namespace

} // namespace pages_test
} // namespace k53lt_test

namespace k53lt_test {
namespace pages_test {

namespace {

// An analog external channel pasted onto the discrete one an output's formula names by its state:
// the output's record cannot hold the term, and validation refuses it with the output's record,
// which leads to the output on its page.
TEST(korda53lt_exts_page, a_pasted_channel_of_another_kind_is_refused_by_the_output_naming_it)
{
    korda53lt dev = rich_config();
    ASSERT_NE(dev.exts()[0].is_dsc(), dev.exts()[17].is_dsc());
    page_driver p(dev, "exts");
    p.select(0);
    const std::unique_ptr<::unit> copied = p.w.ed->copy();
    p.select(17);
    p.w.ed->paste(*copied);
    p.select(0);
    ASSERT_EQ(dev.exts()[17].is_dsc(), dev.exts()[0].is_dsc());
    ::unit::validator v(dev);
    dev.validate(v);
    const ::unit::validator::record* refusal = nullptr;
    for (const auto& r : v)
        if (r.type() == ::unit::validator::record::error && r.source() == &dev.outs()[0][0]
            && r.descr().find(L"В18 без уставки не может храниться в контроллере") != std::wstring::npos)
            refusal = &r;
    ASSERT_NE(refusal, nullptr);
    ASSERT_TRUE(p.w.ed->navigate(*refusal));
    EXPECT_TRUE(p.w.tab("outputs").has_attribute("selected"));
}

} // namespace

} // namespace pages_test
} // namespace k53lt_test

namespace k53lt_test {
namespace pages_test {

namespace {

TEST(korda53lt_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53lt>();
}

TEST(korda53lt_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53lt>();
}

} // namespace

} // namespace pages_test
} // namespace k53lt_test
