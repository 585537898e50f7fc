/*
 * Drives the cyclogram page in a test host as a user would, by clicks, menu picks, typing and tab
 * changes, and compares what the page shows with what the device model holds. cycle_page owns both
 * the device and the host, so a test reads widgets through its helpers and the model through dev.
 * Edits wait in the page until another stage is selected, commit is called or the tab is left, and
 * a test that expects them in the model does one of these first. Expected stages come from a new
 * stage_config, as the page writes into its own device.
 */
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/cyclogram_editor.hpp"
#include "family53/regulators.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace cyclogram_page_test {

namespace {

using stage = cyclogram::stage;
using points_map = stage::points_map;
using P = cycle_point_definition;
using record = unit::validator::record;
namespace win = platform::win;
using ::kit::data_rows;
using ::kit::get_int_value;
using ::kit::read_time;

// Channel values of the page: channel number + 1.
int value_of(const channel& c)
{
    // The added 1 leaves 0 free to mean no channel, the value that the lists and the stage's
    // fields use for an empty choice. Going back takes the 1 off again, as
    // channel(values().out_off - 1) does below.
    return c.number() + 1;
}

// The page's channel values, taken from the bound profile.
struct page_values {
    // The names fit the device that stage_config builds, not the channels as such: of the first
    // module's outputs it enables index 0 and 3, makes index 1 a PWM output and leaves index 2 out
    // of use. Change the two together.
    int out_on = value_of(channel::as_out(0, 0));
    int out_pwm = value_of(channel::as_out(0, 1));
    int out_off = value_of(channel::as_out(0, 2));
    int out_other = value_of(channel::as_out(0, 3));
    int inp = value_of(channel::as_inp(0, 0));
    int inp_dsc = value_of(channel::as_inp(0, 1));
    int inp_other = value_of(channel::as_inp(0, 5));
    int ext_analog = value_of(channel::as_extrn(0));
    int ext_dsc = value_of(channel::as_extrn(17));
    int loop = value_of(channel::as_reg(0));
    // Stands for the regulator that stage_config sets to the manual task, so no list should offer
    // it, while loop follows the cyclogram and is offered as a channel.
    int loop_manual = value_of(channel::as_reg(2));
};

page_values values()
{
    // Built anew on each call, so the channel numbers are worked out while a test runs and not
    // during static initialisation.
    return {};
}

// Outputs 1 and 4 in use, output 2 a PWM output, output 3 out of use; loop 1 follows the
// cyclogram, loop 3 is set by hand; stage 3 set up in every field.
korda53_2ln stage_config()
{
    korda53_2ln d = rich_config();
    d.outs()[0][0].set_enabled(true);
    d.outs()[0][1].set_enabled(true);
    // Enabled and yet a PWM output: the lists must leave it out for its type alone.
    d.outs()[0][1].set_type(out_type_definition::pwm);
    d.outs()[0][3].set_enabled(true);
    d.regs()[0].set_enabled(true);
    d.regs()[0].set_task(regulator_task_definition::cycle);
    d.regs()[2].set_enabled(true);
    d.regs()[2].set_task(regulator_task_definition::manual);
    d.cycle().set_enabled(true);
    stage& s = d.cycle()[3];
    s.set_enabled(true);
    s.set_pos(L"Нагрев");
    s.set_arch(true);
    s.set_infinite(false);
    s.set_length({0, 10, 0});
    s.set_next(4);
    s.set_timed(true);
    s.set_start({6, 30, 15});
    // A bitset string has bit 0 at its right end, so this sets bits 0 and 2, which the page shows
    // as its first and third day buttons.
    s.set_days(std::bitset<7>("0000101"));
    s.jumps()[0] = {unsigned(values().out_on), 5};
    // The condition is an output that is out of use. It lets the tests see that a stored choice no
    // longer on offer is still shown and written back unchanged.
    s.jumps()[11] = {unsigned(values().out_off), 12};
    points_map& m = s.maps()[2];
    m.set_chan(unsigned(values().inp));
    // A point pairs an action with a time. The page shows zero_blk as 1, one_all as 2 and inv_rest
    // as 3, so this parameter reads 1, 3 and then ten zeros.
    m[0] = {P::zero_blk, {0, 1, 0}};
    m[1] = {P::inv_rest, {0, 2, 30}};
    points_map& r = s.maps()[4];
    r.set_chan(unsigned(values().loop));
    // A function goes with a loop that follows the cyclogram; for a parameter on an input, like
    // the one above, the function list is locked.
    r.set_func(unsigned(values().ext_analog));
    r[0] = {P::one_all, {1, 0, 0}};
    return d;
}

// Keeps a device and the page shown on it together for one test. The page edits dev itself, not a
// copy, so a test can read the model straight after an action and can also change it behind the
// page's back.
struct cycle_page {
    explicit cycle_page(korda53_2ln d = stage_config()) : dev(std::move(d))
    {
        host = page_host::make<cyclogram_editor>(dev, "cycle");
    }
    cyclogram_editor& page() const { return host->as<cyclogram_editor>(); }
    cyclogram_editor::stage_editor& stages() const { return page().stages(); }
    hl::element named(const std::string& name) const { return host->named(name); }
    // The prefix is needed because a box named enabled exists twice, in the stage editor and among
    // the cyclogram's settings; the bare name would not tell them apart.
    hl::element editor_field(const std::string& name) const { return host->field(".editor [name='" + name + "']"); }
    hl::element flag(const std::string& name) const { return host->field("[name='settings'] [name='" + name + "']"); }
    // The header row is not among these, so index 0 is jump 1. Selectors that count tr elements do
    // see the header and are one higher.
    std::vector<hl::element> jump_rows() const { return data_rows(named("jumps")); }
    std::vector<hl::element> map_rows() const { return data_rows(named("map")); }
    // The user opens the cell's menu and clicks the item of value.
    void pick(const hl::element& cell, int value) const
    {
        // The cell's menu attribute is itself a selector for the popup, searched from the root and
        // not within the cell. The cell is clicked first, so that the popup is open for this cell
        // when its item is clicked.
        host->click(cell);
        const hl::element menu = host->root().find_first(cell.get_attribute("menu"));
        host->click(menu.find_first("[value='" + std::to_string(value) + "']"));
    }
    // Gives -1 for a cell without a number, which matches no channel, stage or action and so fails
    // a comparison instead of passing as 0.
    int cell_value(const hl::element& cell) const { return ::korda53_2ln::get_value_attr(cell).get(-1); }
    std::vector<int> actions() const
    {
        std::vector<int> out;
        for (const hl::element& row : map_rows())
            out.push_back(cell_value(row.child(1)));
        return out;
    }
    // The first row speaks for the table: the menu of its action cell tells whether input, output
    // or regulator actions are on offer.
    std::wstring map_menu() const { return map_rows().front().child(1).get_attribute("menu"); }
    // The active attribute is the mark in a list: on a stage number it means that the stage is
    // enabled, on a parameter number that the parameter has a channel.
    bool active(const std::string& list, int value) const
    {
        return named(list).find_first("option[value='" + std::to_string(value) + "']").has_attribute("active");
    }

    // Declared before host so that it is built first and destroyed last; the page works on this
    // object for as long as the host lives. Moving a cycle_page would leave the page on the old
    // device.
    korda53_2ln dev;
    std::unique_ptr<page_host> host;
};

bool has_option(const hl::element& list, int value)
{
    // A search that finds nothing gives an empty element, which converts to false.
    return bool(list.find_first("option[value='" + std::to_string(value) + "']"));
}

TEST(cyclogram_page, a_stage_shows_every_field_and_reads_back_unchanged)
{
    cycle_page p;
    const auto nav = options_of(p.host->field(".nav"));
    ASSERT_EQ(nav.size(), 13u);
    EXPECT_EQ(nav[0], L"0=Стадия ОЖ");
    EXPECT_EQ(nav[12], L"12=Стадия 12");
    EXPECT_TRUE(p.host->option(3).has_attribute("active"));
    EXPECT_FALSE(p.host->option(4).has_attribute("active"));

    p.host->select(3);
    EXPECT_EQ(p.host->field(".editor .caption").text(), L"Стадия 3");
    EXPECT_TRUE(is_checked(p.editor_field("enabled")));
    EXPECT_EQ(p.host->text("pos"), L"Нагрев");
    EXPECT_TRUE(is_checked(p.named("arch")));
    // durable is the reverse of the model's infinite flag: checked means that the stage has a
    // length.
    EXPECT_TRUE(is_checked(p.named("durable")));
    EXPECT_EQ(read_time(p.named("length")), (timestamp::time{0, 10, 0}));
    EXPECT_EQ(int_value(p.named("next"), -1), 4);
    EXPECT_TRUE(is_checked(p.named("timed")));
    EXPECT_EQ(read_time(p.named("start")), (timestamp::time{6, 30, 15}));
    const auto days = p.named("week_days").find_all("button");
    ASSERT_EQ(days.size(), 7u);
    for (std::size_t k = 0; k < days.size(); ++k)
        EXPECT_EQ(is_checked(days[k]), k == 0 || k == 2) << k;
    const auto jumps = p.jump_rows();
    ASSERT_EQ(jumps.size(), 12u);
    EXPECT_EQ(jumps[0].child(0).text(), L"1");
    EXPECT_EQ(jumps[11].child(0).text(), L"12");
    EXPECT_EQ(jumps[0].child(1).text(), p.dev.outs()[0][0].name());
    EXPECT_EQ(jumps[0].child(2).text(), L"Стадия 5");
    EXPECT_EQ(jumps[1].child(1).text(), L"нет");
    // An output out of use is no condition to choose, but a stored one keeps its name.
    EXPECT_EQ(jumps[11].child(1).text(), channel(values().out_off - 1).global_name());
    EXPECT_EQ(p.cell_value(jumps[11].child(1)), values().out_off);
    // The parameter numbers of the parameters with a channel are marked.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(p.active("map_num", i), i == 2 || i == 4) << i;

    EXPECT_FALSE(p.page().is_modified());
    // Builds the stage back from the panel, so a value shown in a form that cannot be read back is
    // caught here, before anything is saved.
    EXPECT_TRUE(p.stages().read_stage() == p.dev.cycle()[3]);
    // Selecting a stage puts the one being left into the model. Passing over untouched stages, the
    // first and the last included, must leave the whole cyclogram as it was and raise no modified
    // mark.
    for (int key : {0, 5, 12, 3}) {
        p.host->select(key);
        EXPECT_FALSE(p.page().is_modified()) << key;
    }
    EXPECT_TRUE(p.dev.cycle() == stage_config().cycle());
}

TEST(cyclogram_page, the_lists_offer_the_channels_each_field_takes)
{
    cycle_page p;
    p.host->select(3);
    const hl::element conditions = p.host->field("menu.popup[name='chan_list']");
    const hl::element chans = p.named("map_chan");
    const hl::element funcs = p.named("map_func");
    // Each row is a channel value and the three lists that may hold it. Conditions take outputs in
    // use that are not PWM; the channel list adds inputs, external channels and the loop that
    // follows the cyclogram; the function list leaves out outputs, loops and the discrete sources.
    // 0 is in all three, since it is how a choice is cleared.
    const struct {
        int value;
        bool condition, chan, func;
    } rows[] = {
        {0, true, true, true},
        {values().out_on, true, true, false},
        {values().out_other, true, true, false},
        {values().out_pwm, false, false, false},
        {values().out_off, false, false, false},
        {values().inp, false, true, true},
        {values().inp_dsc, false, true, false},
        {values().ext_analog, false, true, true},
        {values().ext_dsc, false, true, false},
        {values().loop, false, true, false},
        {values().loop_manual, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(has_option(conditions, r.value), r.condition);
        EXPECT_EQ(has_option(chans, r.value), r.chan);
        EXPECT_EQ(has_option(funcs, r.value), r.func);
    }
    // Stage choices name the stages with their own names, the enabled ones marked.
    const auto next = options_of(p.named("next"));
    ASSERT_EQ(next.size(), 13u);
    EXPECT_EQ(next[3], L"3=Стадия 3 - Нагрев");
    EXPECT_TRUE(p.active("next", 0));
    EXPECT_FALSE(p.active("next", 4));
    // Unchecking the stage's box marks it off in the stage choices at once.
    p.host->click(p.editor_field("enabled"));
    // No other stage has been selected and nothing committed, so the mark has to follow the box
    // and not the model.
    EXPECT_FALSE(p.active("next", 3));
    EXPECT_FALSE(p.host->option(3).has_attribute("active"));
}

TEST(cyclogram_page, the_first_stage_and_the_duration_box_lock_their_fields)
{
    korda53_2ln d = stage_config();
    // A cleared stage has both boxes unchecked. Setting them here lets the checks below tell a
    // value that is shown from a box that was merely locked.
    d.cycle()[0].set_infinite(false);
    d.cycle()[0].set_timed(true);
    cycle_page p(std::move(d));
    p.host->select(0);
    // Locked, the boxes show what the stage holds and give it back.
    for (const char* name : {"durable", "timed"}) {
        EXPECT_TRUE(page_host::disabled(p.named(name))) << name;
        EXPECT_TRUE(is_checked(p.named(name))) << name;
    }
    for (const char* name : {"length", "next", "start"})
        EXPECT_TRUE(page_host::disabled(p.named(name))) << name;
    EXPECT_TRUE(page_host::disabled(p.editor_field("enabled")));
    // Locked widgets must still be read: if they were skipped, writing stage 0 back would lose
    // these two settings.
    const stage first = p.stages().read_stage();
    EXPECT_FALSE(first.is_infinite());
    EXPECT_TRUE(first.is_timed());
    EXPECT_TRUE(first.is_enabled());

    p.host->select(3);
    EXPECT_FALSE(page_host::disabled(p.editor_field("enabled")));
    // Each box with the fields it rules. The two clicks in the loop uncheck it and check it again,
    // so a row ends as it began and the next starts from stage 3 as configured.
    const struct {
        const char* box;
        std::vector<const char*> fields;
    } boxes[] = {{"durable", {"length", "next"}}, {"timed", {"start"}}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        p.host->click(b.box);
        for (const char* f : b.fields)
            EXPECT_TRUE(page_host::disabled(p.named(f))) << f;
        p.host->click(b.box);
        for (const char* f : b.fields)
            EXPECT_FALSE(page_host::disabled(p.named(f))) << f;
    }
    p.host->click("durable");
    p.host->click("timed");
    // The day buttons answer to the timed box as well, though the table above names just start.
    EXPECT_TRUE(page_host::disabled(p.named("week_days").find_first("button")));
    p.host->select(4);
    EXPECT_TRUE(p.dev.cycle()[3].is_infinite());
    EXPECT_FALSE(p.dev.cycle()[3].is_timed());
    // Unchecking durable locks the length but does not clear it, so the ten minutes still reach
    // the model beside the infinite flag.
    EXPECT_EQ(p.dev.cycle()[3].length(), (timestamp::time{0, 10, 0}));
}

TEST(cyclogram_page, a_jump_set_with_the_mouse_reaches_the_model_when_the_stage_is_left)
{
    cycle_page p;
    p.host->select(3);
    // These row handles are kept across the picks: a pick changes the cells in place, so the same
    // elements can be read afterwards.
    const auto rows = p.jump_rows();
    p.pick(rows[1].child(1), values().out_other);
    p.pick(rows[1].child(2), 7);
    EXPECT_EQ(rows[1].child(1).text(), p.dev.outs()[0][3].name());
    EXPECT_EQ(rows[1].child(2).text(), L"Стадия 7");
    // Clearing a condition takes "нет".
    p.pick(rows[0].child(1), 0);
    EXPECT_TRUE(p.page().is_modified());
    p.host->select(6);
    const auto& jumps = p.dev.cycle()[3].jumps();
    EXPECT_EQ(jumps[1], (stage::jump{unsigned(values().out_other), 7}));
    EXPECT_EQ(jumps[0].cause, 0u);
    // A jump that was not touched goes back with its condition even though the list does not offer
    // that output.
    EXPECT_EQ(jumps[11], (stage::jump{unsigned(values().out_off), 12}));
}

TEST(cyclogram_page, a_new_channel_kind_starts_the_actions_afresh)
{
    const auto inp_menu = L"menu.popup[name='inp_act']";
    const auto out_menu = L"menu.popup[name='out_act']";
    const auto reg_menu = L"menu.popup[name='reg_act']";
    // Each row changes a parameter's channel from one value to another. Inputs and external
    // channels share one set of actions, outputs have a second and loops a third; reset is true
    // where the change crosses from one set to another, as the same number names a different
    // action there. Choosing 0 keeps the last menu and the actions but locks the points. func and
    // points say which widgets are open afterwards, and shown is the text of the fourth point.
    const struct {
        int from, to;
        bool reset;
        std::wstring menu;
        bool func, points;
        std::wstring shown;
    } rows[] = {
        {values().inp, values().inp_other, false, inp_menu, false, true, L"Исключить из всех выходов"},
        {values().inp, values().ext_analog, false, inp_menu, false, true, L"Исключить из всех выходов"},
        {values().out_on, values().inp, true, inp_menu, false, true, L"Ничего не делать"},
        {values().loop, values().inp, true, inp_menu, false, true, L"Ничего не делать"},
        {values().inp, values().out_on, true, out_menu, false, true, L"Ничего не делать"},
        {values().out_on, values().out_other, false, out_menu, false, true, L"Установить в 1"},
        {values().inp, values().loop, true, reg_menu, true, true, L"Ничего не делать"},
        {values().inp, 0, false, inp_menu, false, false, L"Исключить из всех выходов"},
    };
    // Row i of the table goes to parameter i of stage 5, put in use first.
    cycle_page p;
    p.host->select(5);
    p.host->click(p.editor_field("enabled"));
    // A separate parameter per row means that no row starts from what an earlier one left, and the
    // results can be read from one stage at the end.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(std::to_string(r.from) + " -> " + std::to_string(r.to));
        p.host->choose("map_num", int(i));
        p.host->choose("map_chan", r.from);
        // Point 1 gets action 1, and point 4 gets action 2 with a time of five minutes, under the
        // first channel's menu. After out_on to out_other the 2 is still there; after out_on to
        // inp it reads 0.
        p.pick(p.map_rows()[0].child(1), 1);
        p.pick(p.map_rows()[3].child(1), 2);
        p.host->type(p.map_rows()[3].child(2), L"0:05:00");
        p.host->choose("map_chan", r.to);
        EXPECT_EQ(p.map_menu(), r.menu);
        EXPECT_EQ(p.actions()[0], r.reset ? 0 : 1);
        EXPECT_EQ(p.actions()[3], r.reset ? 0 : 2);
        // Action 2 reads differently in each menu, so this also proves that the text comes from
        // the right one.
        EXPECT_EQ(p.map_rows()[3].child(1).text(), r.shown);
        EXPECT_EQ(!page_host::disabled(p.named("map_func")), r.func);
        EXPECT_EQ(!page_host::disabled(p.named("map")), r.points);
        EXPECT_EQ(p.active("map_num", int(i)), r.to != 0);
    }
    p.host->select(4);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const points_map& m = p.dev.cycle()[5].maps()[i];
        EXPECT_EQ(int(m.chan()), rows[i].to) << i;
        EXPECT_EQ(m[0].type.value(), rows[i].reset ? P::none : P::zero_blk) << i;
        // A reset drops the action and not the time: the five minutes stay in each row, even where
        // the type went back to none.
        EXPECT_EQ(m[3].time, (timestamp::time{0, 5, 0})) << i;
    }
}

TEST(cyclogram_page, a_parameter_keeps_its_edits_while_another_is_shown)
{
    cycle_page p;
    p.host->select(3);
    EXPECT_EQ(get_int_value(p.named("map_chan")), 0);
    p.host->choose("map_num", 2);
    EXPECT_EQ(get_int_value(p.named("map_chan")), values().inp);
    EXPECT_EQ(p.actions(), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.map_rows()[1].child(1).text(), L"Включить в логику");
    EXPECT_EQ(read_time(p.map_rows()[1].child(2)), (timestamp::time{0, 2, 30}));

    p.pick(p.map_rows()[2].child(1), 2);
    // Switching parameters has to keep the points on show first, or the pick just made at the
    // third point would be lost under those of parameter index 4.
    p.host->choose("map_num", 4);
    EXPECT_EQ(get_int_value(p.named("map_chan")), values().loop);
    EXPECT_EQ(get_int_value(p.named("map_func")), values().ext_analog);
    EXPECT_EQ(p.map_menu(), L"menu.popup[name='reg_act']");
    EXPECT_EQ(p.map_rows()[0].child(1).text(), L"Установить группу 2");
    // A parameter without a channel has nothing to act on.
    p.host->choose("map_num", 7);
    EXPECT_TRUE(page_host::disabled(p.named("map")));
    EXPECT_TRUE(page_host::disabled(p.named("map_func")));
    p.host->choose("map_num", 2);
    EXPECT_EQ(p.actions()[2], 2);
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_EQ(p.dev.cycle()[3].maps()[2][2].type.value(), P::one_all);
    // Merely showing a parameter must not alter it on commit.
    EXPECT_TRUE(p.dev.cycle()[3].maps()[4] == stage_config().cycle()[3].maps()[4]);
}

TEST(cyclogram_page, the_reset_buttons_ask_first_and_change_only_the_panel)
{
    cycle_page p;
    p.host->select(3);
    // answer_boxes runs the click, gives the listed answers to the message boxes it raises and
    // returns their texts. One text means that one box came up; a No must leave the page
    // unmodified.
    const auto texts = answer_boxes([&] { p.host->click("stage_clear"); }, {win::IDNO});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Установить значения по умолчанию для текущей стадии?"), std::wstring::npos);
    EXPECT_FALSE(p.page().is_modified());

    p.host->choose("map_num", 2);
    const auto map_texts = answer_boxes([&] { p.host->click("param_clear"); }, {win::IDYES});
    ASSERT_EQ(map_texts.size(), 1u);
    EXPECT_NE(map_texts[0].find(L"Установить значения по умолчанию для текущего параметра в стадии?"),
              std::wstring::npos);
    EXPECT_EQ(get_int_value(p.named("map_chan")), 0);
    EXPECT_EQ(p.actions(), std::vector<int>(12, 0));
    EXPECT_FALSE(p.active("map_num", 2));
    // The question was answered with Yes, yet the model still holds the old parameter: clearing
    // works on the panel, and the commit further down carries it over.
    EXPECT_TRUE(p.dev.cycle()[3].maps()[2] == stage_config().cycle()[3].maps()[2]);

    answer_boxes([&] { p.host->click("stage_clear"); }, {win::IDYES});
    EXPECT_FALSE(is_checked(p.editor_field("enabled")));
    EXPECT_EQ(p.host->text("pos"), L"");
    EXPECT_FALSE(is_checked(p.named("durable")));
    EXPECT_FALSE(is_checked(p.named("timed")));
    EXPECT_EQ(p.jump_rows()[0].child(1).text(), L"нет");
    EXPECT_EQ(p.cell_value(p.jump_rows()[11].child(1)), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(p.active("map_num", i)) << i;
    EXPECT_TRUE(p.dev.cycle()[3] == stage_config().cycle()[3]);
    p.page().commit();
    EXPECT_TRUE(p.dev.cycle()[3] == stage());
    // The defaults must not take the stage's number with them, since 3 is also its place in the
    // cyclogram.
    EXPECT_EQ(p.dev.cycle()[3].num(), 3u);
}

TEST(cyclogram_page, a_validation_record_shows_its_field)
{
    cycle_page p;
    // Causes number the fields of a stage. Jump conditions run from 3 and jump targets from 15, so
    // 26 is the target of jump 12, in row 13 once the header is counted. Parameter channels run
    // from 27 and functions from 39: 29 is the channel of index 2, 43 the function of index 4.
    // Point times take 12 causes per parameter, so 12 * 2 + 1 is the second point of index 2.
    const struct {
        int cause;
        std::string field;
        int map_num;
    } rows[] = {
        {1, "[name='length']", 0},
        {2, "[name='next']", 0},
        {3, "[name='jumps'] tr:nth-child(2) > td:nth-child(2)", 0},
        {26, "[name='jumps'] tr:nth-child(13) > td:nth-child(3)", 0},
        {stage::START_CAUSE, "[name='start']", 0},
        {stage::POINT_TIME_CAUSE + 12 * 2 + 1, "[name='map'] tr:nth-child(3) > td:nth-child(3)", 2},
        {29, "[name='map_chan']", 2},
        {43, "[name='map_func']", 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cause);
        // Moves away first, so that navigate has to bring stage 3 back itself in every round.
        p.host->select(6);
        ASSERT_TRUE(p.page().navigate(record(record::error, L"", &p.dev.cycle()[3], r.cause)));
        EXPECT_EQ(p.stages().current_index(), 3);
        const hl::element field = p.host->field(r.field);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field.get_state(hl::STATE_FOCUS));
        EXPECT_EQ(int_value(p.named("map_num"), -1), r.map_num);
    }
    EXPECT_EQ(get_int_value(p.named("map_chan")), values().loop);
    // Cause 1 is a good field number for a stage, but the subject here is the whole cyclogram,
    // then the general settings. navigate has to refuse by subject, not by cause.
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &p.dev.cycle(), 1)));
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &p.dev.gen(), 1)));
}

TEST(cyclogram_page, a_pasted_stage_is_shown_under_the_stage_selected)
{
    cycle_page p;
    EXPECT_FALSE(p.page().can_copy());
    p.host->select(3);
    ASSERT_TRUE(p.page().can_copy());
    const auto copied = p.page().copy();
    p.host->select(8);
    ASSERT_TRUE(p.page().can_paste(*copied));
    EXPECT_FALSE(p.page().can_paste(p.dev.cycle()));
    p.page().paste(*copied);
    EXPECT_EQ(p.host->field(".editor .caption").text(), L"Стадия 8");
    EXPECT_EQ(p.host->text("pos"), L"Нагрев");
    // The paste is in the panel so far; stage 8 of the model is filled when stage 9 is selected.
    EXPECT_FALSE(p.dev.cycle()[8].is_enabled());
    EXPECT_TRUE(p.page().is_modified());
    p.host->select(9);
    stage expected = stage_config().cycle()[3];
    // The data came from stage 3, but the number must be that of the place it was pasted to.
    expected.set_num(8);
    EXPECT_TRUE(p.dev.cycle()[8] == expected);
    EXPECT_EQ(p.dev.cycle()[8].num(), 8u);
}

TEST(cyclogram_page, the_cyclogram_box_enables_the_other_flags_and_the_stages)
{
    korda53_2ln d = stage_config();
    // The pause box is open only while control is checked, so control is set up front to start
    // with nothing locked.
    d.cycle().set_control(true);
    cycle_page p(std::move(d));
    p.page().refresh();
    const auto state = [&p] {
        return std::vector<bool>{page_host::disabled(p.flag("control")), page_host::disabled(p.flag("pause")),
                                 page_host::disabled(p.host->field(".expl"))};
    };
    // Each step is a click and the locks expected after it, for control, pause and the stage area.
    // Unchecking enabled locks all three. The sixth and seventh steps do so with control
    // unchecked: on return pause must stay locked, because it answers to both boxes.
    const struct {
        const char* click;
        std::vector<bool> disabled;
    } steps[] = {
        {nullptr, {false, false, false}},   {"pause", {false, false, false}},   {"enabled", {true, true, true}},
        {"enabled", {false, false, false}}, {"control", {false, true, false}},  {"enabled", {true, true, true}},
        {"enabled", {false, true, false}},  {"control", {false, false, false}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click ? s.click : "shown");
        if (s.click)
            p.host->click(p.flag(s.click));
        EXPECT_EQ(state(), s.disabled);
    }
    // Checked in the second step; locking a box must not change what it holds.
    EXPECT_TRUE(is_checked(p.flag("pause")));
}

TEST(cyclogram_page, flags_reach_the_model_when_the_tab_is_left_and_come_back_from_it)
{
    cycle_page p;
    p.page().refresh();
    EXPECT_FALSE(p.page().is_modified());
    // The order matters: pause can be clicked once control is checked.
    p.host->click(p.flag("control"));
    p.host->click(p.flag("pause"));
    EXPECT_TRUE(p.page().is_modified());
    p.host->select(3);
    p.host->type("pos", L"Сушка");
    // Showing another tab commits the page, and both the settings and the open stage go into the
    // model.
    p.host->window().show("general");
    EXPECT_TRUE(p.dev.cycle().can_pause());
    EXPECT_TRUE(p.dev.cycle().can_control());
    EXPECT_EQ(p.dev.cycle()[3].pos(), L"Сушка");
    // Changed in the model while the tab is hidden, so the page can show these values only by
    // reading them again on return.
    p.dev.cycle().set_pause(false);
    p.dev.cycle()[3].set_pos(L"Охлаждение");
    p.host->window().show("cycle");
    EXPECT_FALSE(is_checked(p.flag("pause")));
    EXPECT_EQ(p.host->text("pos"), L"Охлаждение");
    EXPECT_FALSE(p.page().is_modified());
}

TEST(cyclogram_page, a_refresh_before_any_stage_is_chosen_shows_only_the_flags)
{
    korda53_2ln d = stage_config();
    d.cycle().set_pause(true);
    cycle_page p(std::move(d));
    p.page().refresh();
    EXPECT_TRUE(is_checked(p.flag("pause")));
    // -1 means that no stage is chosen. The panel is blank then, and the commit below must not
    // write that blank panel over a stage.
    EXPECT_EQ(p.stages().current_index(), -1);
    EXPECT_EQ(p.host->text("pos"), L"");
    EXPECT_FALSE(p.page().is_modified());
    korda53_2ln expected = stage_config();
    expected.cycle().set_pause(true);
    p.page().commit();
    EXPECT_TRUE(p.dev.cycle() == expected.cycle());
}

TEST(cyclogram_page, a_read_only_document_shows_the_report_and_is_never_written)
{
    cycle_page p;
    // Leaves an uncommitted edit in the page before the document turns read-only; leaving the tab
    // must then drop it instead of writing it.
    p.host->click(p.flag("pause"));
    p.host->window().ed->set_readonly(true);
    p.host->window().ed->refresh();
    EXPECT_EQ(p.host->field(".expl2").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.host->field(".view").get_style_attribute("display"), L"block");
    EXPECT_NE(p.host->field(".view").text().find(L"Нагрев"), std::wstring::npos);
    p.host->window().show("general");
    EXPECT_FALSE(p.dev.cycle().can_pause());
}

} // namespace

} // namespace cyclogram_page_test
} // namespace k53_test

namespace k53_test {
namespace cyclogram_page_test {

namespace {

TEST(cyclogram_page, an_action_the_table_does_not_hold_keeps_the_stage_shown_with_an_error)
{
    cycle_page p;
    p.host->select(3);
    p.host->choose("map_num", 2);
    // Puts 9 on the cell directly, past the menu, to get a panel that cannot be turned back into a
    // stage.
    hl::element(p.map_rows()[5].child(1)).set_attribute("value", L"9");
    const auto texts = answer_boxes([&] { p.host->select(6); }, {win::IDOK});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(p.stages().current_index(), 3);
    // The list has to go back to 3 too; otherwise it would name stage 6 beside the fields of stage
    // 3.
    EXPECT_EQ(int_value(p.host->field(".nav"), -1), 3);
    EXPECT_TRUE(p.dev.cycle()[3] == stage_config().cycle()[3]);
}

} // namespace

} // namespace cyclogram_page_test
} // namespace k53_test
