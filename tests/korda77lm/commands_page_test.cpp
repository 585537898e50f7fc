// The page "Команды" of a КОРДА-77.ЛМ configuration driven as the user does, checked against the
// configuration's commands and the records they pack to.
#include "family46/pages/commands_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace commands_page_test {

namespace {

using kit::control_value;
using kit::is_checked;
using kit::family46::commands_editor;
using ev = cmd_event_type_definition;

// Opens the page on a document and shows command n, counted from 0. What is entered stays in the
// panel until another command is selected, the page is committed or the tab is left, so the tests
// do one of these before reading the document.
struct commands_page : page_driver {
    explicit commands_page(korda77lm& d, int n = 0) : page_driver(d, "commands") { select(n); }

    commands_editor& page() const { return w.page<commands_editor>("commands"); }
    // Gives -1 when the control holds no number, which cannot be mistaken for index 0.
    int value(std::string const& name) const { return control_value(named(name)).get(-1); }
    // Collects the headings of the groups in a list. A caption directly under the control itself
    // is passed over, as it is not a group heading.
    std::vector<std::wstring> captions(std::string const& name) const
    {
        std::vector<std::wstring> out;
        for (hl::element const& c : named(name).find_all("caption"))
            if (c.parent() != named(name))
                out.push_back(c.text());
        return out;
    }
};

// With an analog input at 50 (a universal module in the first expansion slot).
korda77lm with_analog_input()
{
    korda77lm d;
    // The module is a copy, so the new slot kind reaches the document only through set_mod. The
    // tests call this before opening the page, which then finds channel 50 analog.
    modif m = d.mod();
    m.set_ext_inp(0, ext_kind(5));
    d.set_mod(m);
    return d;
}

class commands_page_test : public wintest::loop_test {};

TEST_F(commands_page_test, each_action_shows_its_block_alone)
{
    korda77lm d;
    commands_page p(d);
    // The order of the list is checked along with its values: 6 stands between 2 and 3.
    EXPECT_EQ(options_of(p.named("event_type")),
              (std::vector<std::wstring>{L"0=Нет", L"1=Канал", L"2=Выход", L"6=Лампа/Звук", L"3=Интерфейс",
                                         L"4=Циклограмма"}));
    // Only the actions this controller has: no regulator, no set-point value.
    for (char const* gone : {"detail_cont", "inp_val_source", "lim_val", "inp_val_chan"})
        EXPECT_FALSE(p.named(gone)) << gone;
    char const* const blocks[] = {"detail_inp", "detail_out", "detail_lamp", "detail_scr", "detail_cycl"};
    struct {
        int type;
        char const* shown;
    } const rows[] = {{ev::none, ""},
                      {ev::input, "detail_inp"},
                      {ev::output, "detail_out"},
                      {ev::lamp, "detail_lamp"},
                      {ev::screen, "detail_scr"},
                      {ev::cycle, "detail_cycl"}};
    for (auto const& r : rows) {
        SCOPED_TRACE(r.type);
        // The actions are chosen in turn on one page, so each step also shows that the block of
        // the step before has been hidden. For "none" the expected name is empty and matches no
        // block.
        p.choose("event_type", r.type);
        for (char const* b : blocks)
            EXPECT_EQ(p.shown(p.named(b)), std::string(b) == r.shown) << b;
    }
}

// The lamp list holds the 24 lamps and the sound, the enabled ones marked; the action, lamp and
// priority chosen reach the command's record.
TEST_F(commands_page_test, a_lamp_action_names_a_lamp_or_the_sound_at_a_priority)
{
    korda77lm d;
    // The one enabled lamp is what tells a marked option from the rest: of the 25 only index 4 may
    // carry the mark.
    d.lmps()[4].set_enabled(true);
    commands_page p(d, 3);
    p.click("enabled");
    p.choose("event_type", ev::lamp);
    auto const lamps = p.named("lamp_ev_num").find_all("option");
    ASSERT_EQ(lamps.size(), 25u);
    EXPECT_EQ(p.captions("lamp_ev_num"), std::vector<std::wstring>{L"Лампы"});
    EXPECT_EQ(lamps[0].text(), L"Лампа 01");
    EXPECT_EQ(lamps[24].text(), L"Звук");
    for (unsigned i = 0; i < lamps.size(); ++i)
        EXPECT_EQ(lamps[i].has_attribute("active"), i == 4) << i;
    EXPECT_EQ(options_of(p.named("prior")),
              (std::vector<std::wstring>{L"0=I приоритет", L"1=II приоритет", L"2=III приоритет"}));
    p.choose("detail_lamp_type", cmd_detail_out_definition::invert);
    p.choose("lamp_ev_num", 24);
    p.choose("prior", 2);
    // Moving to another command stores the one that was shown; without it the record below would
    // not yet hold the choices.
    p.select(0);
    command const& c = d.cmds()[3];
    EXPECT_EQ(c.event_type().value(), ev::lamp);
    EXPECT_EQ(c.ev_num(), 24u);
    EXPECT_EQ(c.lamp_prior().value(), cmd_lamp_prior_definition::prior_3);
    EXPECT_EQ(c.detail_lamp_type().value(), cmd_detail_out_definition::invert);
    bytes r(44);
    c.pack(r.data(), 44);
    // The slice is bytes 20 to 25 of the 44-byte record, with the sound's number 24 at byte 22.
    EXPECT_EQ(slice(r, 20, 6), (bytes{3, 2, 24, 0, 2, 0}));
    // Shown again as it was stored.
    p.select(3);
    EXPECT_EQ(p.value("lamp_ev_num"), 24);
    EXPECT_EQ(p.value("prior"), 2);
    EXPECT_TRUE(p.shown(p.named("detail_lamp")));
}

TEST_F(commands_page_test, the_alarm_panel_is_one_screen_and_schemes_are_listed_by_count)
{
    korda77lm d;
    // Three schemes exist before the page opens, and the list below must offer exactly three.
    d.mschs().resize(3);
    commands_page p(d);
    p.choose("event_type", ev::screen);
    EXPECT_EQ(options_of(p.named("detail_scr_type")),
              (std::vector<std::wstring>{L"0=Перейти в мнемосхему", L"3=Перейти в панель сигнализации"}));
    struct {
        int detail;
        std::vector<std::wstring> caption, options;
        bool greyed;
    } const rows[] = {
        {cmd_detail_scr_definition::toalarm, {L"Панели сигнализации"}, {L"0=Панель сигнализации 1"}, true},
        {cmd_detail_scr_definition::tomnemo,
         {L"Мнемосхемы"},
         {L"0=Мнемосхемы 1", L"1=Мнемосхемы 2", L"2=Мнемосхемы 3"},
         false},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.detail);
        // A number other than 0 is chosen first, so that the 0 expected below shows the choice
        // being reset when the list changes its contents.
        p.choose("scr_ev_num", 2);
        p.choose("detail_scr_type", r.detail);
        EXPECT_EQ(p.captions("scr_ev_num"), r.caption);
        EXPECT_EQ(options_of(p.named("scr_ev_num")), r.options);
        EXPECT_EQ(p.value("scr_ev_num"), 0);
        // The list is greyed where it has a single entry, and open where there are schemes to
        // choose from.
        EXPECT_EQ(p.disabled(p.named("scr_ev_num")), r.greyed);
    }
}

// Which of set points, "Включение" and "Недостоверное значение" a cause channel offers.
TEST_F(commands_page_test, the_cause_channel_decides_its_event_fields_and_the_discrete_flag)
{
    korda77lm d = with_analog_input();
    // Output index 8 is channel 122 + 8 = 130, the one the third row uses.
    d.outs()[8].set_enabled(true);
    commands_page p(d, 1);
    EXPECT_EQ(p.captions("cs_chan"), (std::vector<std::wstring>{L"Входы", L"Внешние каналы", L"Выходы"}));
    struct {
        int cause, chan;
        bool limits, chan_on, broken, greyed, dsc;
    } const rows[] = {
        {cmd_cause_type_definition::chanon, 0, false, true, true, false, true},
        {cmd_cause_type_definition::chanoff, 50, true, false, true, false, false},
        {cmd_cause_type_definition::chanon, 130, false, false, false, false, true},
        {cmd_cause_type_definition::poweron, 0, false, false, false, true, true},
    };
    // Channel 0 is discrete and offers "on" and "broken"; 50 is analog and offers set points and
    // "broken"; output 130 offers none of the three, yet still counts as discrete.
    for (auto const& r : rows) {
        SCOPED_TRACE(r.chan);
        p.choose("cause_type", r.cause);
        // A power-on cause has no channel and greys the list, so there is nothing to choose and
        // the row's 0 goes unused.
        if (!r.greyed)
            p.choose("cs_chan", r.chan);
        EXPECT_EQ(p.shown(p.named("lim_form")), r.limits);
        EXPECT_EQ(p.shown(p.named("chan_set_on")), r.chan_on);
        EXPECT_EQ(p.shown(p.named("break")), r.broken);
        EXPECT_EQ(p.disabled(p.named("cs_chan")), r.greyed);
        // The discrete flag is read from the document, not the page, and no other command is
        // selected here, so the panel has to be written explicitly.
        p.page().commit();
        EXPECT_EQ(d.cmds()[1].is_dsc(), r.dsc);
    }
}

// An output action keeps the output's index; it is shown again by the output's channel.
TEST_F(commands_page_test, an_output_action_stores_the_index_of_its_channel)
{
    korda77lm d;
    d.outs()[8].set_enabled(true);
    commands_page p(d, 5);
    p.choose("event_type", ev::output);
    EXPECT_EQ(p.captions("out_ev_num"), std::vector<std::wstring>{L"Выходы"});
    p.choose("out_ev_num", 130);
    p.page().commit();
    // The list works with channel ids and the command with output indexes: 130 - 122 = 8.
    EXPECT_EQ(d.cmds()[5].ev_num(), 8u);
    // Going away and back fills the panel anew from the stored 8, which must turn into 130 again
    // and not be taken for channel 8.
    p.select(0);
    p.select(5);
    EXPECT_EQ(p.value("out_ev_num"), 130);
}

// Set points can be switched only on a channel that has its own.
TEST_F(commands_page_test, set_point_actions_need_an_analog_channel_with_set_points)
{
    korda77lm d = with_analog_input();
    // External channels begin at id 98, so indexes 1 and 2 are the channels 99 and 100 of the rows
    // below. Both get the same type and differ only in having set points of their own, which
    // leaves that flag as the sole cause of the difference.
    extern_chans e = d.exts();
    e[1].set_type(tagged_enum<extern_chan_type_definition>(0));
    e[1].set_self_lim(false);
    e[2].set_type(tagged_enum<extern_chan_type_definition>(0));
    e[2].set_self_lim(true);
    d.exts() = e;
    commands_page p(d);
    p.choose("event_type", ev::input);
    EXPECT_EQ(options_of(p.named("detail_inp_type")),
              (std::vector<std::wstring>{L"0=Включить в логику выходов", L"1=Исключить из логики выходов",
                                         L"2=Включить уставку", L"3=Отключить уставку"}));
    struct {
        int chan;
        bool limits;
    } const rows[] = {{0, false}, {50, true}, {99, false}, {100, true}};
    for (auto const& r : rows) {
        SCOPED_TRACE(r.chan);
        p.choose("inp_ev_num", r.chan);
        // Actions 2 and 3 switch a set point. They stay in the list for each channel and are only
        // disabled where there is none to switch.
        for (int v : {2, 3})
            EXPECT_EQ(p.named("detail_inp_type")
                          .find_first("option[value='" + std::to_string(v) + "']")
                          .has_attribute("disabled"),
                      !r.limits);
    }
    // The loop ended on channel 100, which has set points, so action 2 can be chosen here; the
    // order of the rows matters for this.
    p.choose("detail_inp_type", 2);
    EXPECT_FALSE(p.disabled(p.named("inp_lim")));
    p.choose("detail_inp_type", 1);
    EXPECT_TRUE(p.disabled(p.named("inp_lim")));
}

TEST_F(commands_page_test, the_last_weekday_cannot_be_unchecked)
{
    korda77lm d;
    d.cmds()[0].set_enabled(true);
    commands_page p(d);
    auto const days = p.named("week_days").find_all("button[type='checkbox']");
    ASSERT_EQ(days.size(), 7u);
    // The command is enabled but not timed, and until it is timed its weekdays cannot be changed.
    for (auto const& day : days)
        EXPECT_TRUE(p.disabled(day));
    p.click("timed");
    // Six of the seven days are turned off one by one, leaving the last as the only one checked.
    for (unsigned i = 0; i < 6; ++i)
        p.click(days[i]);
    EXPECT_TRUE(is_checked(days[6]));
    EXPECT_TRUE(p.disabled(days[6]));
    // A day that is off can be turned on again; only the sole remaining one is locked.
    EXPECT_FALSE(p.disabled(days[0]));
    p.page().commit();
    // Day 6 alone is 1 << 6 = 0x40.
    EXPECT_EQ(d.cmds()[0].days().to_ulong(), 0x40u);
    EXPECT_TRUE(d.cmds()[0].is_timed());
}

// Leaving the tab writes the command the panel shows.
// The record of a channel action has a value (bytes 16-19) and its channel (bytes 26-27) that this
// page has no fields for: a command holding them keeps them after it is shown. (A read clears them,
// as the document's file keeps none.)
TEST_F(commands_page_test, a_channel_actions_value_the_page_has_no_fields_for_is_kept)
{
    korda77lm d;
    command& c = d.cmds()[2];
    c.set_enabled(true);
    c.set_event_type(ev::input);
    c.set_detail_inp_type(cmd_detail_inp_definition::limon);
    c.set_ev_value(2.5f);
    c.set_value_chan(0x0123);
    // Packs the command anew from the document at each call, so the results before and after
    // showing it can be compared byte by byte.
    auto const record = [&d] {
        std::vector<byte_t> r(command::RECORD_SIZE);
        d.cmds()[2].pack(r.data(), command::RECORD_SIZE);
        return r;
    };
    auto const held = record();
    // Makes sure that the value and the channel really are in the record; otherwise the comparison
    // at the end could hold with neither present.
    ASSERT_EQ(held[26], 0x23);
    ASSERT_EQ(held[27], 0x01);
    ASSERT_EQ(unpack_float(held.data() + 16), 2.5f);

    commands_page p(d, 2);
    // Merely showing the command must not count as an edit, even though it holds values that have
    // no field here.
    EXPECT_FALSE(p.page().is_modified());
    p.select(0);
    EXPECT_EQ(record(), held);
}

TEST_F(commands_page_test, leaving_the_tab_commits_the_command_shown)
{
    korda77lm d;
    commands_page p(d, 6);
    p.click("enabled");
    p.type("pos", L"Сброс");
    p.choose("next_cmd", 3);
    // The click and the typing have reached only the panel so far; this sets apart the write made
    // by leaving the tab.
    EXPECT_FALSE(d.cmds()[6].is_enabled());
    p.w.show("outputs");
    // The expected text goes through set_pos as well, so both sides are compared in the form a
    // command keeps.
    command typed;
    typed.set_pos(L"Сброс");
    EXPECT_TRUE(d.cmds()[6].is_enabled());
    EXPECT_EQ(d.cmds()[6].pos(), typed.pos());
    EXPECT_EQ(unsigned(d.cmds()[6].next_cmd()), 3u);
}

} // namespace

} // namespace commands_page_test
} // namespace k77lm_test
