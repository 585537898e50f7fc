// The editor window of a КОРДА-77.НФ document and its four pages: what each field edits, and the
// gates of the firmware, the valve type and the work modes.
#include "korda77nf/nf_list_pages.hpp"
#include "korda77nf/nf_settings_pages.hpp"
#include "editors/list_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace nf_test {
namespace pages_test {

namespace {

using ::korda77nf::nf_general_editor;
using ost = ::korda77nf::out_single_term_definition;
using wm = ::korda77nf::work_mode_definition;

TEST(nf_editor, a_new_window_opens_on_the_modification_page_with_four_tabs)
{
    korda77nf dev;
    editor_window w(dev);
    const hl::element strip = w.root().find_first(".tabs > .strip");
    ASSERT_EQ(strip.children_count(), 4u);
    const wchar_t* captions[] = {L"Модификация", L"Входы", L"Выходы", L"Общие"};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(strip.child(i).text(), captions[i]);
    // Compared by address, so the current page has to be the very object that stands first.
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[0].get());
    // The two digits of the designation are the ex boards and the us boards, here 1 and 0.
    EXPECT_EQ(w.page_root("params").find_first("#mod_str").text(), L"КОРДА-77.НФ-10");
    EXPECT_EQ(::kit::control_value(w.page_root("params").find_first("#ver")).to_string(), L"1G");
}

// The pages are the group's shared markup: what belongs to the КОРДА-77.М alone is dropped, so
// no field of another controller is left to bind, show or reach the document.
TEST(nf_editor, the_shared_pages_hold_only_this_controllers_blocks)
{
    // A selector under gone must match nothing on its page, and one under kept exactly one
    // element, so a block that shows up twice fails as well.
    const struct {
        const char* tab;
        std::vector<std::string> gone, kept;
    } rows[] = {
        {"params",
         {"[name='type']", "[name='ex_boards']", "[name='us_boards']"},
         {".hflow > widget", "#ver", "[name='ex_board']", "[name='us_board']", "fieldset[name='case_type']",
          "#read_mod"}},
        {"outputs",
         {"[name='prior_group']", "[name='formula']", "[name='color']", "[name='arch']"},
         {"[name='unit'] [name='enabled']", "[name='valve_pos']", "fieldset[name='auto_mode']", "[name='local_stop']"}},
    };
    korda77nf dev;
    editor_window w(dev);
    for (const auto& r : rows) {
        const hl::element page = w.page_root(r.tab);
        for (const std::string& s : r.gone)
            EXPECT_FALSE(page.find_first(s)) << r.tab << " " << s;
        for (const std::string& s : r.kept)
            EXPECT_EQ(page.find_all(s).size(), 1u) << r.tab << " " << s;
    }
    // What is left is what the profile names.
    for (const hl::element& b : w.root().find_all("[needs]")) {
        // The name is narrowed character by character to compare it with the profile, which works
        // while the block names are plain ASCII.
        const std::wstring needs = b.get_attribute("needs");
        EXPECT_NE(std::find(::korda77nf::nf_blocks.begin(), ::korda77nf::nf_blocks.end(),
                            std::string(needs.begin(), needs.end())),
                  ::korda77nf::nf_blocks.end());
    }
    const hl::element ver = w.page_root("params").find_first("#ver");
    std::vector<std::wstring> versions;
    for (const hl::element& o : ver.find_all("option"))
        versions.push_back(o.get_attribute("value") + L" " + o.text());
    // Value and caption are joined with a space and compared as a list, so the order of the
    // versions is checked too.
    EXPECT_EQ(versions,
              (std::vector<std::wstring>{L"1D 1.00.004", L"1E 1.00.005", L"1F 1.00.006-008", L"1G 1.00.009"}));
    EXPECT_EQ(w.page_root("params").find_all("[name='ex_board'] option").size(), 4u) << "0 to 3 boards";
}

TEST(nf_params_page, the_boards_offer_only_what_the_controller_holds_and_commit_the_inputs)
{
    // The rows follow one rule: the two kinds of board add up to between 1 and 3, and each board
    // brings 12 inputs. With 2 ex boards, us 2 and 3 are greyed, and one us board gives 36 inputs.
    // With no ex board, us 0 is greyed because nothing would be left.
    const struct {
        int ex, us;
        std::vector<int> us_disabled;
        const wchar_t* designation;
        unsigned inputs;
    } rows[] = {
        {3, 0, {1, 2, 3}, L"КОРДА-77.НФ-30", 36},
        {0, 2, {0}, L"КОРДА-77.НФ-02", 24},
        {2, 1, {2, 3}, L"КОРДА-77.НФ-21", 36},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ex * 10 + r.us);
        korda77nf dev;
        page_driver p(dev, "params");
        // The us board goes first because a new device has one ex board. For the 0 and 2 row this
        // passes through 1+2 boards, whereas choosing ex 0 first would leave none at all for a
        // moment.
        p.choose("us_board", r.us);
        p.choose("ex_board", r.ex);
        std::vector<int> off;
        for (const hl::element& o : p.named("us_board").find_all("option"))
            if (o.get_state(hl::STATE_DISABLED))
                off.push_back(std::stoi(o.get_attribute("value")));
        EXPECT_EQ(off, r.us_disabled);
        EXPECT_EQ(p.find("#mod_str").text(), r.designation);
        EXPECT_EQ(dev.inps().size(), 12u) << "the device changes on commit";
        p.leave();
        EXPECT_EQ(dev.inps().size(), r.inputs);
        EXPECT_EQ(dev.mod().ex_board(), unsigned(r.ex));
    }
    // The firmware and the case type are committed together on leaving; the second radio shows as
    // the suffix at the end of the device name.
    korda77nf dev;
    page_driver p(dev, "params");
    p.choose_text("ver", L"1E");
    p.click(p.radio("case_type", 1));
    p.leave();
    EXPECT_TRUE(dev.mod().ver() == version::v1_5);
    EXPECT_EQ(utf8(dev.name()), "КОРДА-77.НФ-10-ЭП");
}

TEST(nf_general_page, the_sound_fields_follow_the_firmware_and_each_other)
{
    // The extra alarm box opens when the firmware is 1.6 and the sound is on: 1.5 greys it in the
    // first row, a silent device in the last. Once ticked it locks the sound box and the duration,
    // so the sound it depends on cannot be switched off under it.
    const struct {
        version v;
        bool sound, alarm;
        bool alarm_enabled, sound_enabled, time_enabled;
    } rows[] = {
        {version::v1_5, true, false, false, true, true},
        {version::v1_6, true, false, true, true, true},
        {version::v1_6, true, true, true, false, false},
        {version::v1_9, false, false, false, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(utf8(r.v.str()));
        korda77nf dev = device_of(r.v);
        general g = dev.gen();
        // There is no separate flag for the sound: a duration of 0 is the box unticked, and 30
        // opens the page with it ticked.
        g.set_sound_time(r.sound ? 30 : 0);
        dev.set_gen(g);
        page_driver p(dev, "general");
        if (r.alarm)
            p.click("extra_sound_alarm");
        EXPECT_EQ(p.enabled("extra_sound_alarm"), r.alarm_enabled);
        EXPECT_EQ(p.enabled("enabled_sound"), r.sound_enabled);
        EXPECT_EQ(!p.disabled(p.find("#sound_time")), r.time_enabled);
        EXPECT_EQ(p.enabled("sound_type"), r.time_enabled);
    }
    korda77nf dev;
    page_driver p(dev, "general");
    // The new device is silent, so the first click ticks the box and fills in 1, and the second
    // puts back 0 and greys the field. The third leaves it ticked, which is why 1 is stored in the
    // end.
    p.click("enabled_sound");
    EXPECT_EQ(int_of(p.find("#sound_time")), 1);
    p.click("enabled_sound");
    EXPECT_EQ(int_of(p.find("#sound_time")), 0);
    EXPECT_TRUE(p.disabled(p.find("#sound_time")));
    p.click("enabled_sound");
    p.leave();
    EXPECT_EQ(dev.gen().sound_time(), 1u);
}

// Fields emptied and left keep what they held: under its ticked box the warning's duration stays
// the stored one, or the 1 the tick shows.
TEST(nf_general_page, an_emptied_duration_under_its_box_keeps_the_warning)
{
    // With 30 the box is ticked from the start. With 0 it has to be clicked first, and the value
    // to fall back on is then the 1 filled in by the tick, not the stored 0.
    for (unsigned stored : {30u, 0u}) {
        SCOPED_TRACE(stored);
        korda77nf dev;
        general g = dev.gen();
        g.set_sound_time(stored);
        g.set_as_korda83(true);
        g.set_korda83_num(5);
        dev.set_gen(g);
        page_driver p(dev, "general");
        if (stored == 0)
            p.click("enabled_sound");
        for (const char* f : {"sound_time", "korda83_num", "net_number"})
            p.type(f, L"");
        p.leave();
        EXPECT_EQ(dev.gen().sound_time(), stored == 0 ? 1u : stored);
        EXPECT_EQ(dev.gen().korda83_num(), 5u);
        // 16 is the address the device had before, as the test sets none.
        EXPECT_EQ(unsigned(dev.gen().net_params().addr()), 16u);
        // No validation records means that no emptied field was stored as an out-of-range value.
        EXPECT_EQ(test_doubles::records(dev), std::vector<std::string>{});
    }
}

// The port the page does not edit (its protocol and line, greyed, and what it does not show) is
// shown and kept as stored: the page opened on it is no change, and a commit keeps it.
TEST(nf_general_page, the_stored_port_is_no_change_and_stays)
{
    korda77nf dev = rich_config();
    general g = dev.gen();
    protocol::params net = g.net_params();
    // The page has no control for the timeout, so a commit that rebuilt the port from its controls
    // alone would lose this odd value.
    net.set_timeout(1234);
    g.set_net_params(net);
    dev.set_gen(g);
    page_driver p(dev, "general");
    auto& page = p.w.page<nf_general_editor>("general");
    // Checked before any edit, so filling the controls from the document must not itself count as
    // a change.
    EXPECT_FALSE(page.is_modified());
    EXPECT_EQ(int_of(p.named("net_type")), int(protocol_type_definition::modbus));
    p.enter(p.named("net_number"), L"22");
    EXPECT_TRUE(page.is_modified());
    p.leave();
    const protocol::params& kept = dev.gen().net_params();
    // Only the address was typed; the values below are those held before the page opened. The page
    // then reports no change, since the commit has brought it level with the document.
    EXPECT_EQ(kept.addr(), 22u);
    EXPECT_EQ(kept.type(), protocol_type_definition::modbus);
    EXPECT_EQ(kept.baud(), protocol_baud_definition::b19200);
    EXPECT_EQ(kept.parity(), protocol_parity_definition::even);
    EXPECT_EQ(kept.stopbits(), protocol_stopbits_definition::two);
    EXPECT_EQ(kept.timeout(), 1234u);
    EXPECT_FALSE(page.is_modified());
}

TEST(nf_general_page, work_modes_and_the_scenario)
{
    korda77nf dev;
    page_driver p(dev, "general");
    // The order matters. With remote off, automatic is still allowed, so the local box stays open;
    // only after automatic goes off too is local the last one and locked.
    p.click("type_dist");
    EXPECT_TRUE(p.enabled("type_local"));
    p.click("type_auto");
    EXPECT_FALSE(p.enabled("type_local")) << "the last allowed mode cannot be switched off";
    EXPECT_FALSE(p.enabled("is_ctrl_enabled"));
    EXPECT_TRUE(p.enabled("chan_local"));
    EXPECT_FALSE(p.enabled("chan_dist"));
    // Radio value 1 is the combined scenario, as the check after the commit shows. It greys the
    // mode channels, including the local one that was open a moment ago.
    p.click(p.radio("scen", 1));
    for (const char* e : {"chan_local", "chan_dist", "chan_auto", "mode_change_enabled"})
        EXPECT_FALSE(p.enabled(e)) << e;
    // The list is greyed by now, yet the value set in it is still committed and read back as 5.
    p.choose("chan_local", 5);
    p.leave();
    EXPECT_FALSE(dev.gen().is_mode(wm::dist));
    EXPECT_FALSE(dev.gen().is_mode(wm::automatic));
    EXPECT_EQ(dev.gen().scen(), ::korda77nf::scen_type_definition::combined);
    EXPECT_EQ(dev.gen().mode_chan(wm::local), 5u);
    EXPECT_EQ(p.named("chan_local").find_all("option").size(), 13u) << "нет and the 12 inputs";
}

TEST(nf_general_page, delays_snap_to_their_unit)
{
    // An empty typed text means the field is left alone, and a unit of 0 means the unit is. A fine
    // step is 0.1 s and a coarse one 5 s, so 2,5 is stored as 25 fine steps, or rounds up to one
    // coarse step and shows 5.
    const struct {
        int index;
        const wchar_t* typed;
        double unit;
        const wchar_t* shown;
        const char* css;
        unsigned count;
        bool coarse;
    } rows[] = {
        {0, L"2,5", 0, L"2,5", "delay1", 25, false},
        {1, L"2,5", 5.0, L"5", "delay2", 1, true},
        {2, L"", 0.1, L"25,5", "delay1", 255, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        korda77nf dev;
        if (r.index == 2) {
            general g = dev.gen();
            delays d = g.delays_on();
            // Six coarse steps make 30 s. Switching to the fine unit would need 300 steps, but the
            // count stops at 255, hence the 25,5 shown.
            d[2] = basic_delay<delay_traits>(6, true);
            g.set_delays_on(d);
            dev.set_gen(g);
        }
        page_driver p(dev, "general");
        // The fields and their unit switches are collected separately and paired by index, so both
        // must stand in the same order on the page.
        const auto values = p.root().find_all("fieldset[name='delays'] input[name='on']");
        const auto units = p.root().find_all("fieldset[name='delays'] widget[name='on']");
        if (*r.typed)
            p.enter(values[unsigned(r.index)], r.typed);
        if (r.unit != 0)
            p.view().user_value(units[unsigned(r.index)], hl::value(r.unit));
        EXPECT_EQ(p.text(values[unsigned(r.index)]), r.shown);
        // Both class names are exactly six characters long, which is what the fixed length relies
        // on; a longer name would be compared only by its beginning.
        EXPECT_EQ(
            values[unsigned(r.index)].get_attribute("class").find(std::wstring(r.css, r.css + 6)) != std::wstring::npos,
            true);
        p.leave();
        EXPECT_EQ(dev.gen().delays_on()[unsigned(r.index)].count(), r.count);
        EXPECT_EQ(dev.gen().delays_on()[unsigned(r.index)].is_coarse(), r.coarse);
    }
}

// Three faults are put on one page: address 0, a duration of 300 and channel 40 on a device with
// 12 inputs. Each record must bring up the general tab and focus its own field.
TEST(nf_general_page, validation_records_focus_their_fields)
{
    korda77nf dev;
    general g = dev.gen();
    protocol::params net = g.net_params();
    net.set_addr(0);
    g.set_net_params(net);
    g.set_sound_time(300);
    g.set_mode_chan(wm::dist, 40);
    dev.set_gen(g);
    editor_window w(dev);
    unit::validator v(dev);
    dev.validate(v);
    // Listed in the order validation reports them, because the loop steps through both together.
    const char* fields[] = {"[name='net_number']", "#sound_time", "[name='chan_dist']"};
    // Stops the test on a different count, so the loop cannot run past the end of the field list.
    ASSERT_EQ(v.size(), 3u);
    unsigned i = 0;
    for (const auto& r : v) {
        EXPECT_TRUE(w.frame().navigate(r));
        EXPECT_TRUE(w.tab("general").has_attribute("selected"));
        EXPECT_TRUE(w.page_root("general").find_first(fields[i++]).get_state(hl::STATE_FOCUS));
    }
}

// Starts with the first output selected, so that the fields show it. Selecting another output
// later is what writes the edits back, and the tests end their edits that way.
struct outputs_page : page_driver {
    explicit outputs_page(korda77nf& d) : page_driver(d, "outputs") { select(0); }
};

TEST(nf_outputs_page, terminal_switches_by_firmware)
{
    // A single switch is offered from 1.5 in these rows and the squeeze boxes only at 1.9, while
    // the output is given a single opening switch whatever the firmware.
    const struct {
        version v;
        bool single, squeeze;
    } rows[] = {{version::v1_4, false, false}, {version::v1_5, true, false}, {version::v1_9, true, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(utf8(r.v.str()));
        korda77nf dev = device_of(r.v);
        dev.outs()[0].set_enabled(true);
        dev.outs()[0].set_single_term(ost::opened);
        dev.outs()[0].set_term_open(2);
        outputs_page p(dev);
        EXPECT_EQ(p.enabled("is_single_term"), r.single);
        EXPECT_TRUE(p.checked("is_single_term")) << "a greyed box shows what the output holds";
        // The box is ticked by the stored value, so a click unticks it and the output goes back to
        // both switches. Under 1.4 it is greyed and cannot be clicked, so the page is only marked
        // as changed to make it write the output when left.
        if (r.single)
            p.click("is_single_term");
        else // the user works on the output the page opened on: what the firmware greys stays
            dynamic_cast<kit::list_editor&>(p.w.page_at("outputs")).touch();
        // Squeezing also needs both switches in use. The 1.9 row has them only after the click
        // above, and further down a single switch greys the boxes on a new device.
        EXPECT_EQ(p.enabled("is_squeez_open"), r.squeeze);
        EXPECT_EQ(p.enabled("is_squeez_close"), r.squeeze);
        p.select(1);
        EXPECT_EQ(dev.outs()[0].single_term(), r.single ? ost::both : ost::opened);
    }
    korda77nf dev;
    dev.outs()[0].set_enabled(true);
    outputs_page p(dev);
    p.click("is_single_term");
    // With the closing switch alone, the opening list is greyed and the closing one stays open for
    // the input chosen next.
    p.choose("single_term", int(ost::closed));
    EXPECT_FALSE(p.enabled("term_open"));
    EXPECT_TRUE(p.enabled("term_close"));
    EXPECT_FALSE(p.enabled("is_squeez_open"));
    EXPECT_FALSE(p.enabled("is_squeez_close"));
    p.choose("term_close", 4);
    p.select(1);
    EXPECT_EQ(dev.outs()[0].single_term(), ost::closed);
    EXPECT_EQ(dev.outs()[0].term_close(), 4u);
}

// Output 1 squeezes on both its switches and output 2 watches its opening switch alone, set on
// firmware 1.9. The firmware lowered on «Модификация» to 1.6 greys the squeeze boxes, to 1.4 the
// single switch too; each output looked at and left keeps what it holds, and validation names what
// the firmware cannot take.
TEST(nf_outputs_page, switch_options_a_lowered_firmware_greys_are_kept_when_looked_at)
{
    // The squeeze is refused by both firmwares, but a single switch only by 1.4, so the last
    // column tells whether the second output gets a record as well.
    const struct {
        const wchar_t* key;
        version v;
        bool single_named;
    } rows[] = {{L"1F", version::v1_6, false}, {L"1D", version::v1_4, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(utf8(r.key));
        korda77nf dev = device_of(version::v1_9, false, 2);
        output& squeezed = dev.outs()[0];
        squeezed.set_enabled(true);
        squeezed.set_term_open(3);
        squeezed.set_term_close(4);
        squeezed.set_error(5);
        squeezed.set_squeez_open(true);
        squeezed.set_squeez_close(true);
        output& single = dev.outs()[1];
        single.set_enabled(true);
        single.set_single_term(ost::opened);
        single.set_term_open(6);
        // Copies taken before the window opens, so the later comparison covers the whole output
        // and not just the greyed options.
        const output before[] = {squeezed, single};

        page_driver p(dev, "params");
        p.view().user_value(p.find("#ver"), hl::value(std::wstring(r.key)));
        // Leaving the page commits the lowered firmware; the outputs page must be looked at with
        // it already in the device.
        p.leave();
        ASSERT_TRUE(dev.mod().ver() == r.v);
        p.w.show("outputs");
        const hl::element outputs = p.w.page_root("outputs");
        // Going back and forth shows and leaves both outputs, and ends on the first, whose squeeze
        // boxes are checked next.
        for (int key : {1, 0, 1, 0})
            p.view().click(outputs.find_first(".nav option[value='" + std::to_string(key) + "']"));
        // Greyed and ticked at once: the box is closed to the user but still shows the stored
        // option.
        EXPECT_TRUE(outputs.find_first("[name='is_squeez_open']").get_state(hl::STATE_DISABLED));
        EXPECT_TRUE(::kit::control_value(outputs.find_first("[name='is_squeez_open']")).get(false));
        // The output still on show has not been left, so it is written by committing the window.
        p.w.ed->commit();
        EXPECT_TRUE(dev.outs()[0] == before[0]);
        EXPECT_TRUE(dev.outs()[1] == before[1]);

        unit::validator v(dev);
        dev.validate(v);
        // A record matches by the address of its output, so the device's own outputs must be
        // passed and not the copies. Its text ends with the firmware version, appended here.
        auto named = [&](const output& o, int cause, const std::wstring& text) {
            return std::any_of(v.begin(), v.end(), [&](const auto& x) {
                return x.source() == &o && x.cause() == cause && x.descr() == text + r.v.str();
            });
        };
        EXPECT_TRUE(named(dev.outs()[0], 9, L"Концевик с дожатием не поддерживается версией ПО "));
        EXPECT_EQ(named(dev.outs()[1], 10, L"Один концевик не поддерживается версией ПО "), r.single_named);
    }
}

TEST(nf_outputs_page, the_valve_type_and_the_work_modes)
{
    korda77nf electric = device_of(version::v1_9, true);
    // A wait of 0 conflicts with the electric type, which requires one. The page shows the box
    // ticked and locked but leaves the 0 in the field instead of replacing it.
    electric.outs()[0].set_delay_alarm(0);
    {
        outputs_page p(electric);
        EXPECT_TRUE(p.checked("has_delay_alarm"));
        EXPECT_FALSE(p.enabled("has_delay_alarm"));
        EXPECT_EQ(int_of(p.named("delay_alarm")), 0) << "the wait held, for validation to name";
        EXPECT_TRUE(p.enabled("local_stop"));
    }
    // The other valve type turns these around: no stop input, and a wait the user may switch off.
    // The alarm list has 13 entries, the empty one and 12 inputs.
    korda77nf pneumo;
    {
        outputs_page p(pneumo);
        EXPECT_FALSE(p.enabled("local_stop"));
        EXPECT_TRUE(p.enabled("has_delay_alarm"));
        EXPECT_FALSE(p.shown(p.named("blocking_valve_pos")));
        EXPECT_EQ(p.named("error").find_all("option").size(), 13u);
    }
    korda77nf combined;
    general g = combined.gen();
    g.set_scen(::korda77nf::scen_type_definition::combined);
    // Automatic mode is ruled out while the output keeps its single channel, so the page must grey
    // the automatic fields without unticking the box.
    g.set_mode(wm::automatic, false);
    combined.set_gen(g);
    combined.outs()[0].set_auto_single_chan(true);
    {
        outputs_page p(combined);
        EXPECT_TRUE(p.shown(p.named("blocking_valve_pos")));
        EXPECT_TRUE(p.checked("auto_single_chan")) << "greyed, as the output holds it";
        EXPECT_TRUE(p.disabled(p.named("auto_mode")));
    }
    korda77nf dev;
    dev.outs()[0].set_enabled(true);
    outputs_page p(dev);
    // One channel and a pair of open and close inputs exclude each other: the tick opens auto_chan
    // and greys auto_open.
    p.click("auto_single_chan");
    EXPECT_TRUE(p.enabled("auto_chan"));
    EXPECT_FALSE(p.enabled("auto_open"));
    p.choose("auto_chan", 7);
    p.view().user_value(p.named("auto_chan_inv"), hl::value(L"true"));
    // Moving to another output writes the first one back, so the checks below read the document
    // and not the controls.
    p.select(2);
    EXPECT_TRUE(dev.outs()[0].is_auto_single_chan());
    EXPECT_EQ(dev.outs()[0].auto_chan(), 7u);
    EXPECT_TRUE(dev.outs()[0].is_auto_chan_inv());
}

// What the page's rules grey out stays as the output holds it when the output is only looked at:
// an electric actuator's wait of 0, which validation names at its field, and a single control
// channel the general settings rule out.
TEST(nf_outputs_page, values_the_rules_grey_out_are_kept_when_only_looked_at)
{
    // The first two rows differ only in the wait, and just the 0 is named by validation. The last
    // two store a single channel under settings that rule it out, one by control over the
    // interface, the other by the combined scenario.
    const struct {
        const char* name;
        bool electric, ctrl, combined, single;
        unsigned wait;
        bool named;
    } cases[] = {
        {"electric, no wait", true, false, false, false, 0, true},
        {"electric, a wait", true, false, false, false, 12, false},
        {"control by interface, single channel", false, true, false, true, 5, false},
        {"combined, single channel", false, false, true, true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        korda77nf dev = device_of(version::v1_9, c.electric);
        general g = dev.gen();
        g.set_ctrl_enabled(c.ctrl);
        if (c.combined)
            g.set_scen(::korda77nf::scen_type_definition::combined);
        dev.set_gen(g);
        output& o = dev.outs()[0];
        o.set_enabled(true);
        o.set_delay_alarm(c.wait);
        o.set_auto_single_chan(c.single);
        // The saved document is compared before and after, so a change in any setting it contains
        // is caught, not only in the two checked by name.
        const std::string saved = sim::document(dev);
        {
            // The inner block closes this window before the document is compared and another
            // window is opened on the same device.
            outputs_page p(dev);
            EXPECT_FALSE(p.w.ed->is_modified());
            p.select(1);
        }
        EXPECT_EQ(sim::document(dev), saved);
        EXPECT_EQ(dev.outs()[0].delay_alarm(), c.wait);
        EXPECT_EQ(dev.outs()[0].is_auto_single_chan(), c.single);
        unit::validator v(dev);
        dev.validate(v);
        // Cause 11 is the missing wait; the source is compared by address to make sure the record
        // belongs to the first output.
        const auto wait = std::find_if(v.begin(), v.end(),
                                       [&](const auto& r) { return r.source() == &dev.outs()[0] && r.cause() == 11; });
        // This has to stop the test on a mismatch, because the record found is dereferenced below.
        // Rows without one leave the loop right after it.
        ASSERT_EQ(wait != v.end(), c.named);
        if (!c.named)
            continue;
        // The wait of 0 is a warning and not an error, and it still leads to its field although
        // the box beside it is locked.
        EXPECT_EQ(wait->type(), unit::validator::record::warning);
        editor_window w(dev);
        ASSERT_TRUE(w.frame().navigate(*wait));
        EXPECT_TRUE(w.page_root("outputs").find_first("[name='delay_alarm']").get_state(hl::STATE_FOCUS));
    }
}

// Inputs gone with a board stay named by the output, shown by their names, until another is chosen.
TEST(nf_outputs_page, an_input_the_lists_no_longer_offer_is_shown_and_kept)
{
    korda77nf dev = rich_config();
    modif m = dev.mod();
    // Taking away the ex boards leaves 12 inputs, while the fifth output still names inputs such
    // as 32, 34 and 35.
    m.set_ex_board(0);
    dev.set_mod(m);
    ASSERT_EQ(dev.inps().size(), 12u);
    const output held = dev.outs()[4];
    ASSERT_EQ(held.term_open(), 32u);
    outputs_page p(dev);
    p.select(4);
    // The caption comes before the options, the first of which is «нет».
    const auto caption = [&](const char* list) {
        const std::wstring t = p.named(list).text();
        return t.substr(0, t.find(L"нет"));
    };
    EXPECT_EQ(caption("term_open"), L"Вход 32");
    EXPECT_EQ(caption("error"), L"Вход 35");
    EXPECT_FALSE(p.w.ed->is_modified());
    // Leaving the output untouched must not clear the inputs its lists no longer offer.
    p.select(0);
    EXPECT_TRUE(dev.outs()[4] == held);
    p.select(4);
    // Choosing a new opening switch replaces only that one; the closing switch keeps its missing
    // input 34.
    p.choose("term_open", 2);
    p.select(0);
    EXPECT_EQ(dev.outs()[4].term_open(), 2u);
    EXPECT_EQ(dev.outs()[4].term_close(), 34u);
}

TEST(nf_outputs_page, an_emptied_wait_under_its_box_keeps_watching_the_switches)
{
    // A stored 12 ticks the box on opening. With 0 it is clicked first, which gives a wait of 1,
    // and that is what must remain once the field is emptied; storing 0 would switch the watching
    // off.
    for (unsigned stored : {12u, 0u}) {
        SCOPED_TRACE(stored);
        korda77nf dev;
        dev.outs()[0].set_enabled(true);
        dev.outs()[0].set_delay_alarm(stored);
        outputs_page p(dev);
        if (stored == 0)
            p.click("has_delay_alarm");
        p.type("delay_alarm", L"");
        p.select(1);
        EXPECT_EQ(dev.outs()[0].delay_alarm(), stored == 0 ? 1u : stored);
    }
}

TEST(nf_outputs_page, an_output_record_opens_its_output_and_field)
{
    korda77nf dev;
    // All 12 inputs are enabled so that 5 and 9 raise no records of their own. What remains is
    // input 20, past the last, and an opening switch without a closing one.
    for (unsigned i = 0; i < 12; ++i)
        dev.inps()[i].set_enabled(true);
    output& o = dev.outs()[3];
    o.set_enabled(true);
    o.set_term_open(5);
    o.set_term_close(0);
    o.set_error(9);
    o.set_local_close(20);
    editor_window w(dev);
    unit::validator v(dev);
    dev.validate(v);
    ASSERT_EQ(v.size(), 2u);
    // The unpaired switch is reported at the opening field, though it is the closing one that is
    // unset.
    const char* fields[] = {"local_close", "term_open"};
    unsigned i = 0;
    for (const auto& r : v) {
        EXPECT_TRUE(w.frame().navigate(r));
        const hl::element root = w.page_root("outputs");
        // The list holds indexes from 0, so 3 is the output the faults were put in.
        EXPECT_EQ(::kit::control_value(root.find_first(".nav")).get(-1), 3);
        EXPECT_TRUE(root.find_first(std::string("[name='") + fields[i++] + "']").get_state(hl::STATE_FOCUS));
    }
}

TEST(nf_inputs_page, the_delays_offered_and_an_input_stored)
{
    korda77nf dev;
    general g = dev.gen();
    delays d = g.delays_off();
    // The lists on the inputs page are filled from the general settings, so a fourth switch-off
    // delay of 30 s should appear there as the last option.
    d[3] = basic_delay<delay_traits>(30.f);
    g.set_delays_off(d);
    dev.set_gen(g);
    page_driver p(dev, "inputs");
    EXPECT_EQ(p.root().find_all(".nav option").size(), 12u);
    EXPECT_FALSE(p.named("arch")) << "the shared markup's archive and self-off flags are not this controller's";
    EXPECT_FALSE(p.named("self_off"));
    std::vector<std::wstring> captions;
    for (const hl::element& l : p.root().find_all("fieldset label"))
        captions.push_back(l.text());
    // Only the two delay lists have captions left, which shows that no other labelled field came
    // along with the shared markup.
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Включения", L"Выключения"}));
    p.select(2);
    std::vector<std::wstring> texts;
    for (const hl::element& o : p.named("del_off").find_all("option"))
        texts.push_back(o.text());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"0,3", L"0,6", L"1,0", L"30,0"}));
    p.click("enabled");
    p.view().user_value(p.named("nz"), hl::value(true));
    p.choose("del_on", 2);
    // An input stores the position in the delay list, not the time: 3 picks the 30,0 set above.
    p.choose("del_off", 3);
    // Selecting another input writes this one back before the document is read.
    p.select(3);
    input const& in = dev.inps()[2];
    EXPECT_TRUE(in.is_enabled());
    EXPECT_TRUE(in.is_nz());
    EXPECT_EQ(in.del_on(), 2u);
    EXPECT_EQ(in.del_off(), 3u);
}

} // namespace

} // namespace pages_test
} // namespace nf_test
