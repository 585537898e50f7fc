/*
 * Tests the commands page of the editor window on a device taken from rich_config. A test first
 * prepares dev, then calls open(), which builds the window and refreshes the page, and after that
 * works through the page's controls. choose() moves to another command and so stores the one being
 * left, while change() sets a control and reports it, so that dependent fields react. Results are
 * read from the controls, from read_command() or from dev.cmds().
 */
#include "editors/channel_options.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/commands_editor.hpp"
#include "model/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace commands_page_test {

namespace {

namespace kit = ::korda46t;
using kit::command;
using ::kit::family46::commands_editor;

// Chooses the item in the page's list as a click would.
void choose(editor_window& w, std::string_view page, int key)
{
    // The value is set first and the selection event is then sent by hand, once in the sinking
    // phase and once without that flag, so a handler listening in either phase learns of the
    // choice.
    const hl::element nav = w.page_root(page).find_first(".nav");
    kit::set_control_value(nav, key);
    nav.send_event(hl::SELECT_SELECTION_CHANGED | hl::SINKING, nav);
    nav.send_event(hl::SELECT_SELECTION_CHANGED, nav);
}

bool shown(const hl::element& e)
{
    // Looks at the element's own display style; a hidden parent does not count.
    return e.get_style_attribute("display") != L"none";
}

bool disabled(const hl::element& e)
{
    return e.get_state(hl::STATE_DISABLED);
}

// Sets a list control and tells the page about it. With the value alone, fields that depend on
// this control would not be brought up to date.
void change(const hl::element& e, int value)
{
    kit::set_control_value(e, value);
    e.send_event(hl::SELECT_SELECTION_CHANGED, e);
}

struct commands_page : ::testing::Test {
    // Declared before the window because members are destroyed in reverse order: the device must
    // outlive the window built over it.
    korda46t dev = rich_config();
    std::unique_ptr<editor_window> w;
    // Points into the window owned by w, and is null until open() has run.
    commands_editor* page = nullptr;

    // Call it after dev has been prepared, and before field() or page is used, since both need the
    // window.
    void open()
    {
        w = std::make_unique<editor_window>(dev);
        page = &w->page<commands_editor>("commands");
        page->refresh();
    }
    hl::element field(const char* name) const { return w->field("commands", name); }
};

TEST_F(commands_page, lists_every_command_and_offers_each_as_the_next)
{
    // An empty text checks the short caption: command 1 is listed without the dash and suffix that
    // command 4 gets.
    dev.cmds()[1].set_pos(L"");
    dev.cmds()[4].set_pos(L"Насос");
    dev.cmds()[4].set_enabled(true);
    open();
    const auto nav = options_of(w->page_root("commands").find_first(".nav"));
    ASSERT_EQ(nav.size(), 200u);
    EXPECT_EQ(nav[1], L"1=Команда с002");
    EXPECT_EQ(nav[4], L"4=Команда с005 - " + dev.cmds()[4].pos());
    const auto next = options_of(field("next_cmd"));
    // One entry more than there are commands, because 0 means no next command. Entry n therefore
    // stands for cmds()[n - 1]: entry 5 is cmds()[4], shown as number 005.
    ASSERT_EQ(next.size(), 201u);
    EXPECT_EQ(next[0], L"0=Нет");
    EXPECT_EQ(next[5], L"5=Команда с005 - " + dev.cmds()[4].pos());
    EXPECT_TRUE(field("next_cmd").find_first("option[value='5']").has_attribute("active"));
    EXPECT_FALSE(field("next_cmd").find_first("option[value='6']").has_attribute("active"));
    // The page opens on the first command, which can be copied.
    EXPECT_EQ(page->current_key(), hl::value(0));
    EXPECT_TRUE(shown(w->page_root("commands").find_first(".editor")));
    EXPECT_TRUE(page->can_copy());
}

// Each kind of action round-trips through the panel and shows its own block.
TEST_F(commands_page, details_by_event_kind_show_and_read_back)
{
    using ev = kit::cmd_event_type_definition;
    // An output the action list offers: enabled, and no pulse-width one.
    unsigned out = 0;
    // Stops at the first output that fits. rich_config has to contain one, as the loop has no
    // other end.
    while (!dev.outs()[out].is_enabled() || kit::is_enabled_pwm_output(dev.outs()[out]))
        ++out;
    struct kind {
        ev::value_type type;
        // The block that must be visible for this kind; null means that all five stay hidden.
        const char* block;
        std::function<void(command&)> set;
    };
    const kind kinds[] = {
        {ev::none, nullptr, [](command&) {}},
        {ev::input, "detail_inp",
         [](command& c) {
             c.set_detail_inp_type(kit::cmd_detail_inp_definition::outson);
             c.set_ev_num(2);
         }},
        {ev::output, "detail_out",
         [out](command& c) {
             c.set_detail_out_type(kit::cmd_detail_out_definition::invert);
             c.set_ev_num(out);
         }},
        {ev::screen, "detail_scr",
         [](command& c) {
             c.set_detail_scr_type(kit::cmd_detail_scr_definition::tomnemo);
             c.set_ev_num(0);
         }},
        {ev::cycle, "detail_cycl",
         [](command& c) {
             c.set_detail_cycl_type(kit::cmd_detail_cycl_definition::stop_stage);
             c.set_ev_num(7);
         }},
        {ev::cont, "detail_cont",
         [](command& c) {
             c.set_detail_cont_type(kit::cmd_detail_cont_definition::set_task);
             c.set_cont_loop_type(kit::cmd_cont_loop_definition::ext_loop);
             c.set_ev_value(12.5f);
             c.set_ev_num(1);
         }},
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        // The six kinds go to commands 10 to 15, so a later choose() of 10 + i shows kind i.
        command& c = dev.cmds()[unsigned(10 + i)];
        c.set_enabled(true);
        c.set_pos(L"К" + std::to_wstring(i));
        // 2.5, like the 12.5 used for the last kind, is exact in binary, so the trip through the
        // control's text brings no rounding into the comparison.
        c.set_delay(2.5f);
        c.set_next_cmd(3);
        c.set_timed(true);
        c.set_start({7, 30, 15});
        // The rightmost character is bit 0, so days 0, 2 and 4 are set.
        c.set_days(std::bitset<7>("0010101"));
        c.set_event_type(kinds[i].type);
        kinds[i].set(c);
    }
    open();
    const char* blocks[] = {"detail_inp", "detail_out", "detail_scr", "detail_cycl", "detail_cont"};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        choose(*w, "commands", int(10 + i));
        const command& c = dev.cmds()[unsigned(10 + i)];
        EXPECT_FALSE(page->is_modified()) << i;
        // Rebuilds a command from the controls alone, so equality with the stored one shows that
        // each compared setting was both displayed and read back.
        const command back = page->read_command();
        EXPECT_TRUE(back == c) << i;
        EXPECT_EQ(back.ev_num(), kinds[i].type == ev::none ? 0u : c.ev_num()) << i;
        EXPECT_EQ(back.start().minute, 30) << i;
        // The null test comes first because a std::string must not be built from a null pointer.
        for (const char* b : blocks)
            EXPECT_EQ(shown(field(b)), kinds[i].block && std::string(b) == kinds[i].block) << i << b;
    }
}

TEST_F(commands_page, edits_are_applied_when_another_command_is_chosen)
{
    dev.outs()[0].set_enabled(true);
    open();
    choose(*w, "commands", 0);
    // These two controls are set without an event; the page still has to pick them up when the
    // command is left.
    kit::set_control_value(field("pos"), L"Пуск");
    kit::set_control_value(field("enabled"), true);
    change(field("event_type"), 2);
    EXPECT_TRUE(shown(field("detail_out")));
    // The output with channel number 54 is output 0.
    change(field("out_ev_num"), kit::channel::FIRST_OUT);
    EXPECT_TRUE(page->is_modified());
    choose(*w, "commands", 1);
    const command& c = dev.cmds()[0];
    // The expected text passes through set_pos() of a spare command, so both sides have had the
    // same treatment before they are compared.
    command typed;
    typed.set_pos(L"Пуск");
    EXPECT_EQ(c.pos(), typed.pos());
    EXPECT_EQ(c.event_type().value(), kit::cmd_event_type_definition::output);
    EXPECT_EQ(c.ev_num(), 0u);
    EXPECT_EQ(c.num(), 0u);
    // The caption in the list must follow the stored text without the page being opened again.
    EXPECT_EQ(options_of(w->page_root("commands").find_first(".nav"))[0], L"0=Команда с001 - " + typed.pos());
}

TEST_F(commands_page, a_start_past_a_day_stays_until_another_is_set)
{
    // Hour 255, minute 64 and second 61 do not exist on a clock, but a device can hold them and
    // the page must not correct them by itself.
    dev.cmds()[0].set_start({255, 0, 0});
    dev.cmds()[1].set_start({0, 64, 61});
    // Taken before the window opens, so a change made merely by opening the page would be noticed
    // too.
    const std::string saved = document(dev);
    open();
    // Commands 0 and 1 are both shown and left again. The round ends on 0, so the commit and the
    // later edit apply to that command.
    for (int i : {0, 1, 2, 0})
        choose(*w, "commands", i);
    page->commit();
    EXPECT_EQ(document(dev), saved);
    kit::set_control_value(field("start"), kit::time_value({10, 20, 30}));
    page->commit();
    EXPECT_EQ(dev.cmds()[0].start(), (timestamp::time{10, 20, 30}));
}

TEST_F(commands_page, a_timed_start_keeps_one_weekday)
{
    dev.cmds()[0].set_timed(true);
    // Bit 0 is the single chosen day and belongs to days[0].
    dev.cmds()[0].set_days(std::bitset<7>("0000001"));
    open();
    choose(*w, "commands", 0);
    const auto days = field("week_days").find_all("button");
    ASSERT_EQ(days.size(), 7u);
    // The last remaining day is greyed out so that it cannot be cleared; once a second day is
    // chosen, both can be clicked again.
    EXPECT_TRUE(disabled(days[0]));
    EXPECT_FALSE(disabled(days[1]));
    kit::set_control_value(days[1], true);
    days[1].send_event(hl::BUTTON_CLICK, days[1]);
    EXPECT_FALSE(disabled(days[0]));
    EXPECT_FALSE(disabled(days[1]));
    kit::set_control_value(field("timed"), false);
    field("timed").send_event(hl::BUTTON_CLICK, field("timed"));
    // With the timed start off, the weekday buttons and the start time are greyed out, however
    // many days are chosen.
    EXPECT_TRUE(disabled(days[2]));
    EXPECT_TRUE(disabled(field("start")));
}

TEST_F(commands_page, the_condition_channel_decides_which_flags_show)
{
    open();
    choose(*w, "commands", 0);
    // Limits belong to an analog input, the switch-on flag to a discrete one, and the break flag
    // to both. An output shows none of the three but keeps its channel list enabled.
    const struct {
        int cause, chan;
        bool limits, switch_on, brk, chan_enabled;
    } cases[] = {
        {1, 0, true, false, true, true},                         // analog input
        {2, 10, false, true, true, true},                        // discrete input
        {1, kit::channel::FIRST_OUT, false, false, false, true}, // an output
        {3, 0, false, false, false, false},                      // not a channel event
    };
    for (const auto& c : cases) {
        // The channel is set silently before the cause is changed, so the single event that
        // follows makes the page judge the new pair together.
        kit::set_select_value(field("cs_chan"), c.chan, L"");
        change(field("cause_type"), c.cause);
        EXPECT_EQ(shown(field("lim_form")), c.limits) << c.chan;
        EXPECT_EQ(shown(field("chan_set_on")), c.switch_on) << c.chan;
        EXPECT_EQ(shown(field("break")), c.brk) << c.chan;
        EXPECT_EQ(!disabled(field("cs_chan")), c.chan_enabled) << c.chan;
    }
}

TEST_F(commands_page, actions_grey_out_what_they_do_not_use)
{
    // A default device replaces the rich one, because the checks below expect no hand-entered
    // calculated channel and a device at v1_1.
    dev = korda46t();
    kit::modif m = dev.mod();
    m.set_ver(::korda46t::v1_1);
    dev.set_mod(m);
    open();
    choose(*w, "commands", 0);
    change(field("event_type"), 1);
    // No hand-entered calculated channel: setting a channel's value is not offered.
    EXPECT_TRUE(field("detail_inp_type").find_first("option[value='5']").has_attribute("disabled"));
    change(field("detail_inp_type"), 4);
    EXPECT_FALSE(disabled(field("inp_val_source")));
    // Source 1 takes the value from a channel, so the typed value is greyed out and the channel
    // list opens.
    change(field("inp_val_source"), 1);
    EXPECT_TRUE(disabled(field("lim_val")));
    EXPECT_FALSE(disabled(field("inp_val_chan")));

    change(field("event_type"), 5);
    const struct {
        int detail;
        bool mode, loop, program, group, coeff, source;
    } cases[] = {{0, true, false, false, false, false, false},
                 {4, false, true, false, false, false, true},
                 {5, false, false, true, false, false, false},
                 {6, false, true, false, true, false, false},
                 {7, false, true, false, false, true, true}};
    for (const auto& c : cases) {
        change(field("detail_cont_type"), c.detail);
        EXPECT_EQ(!disabled(field("cont_mode")), c.mode) << c.detail;
        EXPECT_EQ(!disabled(field("cont_loop")), c.loop) << c.detail;
        EXPECT_EQ(!disabled(field("cont_ev_num")), c.program) << c.detail;
        EXPECT_EQ(!disabled(field("cgroup_num")), c.group) << c.detail;
        EXPECT_EQ(!disabled(field("cont_coeff")), c.coeff) << c.detail;
        EXPECT_EQ(!disabled(field("cont_val_source")), c.source) << c.detail;
    }

    // The regulator screen needs version 1.02; choosing it empties the screen list.
    change(field("event_type"), 3);
    EXPECT_TRUE(field("detail_scr_type").find_first("option[value='2']").has_attribute("disabled"));
    // The option is disabled in the list, yet the control accepts the value when it is set from
    // code, and the page must cope with that.
    change(field("detail_scr_type"), 2);
    EXPECT_TRUE(disabled(field("scr_ev_num")));
    EXPECT_TRUE(field("scr_ev_num").find_all("option").empty());
}

TEST_F(commands_page, validation_records_lead_to_their_fields)
{
    open();
    using record = unit::validator::record;
    // Causes 2 to 12 of a command's validation record, each with the field that must receive the
    // focus.
    const struct {
        int cause;
        const char* field;
    } cases[] = {{2, "next_cmd"},         {3, "cs_chan"},       {4, "inp_ev_num"}, {5, "lim_val"},
                 {6, "inp_val_chan"},     {7, "cont_ev_value"}, {8, "cont_mode"},  {9, "scr_ev_num"},
                 {10, "detail_scr_type"}, {11, "cycl_ev_num"},  {12, "out_ev_num"}};
    for (const auto& c : cases) {
        // The record's source is command 17, so the page has to select that command before it can
        // focus the field.
        ASSERT_TRUE(page->navigate(record(record::error, L"", &dev.cmds()[17], c.cause))) << c.cause;
        EXPECT_EQ(page->current_key(), hl::value(17));
        EXPECT_TRUE(field(c.field).get_state(hl::STATE_FOCUS)) << c.field;
    }
    // Cause 2 is known to the page, but this record's source is not a command, so navigation must
    // be refused.
    EXPECT_FALSE(page->navigate(record(record::error, L"", &dev.gen(), 2)));
}

} // namespace

} // namespace commands_page_test
} // namespace k46_test
