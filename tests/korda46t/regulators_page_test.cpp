/*
 * Drives the regulators page and checks which fields it shows and enables, what it writes to the
 * device and where validation records lead. The fixture's device starts as rich_config(), in which
 * the first regulator is a cascade and the second holds its outer loop. A test may change or
 * replace the device before open(), which builds the window and selects the first loop. The
 * helpers put a value into a control and then send the event, so the page reacts; the tests
 * compare the device before and after commit(), which carries the edits over.
 */
#include "editors/panel_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/loop_panel.hpp"
#include "family46/pages/regulators_editor.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k46_test {
namespace regulators_page_test {

namespace {

namespace kit = ::korda46t;
using kit::regulator;
using ::kit::family46::regulators_editor;
using schema = kit::schema_type_definition;
using out_kind = kit::regulator_out_type_definition;

// The value is set before the event is sent, so the page's handler already finds the new choice;
// the dependent fields are checked right after.
void change(const hl::element& e, int value)
{
    kit::set_control_value(e, value);
    e.send_event(hl::SELECT_SELECTION_CHANGED, e);
}

// Sets the box to a given state instead of toggling it, so a test need not know whether it was
// checked before.
void click(const hl::element& e, bool on)
{
    kit::set_control_value(e, hl::value(on));
    e.send_event(hl::BUTTON_CLICK, e);
}

// The number goes in through show_real(), so its text has the page's own form, and the event then
// lets dependent texts such as the dead zone percentage be worked out again.
void type_real(const hl::element& e, float v)
{
    kit::show_real(e, v);
    e.send_event(hl::EDIT_VALUE_CHANGED, e);
}

// The window is declared after the device and so destroyed before it. The page pointer is borrowed
// from the window and holds until the next open().
struct regulators_page : ::testing::Test {
    korda46t dev = rich_config();
    std::unique_ptr<editor_window> w;
    regulators_editor* page = nullptr;

    void open()
    {
        // On a repeated open() the new window is built before the old one is released, and the
        // page pointer must be taken again from the new one.
        w = std::make_unique<editor_window>(dev);
        page = &w->page<regulators_editor>("regs");
        page->refresh();
        const hl::element nav = w->page_root("regs").find_first(".nav");
        kit::set_control_value(nav, 0);
        nav.send_event(hl::SELECT_SELECTION_CHANGED, nav);
    }
    // A field of the page outside the loops, or of the inner ("int_loop") or outer ("ext_loop") loop.
    hl::element field(const char* name, const char* loop = nullptr) const
    {
        // Without a loop the first match on the whole page is returned. Names found in both loops,
        // such as chan or Tf, therefore need the loop given to say which one is meant.
        const std::string in = loop ? "[name='" + std::string(loop) + "'] " : "";
        return w->page_root("regs").find_first(in + "[name='" + name + "']");
    }
    hl::element inner(const char* name) const { return field(name, "int_loop"); }
    hl::element outer(const char* name) const { return field(name, "ext_loop"); }
    static bool enabled(const hl::element& e) { return !e.get_state(hl::STATE_DISABLED); }
    // Looks at the element's own display value, so the tests ask it of a whole group such as
    // ext_loop or SA and not of a field inside one.
    static bool shown(const hl::element& e) { return e.get_style_attribute("display") != L"none"; }
};

// The expected numbers come from rich_config(); the inner values belong to the first regulator and
// the outer ones to the second.
TEST_F(regulators_page, shows_the_first_loop_and_the_outer_loop_of_its_cascade)
{
    open();
    // Two regulators, one entry: the second serves as the outer loop of the first one's cascade
    // and is not listed by itself.
    EXPECT_EQ(options_of(w->page_root("regs").find_first(".nav")), (std::vector<std::wstring>{L"0=Регулятор 1"}));
    EXPECT_EQ(page->current_key(), hl::value(0));
    EXPECT_EQ(kit::int_value(field("schema"), -1), int(schema::cascad));
    EXPECT_EQ(kit::int_value(field("out_type"), -1), int(out_kind::rim));
    // Channel fields hold the channel's number plus one, with 0 for none. Outputs start at 54, so
    // the output with index 3 is 54 + 3 + 1 = 58.
    EXPECT_EQ(kit::int_value(field("out1"), -1), 54 + 3 + 1);
    EXPECT_EQ(kit::int_value(inner("chan"), -1), 2);
    EXPECT_EQ(kit::int_value(inner("Tf"), -1), 2);
    EXPECT_EQ(kit::int_value(inner("cgroup_num"), -1), 1);
    EXPECT_EQ(kit::read_real(inner("Ti")), 12.3f);
    EXPECT_EQ(kit::int_value(outer("chan"), -1), 31);
    EXPECT_EQ(kit::int_value(outer("Tf"), -1), 3);
    EXPECT_EQ(kit::read_real(outer("Ko")), 1.5f);
    EXPECT_TRUE(shown(field("ext_loop")));
    EXPECT_FALSE(shown(field("SA")));
    // The outer loop has no Td fields; the inner one has one per group.
    EXPECT_FALSE(outer("Td"));
    // Two matches, one for each coefficient group of the inner loop; the outer loop adds none.
    EXPECT_EQ(w->page_root("regs").find_first("[name='int_loop']").find_all("[name='Td']").size(), 2u);
    EXPECT_FALSE(page->is_modified());
    // Read back unchanged, both loops equal the device's.
    const auto loops = page->read_loops();
    EXPECT_TRUE(loops.shown == dev.regs()[0]);
    ASSERT_TRUE(loops.second);
    EXPECT_TRUE(*loops.second == dev.regs()[1]);
}

TEST_F(regulators_page, the_outer_loop_reaches_the_device_only_when_applied)
{
    open();
    // A copy, not a reference, so it still holds the old values when the device changes.
    const regulator before = dev.regs()[1];
    kit::set_control_value(outer("Tf"), 7);
    // Index 1 picks the second coefficient group, which the device must later show as cgroup(1).
    kit::show_real(w->page_root("regs").find_all("[name='ext_loop'] [name='Kp']")[1], 3.5f);
    // Asking whether the page changed, or copying it, writes nothing.
    EXPECT_TRUE(page->is_modified());
    const auto copied = page->copy();
    EXPECT_TRUE(dev.regs()[1] == before);
    // The copy is of the regulator shown, number 0, although the edits so far were made in the
    // outer loop.
    EXPECT_EQ(dynamic_cast<const regulator&>(*copied).num(), 0u);
    EXPECT_TRUE(page->is_modified());

    page->commit();
    EXPECT_EQ(dev.regs()[1].Tf(), 7u);
    EXPECT_EQ(dev.regs()[1].cgroup(1).Kp, 3.5f);
    // The outer loop has no control for Td, so the commit must write it as zero and not take the
    // inner loop's value.
    EXPECT_EQ(dev.regs()[1].cgroup(0).Td, 0.f);
    EXPECT_EQ(dev.regs()[1].chan(), before.chan());
    // A cascade keeps the special algorithm of a new regulator.
    EXPECT_TRUE(dev.regs()[0].alg_coeff() == regulator().alg_coeff());
    EXPECT_EQ(dev.regs()[0].alg().value(), regulator().alg().value());
    EXPECT_FALSE(page->is_modified());

    // Loaded into a controller, both loops read back and verify as applied.
    memory_controller ctl;
    // The memory controller is given the device's modification before the write, so that it holds
    // the same boards as the document being loaded.
    ctl.mod = dev.mod().raw();
    dev.write(ctl);
    // A second device reads the memory back, so a value lost in writing or in reading shows as a
    // difference between the two lists.
    korda46t back;
    back.read(ctl);
    EXPECT_EQ(back.regs()[1].Tf(), 7u);
    EXPECT_TRUE(back.regs() == dev.regs());
    EXPECT_NO_THROW(dev.verify(ctl));
}

TEST_F(regulators_page, a_pasted_regulator_is_shown_and_written_only_when_applied)
{
    regulator pasted = dev.regs()[0];
    // The number is made different on purpose: the commit must put the pasted settings into
    // regulator 0 without giving it number 1.
    pasted.set_num(1);
    pasted.set_schema(schema::simple);
    pasted.set_Tf(11);
    open();
    ASSERT_TRUE(page->can_paste(pasted));
    EXPECT_FALSE(page->can_paste(dev.trends()[0]));
    page->paste(pasted);
    EXPECT_EQ(kit::int_value(inner("Tf"), -1), 11);
    EXPECT_FALSE(shown(field("ext_loop")));
    // After the paste the page shows 11 while the device still has 2; the commit below closes the
    // gap.
    EXPECT_EQ(dev.regs()[0].Tf(), 2u);
    EXPECT_TRUE(page->is_modified());
    page->commit();
    EXPECT_EQ(dev.regs()[0].Tf(), 11u);
    EXPECT_EQ(dev.regs()[0].num(), 0u);
    EXPECT_EQ(dev.regs()[0].schema().value(), schema::simple);
}

TEST_F(regulators_page, the_schema_decides_which_groups_show_and_which_fields_take_input)
{
    open();
    // A row gives the groups shown and the fields enabled for one schema. For ratio, the task
    // group shows and ratio_chan takes input, while ext_loop and SA are hidden.
    const struct {
        schema::value_type s;
        bool ext_loop, sa, ratio_task, task_chan, ratio_chan, ratio_dir_chan;
    } cases[] = {
        {schema::simple, false, true, false, false, false, false},
        {schema::cascad, true, false, false, false, false, false},
        {schema::prog, false, true, false, true, false, false},
        {schema::ratio, false, false, true, false, true, false},
        {schema::indirect, false, false, true, false, false, true},
    };
    // All schemas are chosen in turn on one open page without a commit, so each choice must also
    // undo what the previous one showed or enabled.
    for (const auto& c : cases) {
        change(field("schema"), c.s);
        EXPECT_EQ(shown(field("ext_loop")), c.ext_loop) << c.s;
        EXPECT_EQ(shown(field("SA")), c.sa) << c.s;
        EXPECT_EQ(shown(field("ratio_task")), c.ratio_task) << c.s;
        EXPECT_EQ(enabled(field("task_chan")), c.task_chan) << c.s;
        EXPECT_EQ(enabled(field("ratio_chan")), c.ratio_chan) << c.s;
        // The formula follows the ratio channel, and below the reference channel follows the
        // direct one, so two columns of the table answer for four fields.
        EXPECT_EQ(enabled(field("ratio_rev")), c.ratio_chan) << c.s;
        EXPECT_EQ(enabled(field("ratio_dir_chan")), c.ratio_dir_chan) << c.s;
        EXPECT_EQ(enabled(field("ratio_ref_chan")), c.ratio_dir_chan) << c.s;
    }
    // "Формула" lists the denominator form first.
    EXPECT_EQ(options_of(field("ratio_rev")),
              (std::vector<std::wstring>{L"1=Переменная 1 / Переменная 2", L"0=Переменная 2 / Переменная 1"}));
}

TEST_F(regulators_page, the_output_type_and_the_algorithm_decide_the_output_and_valve_fields)
{
    open();
    const struct {
        out_kind::value_type t;
        bool out, out12, dsc_out, dreg, valve, valve_control;
    } cases[] = {
        {out_kind::curr, true, false, false, false, true, false},
        {out_kind::pwm, true, false, true, false, true, false},
        {out_kind::rim, false, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        // An output is put in before every change of type, so the 0 expected below shows that the
        // change cleared it. 55 is 54 + 0 + 1, the first output.
        kit::set_control_value(field("out"), 55);
        change(field("out_type"), c.t);
        EXPECT_EQ(kit::int_value(field("out"), -1), 0) << c.t;
        EXPECT_EQ(enabled(field("out")), c.out) << c.t;
        // The single output and the pair exclude each other: rim uses out1 and out2 and disables
        // out, the other two types do the reverse.
        EXPECT_EQ(enabled(field("out1")), c.out12) << c.t;
        EXPECT_EQ(enabled(field("out2")), c.out12) << c.t;
        EXPECT_EQ(shown(field("dsc_out")), c.dsc_out) << c.t;
        EXPECT_EQ(shown(field("dreg")), c.dreg) << c.t;
        EXPECT_EQ(enabled(field("valve")), c.valve) << c.t;
        EXPECT_EQ(enabled(field("valve_ind")), c.valve) << c.t;
        EXPECT_EQ(enabled(field("valve_control")), c.valve_control) << c.t;
    }
    // "ШИМ" offers "нет" and the enabled ШИМ outputs without a group title.
    change(field("out_type"), out_kind::pwm);
    const auto outs = options_of(field("out"));
    // Four options: the entry for none and three outputs.
    ASSERT_EQ(outs.size(), 4u);
    EXPECT_EQ(outs[0], L"0=нет");
    EXPECT_FALSE(field("out").find_first("popup caption"));

    // With 0 no stop channel is chosen, so the stop time has nothing to apply to and is disabled;
    // 54 + 6 + 1 = 61 chooses one and enables it.
    change(field("stop_chan"), 0);
    EXPECT_FALSE(enabled(field("stopt")));
    change(field("stop_chan"), 54 + 6 + 1);
    EXPECT_TRUE(enabled(field("stopt")));

    // The algorithm fields are tried under a simple schema, since a cascade hides their group and
    // keeps a new regulator's algorithm.
    change(field("schema"), schema::simple);
    const struct {
        int alg;
        bool q, lev_lim, rays;
    } algs[] = {{0, false, false, false}, {1, true, true, false}, {2, true, false, true}};
    // Algorithm 0 enables none of these fields. Both others enable alg_q and alg_D, then 1 adds
    // the level limit and 2 adds the two rays.
    for (const auto& a : algs) {
        change(field("alg"), a.alg);
        EXPECT_EQ(enabled(field("alg_q")), a.q) << a.alg;
        EXPECT_EQ(enabled(field("alg_D")), a.q) << a.alg;
        EXPECT_EQ(enabled(field("lev_lim")), a.lev_lim) << a.alg;
        EXPECT_EQ(enabled(field("ray_plus")), a.rays) << a.alg;
        EXPECT_EQ(enabled(field("ray_minus")), a.rays) << a.alg;
    }
}

TEST_F(regulators_page, task_of_the_second_variable_is_kept_in_the_second_regulator)
{
    open();
    // The schema is set on the first regulator, but the limits, direct channel and precision typed
    // below are stored in the second, which is why the checks read regs()[1].
    change(field("schema"), schema::indirect);
    click(field("ratio_is_restr_task"), true);
    EXPECT_TRUE(enabled(field("ratio_min_task")));
    kit::show_real(field("ratio_min_task"), -5.5f);
    kit::show_real(field("ratio_max_task"), 120);
    // The last option offered is taken, so the value is one the list really holds, whatever
    // channels the configuration has.
    const int dir = std::stoi(field("ratio_dir_chan").find_all("option").back().get_attribute("value"));
    kit::set_control_value(field("ratio_dir_chan"), dir);
    kit::set_control_value(field("ratio_hand_prec"), 3);
    // The second regulator still has its old lower limit; nothing typed above has reached it
    // before the commit.
    EXPECT_EQ(float(dev.regs()[1].min_task()), 0.5f);
    page->commit();
    const regulator& s = dev.regs()[1];
    EXPECT_EQ(float(s.min_task()), -5.5f);
    EXPECT_EQ(float(s.max_task()), 120.f);
    EXPECT_TRUE(s.is_restrict_task());
    EXPECT_EQ(s.ratio_dir_chan(), unsigned(dir));
    EXPECT_EQ(s.hand_prec().value(), 3);
    EXPECT_EQ(dev.regs()[0].schema().value(), schema::indirect);
    // Back to a simple loop: the second regulator keeps the task.
    change(field("schema"), schema::simple);
    // This commit writes a simple loop, which has no second variable, and must leave the second
    // regulator's task untouched.
    page->commit();
    EXPECT_EQ(float(dev.regs()[1].min_task()), -5.5f);
    EXPECT_EQ(dev.regs()[1].ratio_dir_chan(), unsigned(dir));
}

TEST_F(regulators_page, checkboxes_enable_the_fields_they_rule)
{
    open();
    // This box works the other way round: checked, it disables the fields it rules.
    click(field("is_restr_auto"), true);
    EXPECT_FALSE(enabled(field("restore_auto")));
    EXPECT_FALSE(enabled(field("is_save_task")));
    click(field("is_restr_auto"), false);
    EXPECT_TRUE(enabled(field("restore_auto")));
    EXPECT_TRUE(enabled(field("is_save_task")));
    // Both loops have the same limit boxes under the same names. Running the steps for each shows
    // that a box rules the fields of its own loop.
    for (const char* loop : {"int_loop", "ext_loop"}) {
        click(field("is_restr_task", loop), false);
        EXPECT_FALSE(enabled(field("min_task", loop))) << loop;
        EXPECT_FALSE(enabled(field("max_task", loop))) << loop;
        click(field("max_delta_butt", loop), true);
        EXPECT_TRUE(enabled(field("max_delta", loop))) << loop;
        click(field("max_delta_butt", loop), false);
        EXPECT_FALSE(enabled(field("max_delta", loop))) << loop;
    }
}

// A loop that is on where the outputs give it none is shown and left as held: its box stays
// checked and greyed, closing asks nothing, and validation names its output on the page.
TEST_F(regulators_page, a_loop_on_without_outputs_is_kept_and_its_output_named)
{
    // The device may be replaced here because no window has been opened on it yet.
    dev = korda46t();
    kit::modif m = dev.mod();
    m.set_int_inps(0, kit::input_module_definition::UB46_4);
    dev.set_mod(m);
    dev.regs()[0].set_enabled(true);
    const kit::regulator_list before = dev.regs();
    {
        // The driver brings its own window, so open() is not used and the fixture's page pointer
        // stays null in this test.
        list_page_driver p(dev, "regs");
        p.select(0);
        EXPECT_TRUE(kit::is_checked(p.named("enabled")));
        EXPECT_FALSE(enabled(p.named("enabled")));
        EXPECT_FALSE(enabled(p.named("schema")));
        EXPECT_FALSE(p.w->ed->is_modified());
        // Moving to another tab leaves the regulators page, and doing so must neither mark the
        // document as changed nor write the disabled controls back.
        p.view().click(p.w->root().find_first("div[panel='params']"));
        EXPECT_FALSE(p.w->ed->is_modified());
        EXPECT_TRUE(dev.regs() == before);

        unit::validator v(dev);
        dev.regs().validate(v);
        // Cause 1 is the one that navigate() takes to the out field; errors with other causes may
        // stand beside it in the list.
        const auto named = std::find_if(v.begin(), v.end(), [](const unit::validator::record& r) {
            return r.type() == unit::validator::record::error && r.cause() == 1;
        });
        ASSERT_NE(named, v.end()) << "the loop's output is named";
        EXPECT_EQ(named->descr(), L"Выход не задан");
        auto& regs = p.w->page<regulators_editor>("regs");
        ASSERT_TRUE(regs.navigate(*named));
        EXPECT_EQ(regs.current_key(), hl::value(0));
        EXPECT_TRUE(p.named("out").get_state(hl::STATE_FOCUS));
        EXPECT_FALSE(p.w->ed->is_modified());
    }
    // Compared once more after the window is gone, so a write made while closing would be caught
    // too.
    EXPECT_TRUE(dev.regs() == before);
}

TEST_F(regulators_page, one_pwm_output_without_current_outputs_offers_only_pwm)
{
    dev = korda46t();
    kit::modif m = dev.mod();
    m.set_int_inps(0, kit::input_module_definition::UB46_4);
    dev.set_mod(m);
    // The output with index 2 is the sole one made PWM, and it is the one expected in the list as
    // 54 + 2 + 1 = 57.
    dev.outs()[2].set_enabled(true);
    dev.outs()[2].set_type(kit::out_type_definition::pwm);
    dev.regs()[0].set_enabled(true);
    open();
    EXPECT_TRUE(enabled(field("enabled")));
    // Looks at the attribute of a single option: the type list stays usable, and just the types
    // the device has no outputs for are barred.
    auto disabled = [&](int value) {
        return field("out_type").find_first("option[value='" + std::to_string(value) + "']").has_attribute("disabled");
    };
    EXPECT_TRUE(disabled(out_kind::curr));
    EXPECT_FALSE(disabled(out_kind::pwm));
    EXPECT_TRUE(disabled(out_kind::rim));
    const auto outs = options_of(field("out"));
    // The entry for none and output 57, with no group caption between them.
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0], L"0=нет");
    EXPECT_EQ(outs[1].substr(0, 3), L"57=");
    EXPECT_FALSE(field("out").find_first("popup caption"));
}

// The input working as the analog output repeats no channel once a loop drives it: a loop that
// comes to drive the output takes it (chosen on the page or pasted), one applied as it stood,
// driving it already, leaves the channel as the document holds it.
TEST_F(regulators_page, a_loop_that_comes_to_drive_the_analog_output_releases_its_channel)
{
    dev = korda46t();
    kit::modif m = dev.mod();
    m.set_int_inps(0, kit::input_module_definition::UB46_31);
    dev.set_mod(m);
    // A failed cast gives null, and the check stops the test before the pointer is used. Channel 0
    // must be the input that works as the analog output.
    auto* aout = dynamic_cast<kit::analog_input*>(kit::channel(0).inp(dev));
    ASSERT_TRUE(aout && aout->is_aout());
    regulator& r = dev.regs()[0];
    r.set_enabled(true);
    r.set_out_type(out_kind::curr);
    // Built on a copy, so the device's own regulator is not yet driving the output when the pasted
    // case begins.
    const regulator driving = [&] {
        regulator d = r;
        d.set_out(1);
        return d;
    }();
    const struct {
        const char* how;
        unsigned out_before;
        bool released;
    } cases[] = {{"chosen", 0, true}, {"pasted", 0, true}, {"applied as it stood", 1, false}};
    // In the first two cases the output goes from 0 to 1 and the channel must drop to 0. In the
    // third it is 1 before and after, and the channel must stay 3.
    for (const auto& c : cases) {
        // Set again for every case, because a release in the case before leaves 0 here.
        aout->set_analog_out_chan(3);
        r.set_out(c.out_before);
        open();
        EXPECT_EQ(options_of(field("out"))[0], L"0=нет");
        if (std::string(c.how) == "chosen") {
            change(field("out"), 1);
        } else if (std::string(c.how) == "pasted") {
            page->paste(driving);
            page->touch();
        } else {
            // No field is changed in this case, so the commit applies the loop exactly as it was
            // opened.
            page->touch();
        }
        page->commit();
        EXPECT_EQ(r.out(), 1u) << c.how;
        EXPECT_EQ(aout->analog_out_chan(), c.released ? 0u : 3u) << c.how;
    }
}

TEST_F(regulators_page, dead_zone_captions_follow_the_variable_scale)
{
    // The lookup gives a pointer to const, while the test has to change the scale and the unit.
    // Channel 30 is the one the regulator names as 31.
    auto* calc = const_cast<kit::scaled_input*>(kit::channel(30).scaled(dev));
    ASSERT_TRUE(calc);
    calc->set_sc(kit::scale(0, 200));
    calc->set_meas(L"кПа");
    dev.regs()[0].set_chan(31);
    dev.regs()[0].set_dead_space(1);
    open();
    // A dead zone of 1 on a scale from 0 to 200 is 1 / 200, or 0.50%; typing 3 below makes it
    // 1.50% without a commit.
    EXPECT_EQ(inner("dead_perc").text(), L"(0.50%)");
    EXPECT_EQ(inner("dead_meas").text(), L",\u00a0" + calc->meas());
    type_real(inner("dead_space"), 3);
    EXPECT_EQ(inner("dead_perc").text(), L"(1.50%)");
    // The unit is text, never markup.
    calc->set_meas(L"<b>");
    // The channel stays the same; the event is sent so that the page reads the new unit.
    change(inner("chan"), 31);
    EXPECT_EQ(inner("dead_meas").text(), L",\u00a0<b>");
    EXPECT_FALSE(inner("dead_meas").find_first("b"));
    // A variable without a scale (an external channel) clears both texts.
    change(inner("chan"), kit::channel::FIRST_EXTRN + 1);
    EXPECT_EQ(inner("dead_perc").text(), L"");
    EXPECT_EQ(inner("dead_meas").text(), L"");
    // A scale without a span gives no share and leaves the dead zone as typed.
    calc->set_sc(kit::scale(5, 5));
    // With both ends at 5 the span is zero and there is nothing to divide by, so the text is
    // emptied while the 3 typed earlier stays.
    change(inner("chan"), 31);
    EXPECT_EQ(inner("dead_perc").text(), L"");
    EXPECT_EQ(kit::read_real(inner("dead_space")), 3.f);
}

TEST(dead_zone_percent, is_the_share_of_the_span_and_empty_without_one)
{
    // The second row has its ends reversed: the span counts as 100, so 2 gives 2.00%. In the last,
    // -1 to 1 is a span of 2, and 0.5 gives 25.00%.
    const struct {
        float dead, low, high;
        const wchar_t* text;
    } cases[] = {
        {1, 0, 200, L"(0.50%)"},
        {2, 100, 0, L"(2.00%)"},
        {1, 5, 5, L""},
        {0.5f, -1, 1, L"(25.00%)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(::kit::family46::dead_zone_percent(c.dead, c.low, c.high), c.text) << c.low << ".." << c.high;
}

TEST_F(regulators_page, the_loop_colour_list_shows_swatches_and_stores_the_index)
{
    open();
    const hl::element color = inner("chan_color");
    const auto options = color.find_all("option");
    ASSERT_EQ(options.size(), 6u);
    // The text begins with a space because the option holds the swatch image ahead of the name.
    EXPECT_EQ(options[3].text(), L" Лазурный");
    EXPECT_NE(options[3].find_first("img").get_attribute("style").find(L"#00b8b8"), std::wstring::npos);
    // The value chosen is the index itself, so the device must store 1 and not a colour code.
    change(color, 1);
    page->commit();
    EXPECT_EQ(dev.regs()[0].chan_color(), 1u);
}

TEST_F(regulators_page, validation_records_lead_to_their_fields)
{
    open();
    using record = unit::validator::record;
    // The bit lies above the causes used here, which end at 44, so it can be joined to a cause
    // without changing it: 0x10000 | 9 is cause 9 of the outer loop.
    constexpr int outer_bit = 0x10000;
    // The nth column picks the coefficient group: causes 8 and 9 both lead to Ko, first and
    // second. Cause 14 with the outer bit still leads to the inner loop, as the outer one has no
    // Td field.
    const struct {
        int cause;
        const char* field;
        const char* loop;
        unsigned nth;
    } cases[] = {
        {1, "out", nullptr, 0},
        {2, "chan", "int_loop", 0},
        {3, "Umin", "int_loop", 0},
        {4, "Umax", "int_loop", 0},
        {5, "dead_space", "int_loop", 0},
        {6, "Tf", "int_loop", 0},
        {7, "task_chan", nullptr, 0},
        {8, "Ko", "int_loop", 0},
        {9, "Ko", "int_loop", 1},
        {10, "Kp", "int_loop", 0},
        {11, "Kp", "int_loop", 1},
        {12, "Ti", "int_loop", 0},
        {13, "Ti", "int_loop", 1},
        {14, "Td", "int_loop", 0},
        {15, "Td", "int_loop", 1},
        {21, "Fon", nullptr, 0},
        {22, "max_delta", "int_loop", 0},
        {23, "PVmin", nullptr, 0},
        {24, "PVmax", nullptr, 0},
        {25, "out1", nullptr, 0},
        {26, "out2", nullptr, 0},
        {27, "lim1", nullptr, 0},
        {28, "lim2", nullptr, 0},
        {29, "pos_chan", nullptr, 0},
        {30, "stop_chan", nullptr, 0},
        {31, "stopt", nullptr, 0},
        {32, "tx_val", nullptr, 0},
        {33, "valve", nullptr, 0},
        {34, "ratio_chan", nullptr, 0},
        {35, "ratio_ref_chan", nullptr, 0},
        {36, "ratio_dir_chan", nullptr, 0},
        {38, "min_task", "int_loop", 0},
        {39, "min_task", "int_loop", 0},
        {40, "max_task", "int_loop", 0},
        {41, "max_task", "int_loop", 0},
        {42, "ratio_min_task", nullptr, 0},
        {44, "ratio_max_task", nullptr, 0},
        {outer_bit | 2, "chan", "ext_loop", 0},
        {outer_bit | 6, "Tf", "ext_loop", 0},
        {outer_bit | 9, "Ko", "ext_loop", 1},
        {outer_bit | 13, "Ti", "ext_loop", 1},
        {outer_bit | 14, "Td", "int_loop", 0},
        {outer_bit | 22, "max_delta", "ext_loop", 0},
        {outer_bit | 40, "max_task", "ext_loop", 0},
    };
    for (const auto& c : cases) {
        const std::string in = c.loop ? "[name='" + std::string(c.loop) + "'] " : "";
        const auto matches = w->page_root("regs").find_all(in + "[name='" + c.field + "']");
        // Checked before the index is used, so a field missing from the page fails with its cause
        // instead of reading past the list.
        ASSERT_LT(c.nth, matches.size()) << c.cause;
        // Records of the outer loop come from the first regulator with the outer-loop bit,
        // and records of the second regulator of a cascade lead to the first.
        for (unsigned source : {0u, 1u}) {
            ASSERT_TRUE(page->navigate(record(record::error, L"", &dev.regs()[source], c.cause))) << c.cause;
            EXPECT_EQ(page->current_key(), hl::value(0)) << c.cause;
            EXPECT_TRUE(matches[c.nth].get_state(hl::STATE_FOCUS)) << c.cause << " " << c.field;
        }
    }
    // A record whose source is a trend has no place on this page, so navigate() must refuse it.
    EXPECT_FALSE(page->navigate(record(record::error, L"", &dev.trends()[0], 1)));
}

TEST_F(regulators_page, a_record_of_the_second_regulator_outside_a_cascade_shows_it)
{
    // Done before open(), so the second regulator is listed as a loop of its own and not taken
    // into a cascade.
    dev.regs()[0].set_schema(schema::simple);
    open();
    using record = unit::validator::record;
    ASSERT_TRUE(page->navigate(record(record::error, L"", &dev.regs()[1], 6)));
    // Keys count from 0, so key 1 is the loop whose caption says 2. open() had selected key 0, so
    // the record itself moved the selection.
    EXPECT_EQ(page->current_key(), hl::value(1));
    EXPECT_EQ(w->page_root("regs").find_first("h1.caption").text(), L"Регулятор 2");
    EXPECT_TRUE(inner("Tf").get_state(hl::STATE_FOCUS));
    EXPECT_EQ(kit::int_value(inner("Tf"), -1), 3);
    // Its item is the one applied, and going back to the first writes nothing of it there.
    kit::set_control_value(inner("Tf"), 9);
    page->commit();
    // The edit goes to the regulator reached through the record, while the first keeps its 2.
    EXPECT_EQ(dev.regs()[1].Tf(), 9u);
    EXPECT_EQ(dev.regs()[0].Tf(), 2u);
}

// The stop time typed key by key with a decimal comma and left with Tab keeps its tenth.
TEST_F(regulators_page, the_stop_time_typed_key_by_key_keeps_its_tenth)
{
    open();
    // The stop time takes input only with a stop channel chosen, so this comes before the focus
    // and the typing.
    change(field("stop_chan"), 54 + 6 + 1);
    const hl::element stopt = field("stopt");
    ASSERT_TRUE(enabled(stopt));
    hl::view& view = *static_cast<platform::win::window*>(w->ed->hwnd())->document();
    view.set_focus(stopt);
    // Everything is selected first, so the keys replace the value already there instead of being
    // added to it.
    stopt.xcall("selectAll", {hl::value(true)});
    view.type_text(L"25,5");
    // Tab takes the focus away, the moment at which a field might rewrite its text; the comma and
    // the tenth must both survive it.
    view.press(hl::VK_TAB);
    EXPECT_EQ(stopt.text(), L"25,5");
    page->commit();
    EXPECT_FLOAT_EQ(float(dev.regs()[0].stopt()), 25.5f);
}

} // namespace

} // namespace regulators_page_test
} // namespace k46_test
