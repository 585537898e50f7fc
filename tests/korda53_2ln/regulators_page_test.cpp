/*
 * Opens the loop settings page over a device built in memory, works its fields as a user would,
 * and checks the fields, the list of loops and the device behind them. An edit first lives in the
 * fields and reaches the device on commit() or when another loop is selected, so the tests do one
 * of the two before reading a loop back. Loops are numbered from 0 and work in pairs: one with an
 * even index can keep part of its settings in the odd loop after it, and many checks guard that
 * border. The last tests take values that the list does not offer or an int cannot hold through
 * the same path, up to validation.
 */
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/channel.hpp"
#include "family53/pages/regulators_editor.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace k53_test {
namespace regulators_page_test {

namespace {

using ::kit::control_value;
using ::kit::read_real;
using ::kit::family53::regulators_editor;
using record = unit::validator::record;

// The output kinds the boards of a test device provide. With both, the loop's own stored setting
// picks between current and PWM.
enum class outs { none, current, pwm, both };

// A device whose boards give the loops the outputs asked for; its first output drives by PWM
// when PWM is asked for.
korda53_2ln device_with(outs o, firmware_version v = ::korda53_2ln::firmware::v2_11)
{
    // The module set is filled in first and handed to the device whole by set_mod(); the PWM
    // output and the loops are then set on the device itself.
    modif m;
    m.set_ver(v);
    m.set_int_inps(1, input_module_definition::dd16);
    if (o == outs::current || o == outs::both)
        m.set_int_outs(3, output_module_definition::current8);
    korda53_2ln d;
    d.set_mod(m);
    if (o == outs::pwm || o == outs::both) {
        d.outs()[0][0].set_enabled(true);
        d.outs()[0][0].set_type(out_type_definition::pwm);
    }
    // Loops are enabled here directly, even for outs::none, where the page does not let the user
    // do it. That gives the tests a loop that is on while its box is greyed.
    for (unsigned i = 0; i < d.regs().size(); ++i)
        d.regs()[i].set_enabled(true);
    return d;
}

// The number by which a loop and the page's lists refer to the first output: the channel number
// plus one, since 0 stands for no output. Channel 485, for instance, is stored as 486.
int pwm_value(const korda53_2ln& d)
{
    return channel(d.outs()[0][0]).number() + 1;
}

// The page opened on one loop, with short forms for its fields. It keeps a reference to the
// device, so the device has to be declared before it and outlive it.
struct regs_page {
    explicit regs_page(korda53_2ln& d, int item = 0) : h(page_host::make<regulators_editor>(d, "regs")), dev(d)
    {
        h->select(item);
    }
    regulators_editor& page() const { return h->as<regulators_editor>(); }
    hl::element at(const std::string& selector) const { return h->field(selector); }
    // Tells whether the user can change the element, which is apart from its being visible;
    // shown() answers that.
    bool enabled(const std::string& selector) const { return !page_host::disabled(at(selector)); }
    // Neither the element nor a block holding it is hidden.
    bool shown(const std::string& selector) const
    {
        // Climbs from the field through its parents and stops before the page's root, so a field
        // inside a hidden block counts as hidden even when its own style does not say so.
        for (hl::element e = at(selector); e && !(e == h->root()); e = e.parent())
            if (!page_host::shown(e))
                return false;
        return true;
    }
    void choose(const std::string& selector, int v) const { h->choose(at(selector), v); }
    // For lists whose option values are words, such as "true" and "false" of the pwm field;
    // choose() takes numbers.
    void choose_text(const std::string& selector, const wchar_t* v) const
    {
        h->view().user_value(at(selector), hl::value(v));
    }
    void click(const std::string& selector) const { h->click(at(selector)); }
    void type(const std::string& selector, const std::wstring& text) const { h->type(at(selector), text); }
    // Gives -1 when the field holds no number. No test expects -1, so an empty field cannot pass
    // for a right answer.
    int int_of(const std::string& selector) const { return control_value(at(selector)).get(-1); }
    std::wstring text_of(const std::string& selector) const { return control_value(at(selector)).to_string(); }
    bool option_disabled(const std::string& selector, const std::string& value) const
    {
        const hl::element o = at(selector).find_first("option[value='" + value + "']");
        return o.has_attribute("disabled");
    }
    // The loop as the device holds it, not as the fields show it: an edit not yet applied is not
    // seen here.
    regulator& reg(unsigned i) const { return dev.regs()[i]; }

    std::unique_ptr<page_host> h;
    korda53_2ln& dev;
};

// The inner and the outer loop's blocks hold fields of the same names, Ko for one, so a selector
// starts with its block. The space at the end makes the field's selector match inside that block.
const std::string INT = "[name='int_loop'] ";
const std::string EXT = "[name='ext_loop'] ";

// With one kind of output on the boards the page shows that kind whatever the loop stores; with
// both, or with none, it shows the stored one. So a loop stored as PWM on a device with current
// outputs alone shows "false".
TEST(regulators_page, the_boards_decide_the_output_kind_shown_and_whether_a_loop_can_be_enabled)
{
    struct row {
        outs o;
        // What the loop stores before the page opens; the other columns are what the page should
        // make of it.
        bool stored_pwm;
        const wchar_t* shown;
        bool current_offered, pwm_offered, can_enable;
    };
    const row rows[] = {
        {outs::none, true, L"true", false, false, false},   {outs::none, false, L"false", false, false, false},
        {outs::current, true, L"false", true, false, true}, {outs::pwm, false, L"true", false, true, true},
        {outs::both, true, L"true", true, true, true},      {outs::both, false, L"false", true, true, true},
    };
    for (const row& r : rows) {
        // A number that differs for each row: the kind times two, plus one for a stored PWM. Both
        // kinds with PWM stored gives 3 * 2 + 1 = 7.
        SCOPED_TRACE(int(r.o) * 2 + r.stored_pwm);
        korda53_2ln dev = device_with(r.o);
        dev.regs()[0].set_pwm(r.stored_pwm);
        regs_page p(dev);
        EXPECT_EQ(p.text_of("[name='pwm']"), r.shown);
        // An option the boards cannot serve stays in the list but is disabled. Without any outputs
        // both are disabled and the stored one is still displayed.
        EXPECT_EQ(p.option_disabled("[name='pwm']", "false"), !r.current_offered);
        EXPECT_EQ(p.option_disabled("[name='pwm']", "true"), !r.pwm_offered);
        EXPECT_EQ(p.enabled("[name='enabled']"), r.can_enable);
        // A loop that cannot be switched shows its state in a greyed box.
        EXPECT_EQ(is_checked(p.at("[name='enabled']")), dev.regs()[0].is_enabled());
        // Shown as PWM, the outputs offered are the PWM outputs, else the analog ones.
        const bool pwm_list = std::wstring(r.shown) == L"true" && r.pwm_offered;
        // The first PWM output's number tells the PWM list, a caption inside the popup tells the
        // analog one. For a loop stored as PWM with no outputs at all, pwm_offered is false, so
        // the analog list is expected although "true" is shown.
        EXPECT_EQ(bool(p.at("[name='out'] option[value='" + std::to_string(pwm_value(dev)) + "']")), pwm_list);
        EXPECT_EQ(bool(p.at("[name='out'] popup > caption")), !pwm_list);
    }
}

// Each row opens a fresh device, makes one change as the user and checks the fields it affects.
// Firmware is part of the row because older versions lack some settings.
TEST(regulators_page, fields_are_enabled_and_shown_by_schema_valve_variable_task_and_firmware)
{
    using act = std::function<void(const regs_page&)>;
    struct row {
        const char* what;
        firmware_version ver;
        int item;
        act change;
        // Only the fields named here are checked, so an empty list leaves that side of the row
        // untested.
        std::vector<std::pair<std::string, bool>> enabled, shown;
    };
    // The first external channel as the variable list numbers it, again the channel number plus
    // one.
    const int ext_value = channel::as_extrn(0).number() + 1;
    const row rows[] = {
        {"current PI loop",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) { p.choose_text("[name='pwm']", L"false"); },
         {{"[name='Km']", true},
          {"[name='Fon']", false},
          {INT + "[name='Td']", false},
          {"[name='casc']", true},
          {"[name='SA'] [name='D1']", false}},
         {{"[name='SA']", true}, {"[name='dreg']", false}, {"[name='ext_loop']", false}}},
        {"PID disables the special algorithm and enables Td",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) {
             // The output kind goes first: choosing PWM puts the type back to PI, so type 1, PID,
             // is chosen once the loop drives current.
             p.choose_text("[name='pwm']", L"false");
             p.choose(INT + "[name='type']", 1);
         },
         {{"[name='SA']", false}, {INT + "[name='Td']", true}},
         {}},
        {"special algorithm 3 takes Ko only",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) {
             p.choose_text("[name='pwm']", L"false");
             p.choose("[name='alg']", 3);
         },
         {{"[name='SA'] [name='Ko']", true}, {"[name='SA'] [name='D1']", false}, {"[name='SA'] [name='Ti']", false}},
         {}},
        {"PWM with a differential valve",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) {
             // A differential valve has its own output fields, so the common output is disabled
             // while out1 is enabled. The stop time stays disabled because no stop output has been
             // chosen yet.
             p.choose_text("[name='pwm']", L"true");
             p.choose(INT + "[name='valve']", 0);
         },
         {{"[name='out']", false},
          {"[name='Km']", false},
          {"[name='Fon']", true},
          {"[name='out1']", true},
          {"[name='stopt']", false},
          {"[name='valve_ind']", false}},
         {{"[name='dreg']", true}, {"[name='SA']", false}}},
        {"PWM with an opening valve",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) {
             // Valve 1 needs a single output: the common output field is enabled again and the
             // block of the differential valve is hidden.
             p.choose_text("[name='pwm']", L"true");
             p.choose(INT + "[name='valve']", 1);
         },
         {{"[name='out']", true}, {"[name='valve_ind']", true}},
         {{"[name='dreg']", false}}},
        {"cascade",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) { p.click("[name='casc']"); },
         {{INT + "[name='task']", false},
          {INT + "[name='task_chan']", false},
          {"[name='is_ratio_task']", false},
          {"[name='is_restr_auto']", true}},
         {{"[name='ext_loop']", true}, {"[name='SA']", false}}},
        {"external variable",
         ::korda53_2ln::firmware::v2_11,
         0,
         [ext_value](const regs_page& p) {
             // A loop on an external variable is regulated elsewhere as far as this page goes: its
             // law, coefficients and output are disabled, while the network loop number and the
             // task channel stay open.
             p.choose_text("[name='pwm']", L"false");
             p.choose(INT + "[name='chan']", ext_value);
         },
         {{"[name='pwm']", false},
          {INT + "[name='type']", false},
          {INT + "[name='valve']", false},
          {"[name='Km']", false},
          {INT + "[name='Tf']", false},
          {INT + "[name='cgroup_num']", false},
          {INT + "[name='net_num']", true},
          {"[name='out']", false},
          {"[name='SA']", false},
          {INT + "[name='Ko']", false},
          {INT + "[name='task_chan']", true}},
         {}},
        {"task by function",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) { p.choose(INT + "[name='task']", 1); },
         {{INT + "[name='task_chan']", true}, {"[name='is_ratio_task']", false}, {"[name='is_restr_auto']", true}},
         {}},
        {"indirect task",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) { p.choose(INT + "[name='task']", 3); },
         {{"[name='ratio_dir_chan']", true}, {"[name='ratio_hand_prec']", true}, {"[name='ratio_chan']", false}},
         {}},
        {"ratio loop",
         ::korda53_2ln::firmware::v2_11,
         0,
         [](const regs_page& p) { p.click("[name='is_ratio_task']"); },
         {{"[name='ratio_chan']", true},
          {INT + "[name='task']", false},
          {"[name='casc']", false},
          {"[name='ratio_dir_chan']", false},
          {"[name='ratio_min_task']", false}},
         {}},
        {"odd loop",
         ::korda53_2ln::firmware::v2_11,
         1,
         [](const regs_page&) {},
         {{"[name='casc']", false}},
         {{"[name='is_ratio_task']", false}, {"[name='ratio_task']", false}, {"[name='SA']", false}}},
        {"firmware 1.06",
         ::korda53_2ln::firmware::v1_06,
         0,
         [](const regs_page&) {},
         {{INT + "[name='hand_prec']", true}},
         {{"[name='is_ratio_task']", false},
          {"[name='save_task_gr']", false},
          {INT + "[name='restr_task']", false},
          {"[name='valve_control_lb']", false}}},
        {"firmware 1.05",
         ::korda53_2ln::firmware::v1_05,
         0,
         [](const regs_page&) {},
         {{INT + "[name='hand_prec']", false}, {"[name='restore_auto']", false}},
         {}},
        {"firmware 1.07",
         ::korda53_2ln::firmware::v1_07,
         0,
         [](const regs_page&) {},
         {},
         {{"[name='is_ratio_task']", true}, {INT + "[name='restr_task']", true}, {"[name='valve_control_lb']", false}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        korda53_2ln dev = device_with(outs::both, r.ver);
        // Set before the page opens, as the "external variable" row picks this channel.
        dev.exts()[0].set_devnum(1);
        regs_page p(dev, r.item);
        // The change is made after the row's loop has been selected, so it acts on that loop's
        // fields.
        r.change(p);
        for (const auto& [selector, on] : r.enabled)
            EXPECT_EQ(p.enabled(selector), on) << selector;
        for (const auto& [selector, on] : r.shown)
            EXPECT_EQ(p.shown(selector), on) << selector;
    }
}

// Even and odd go by the index from 0: item 0 is the loop that messages call 1. Before 1.07 the
// option is missing altogether; from 1.07 an odd loop has it in the list, but disabled.
TEST(regulators_page, the_indirect_task_is_offered_from_firmware_1_07_to_even_loops_only)
{
    struct row {
        firmware_version ver;
        int item;
        bool listed, offered;
    };
    const row rows[] = {{::korda53_2ln::firmware::v1_06, 0, false, false},
                        {::korda53_2ln::firmware::v1_07, 0, true, true},
                        {::korda53_2ln::firmware::v1_07, 1, true, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.item);
        korda53_2ln dev = device_with(outs::both, r.ver);
        regs_page p(dev, r.item);
        // An option that is not in the list comes back as an empty element, which converts to
        // false.
        const hl::element option = p.at(INT + "[name='task'] option[value='3']");
        // Stops the test on a mismatch, so the attribute below is not asked of an option that is
        // not there.
        ASSERT_EQ(bool(option), r.listed);
        if (r.listed) {
            EXPECT_EQ(!option.has_attribute("disabled"), r.offered);
        }
    }
}

// One page is carried through the whole sequence, and each step starts from the fields the step
// before left. Moving or dropping a step changes what the later ones test.
TEST(regulators_page, changes_of_the_user_bring_the_fields_along)
{
    korda53_2ln dev = device_with(outs::both);
    regs_page p(dev);
    // PWM to current with a differential valve: an opening valve and no output.
    p.choose_text("[name='pwm']", L"true");
    p.choose(INT + "[name='valve']", 0);
    p.choose("[name='out']", pwm_value(dev));
    // A differential valve goes with PWM outputs alone, so leaving PWM turns valve 0 into 1, and
    // the chosen PWM output, which a current loop cannot drive, becomes 0.
    p.choose_text("[name='pwm']", L"false");
    EXPECT_EQ(p.int_of(INT + "[name='valve']"), 1);
    EXPECT_EQ(p.int_of("[name='out']"), 0);
    // PID drops the special algorithm; PWM brings PI back.
    p.choose("[name='alg']", 1);
    p.choose(INT + "[name='type']", 1);
    EXPECT_EQ(p.int_of("[name='alg']"), 0);
    // Also prepares the next step: the stop output and stop time belong to a PWM loop with a
    // differential valve.
    p.choose_text("[name='pwm']", L"true");
    EXPECT_EQ(p.int_of(INT + "[name='type']"), 0);
    // The stop time waits for a stop output.
    p.choose(INT + "[name='valve']", 0);
    EXPECT_FALSE(p.enabled("[name='stopt']"));
    p.choose("[name='stop_chan']", pwm_value(dev));
    EXPECT_TRUE(p.enabled("[name='stopt']"));
    // Forbidding the automatic mode takes away its restoring.
    p.choose(INT + "[name='task']", 1);
    p.click("[name='is_restr_auto']");
    EXPECT_FALSE(p.enabled("[name='restore_auto']"));
    // The task limits follow their box.
    EXPECT_FALSE(p.enabled(INT + "[name='min_task']"));
    p.click(INT + "[name='is_restr_task']");
    EXPECT_TRUE(p.enabled(INT + "[name='min_task']"));
    // A ratio loop names its variable "Переменная 1".
    p.choose(INT + "[name='task']", 0);
    p.click("[name='is_ratio_task']");
    EXPECT_EQ(p.at(INT + "[name='chan_cap']").text(), L"Переменная 1");
}

// The loop keeps a count of steps and whether the step is the coarse one, 5, or the fine one, 1.
// With scale 5 a typed 7 is cut to one whole step and comes back as 5; with scale 1 it stays 7.
TEST(regulators_page, travel_time_is_kept_in_steps_of_its_scale)
{
    struct row {
        int scale;
        const wchar_t* typed;
        unsigned count;
        bool coarse;
        int shown;
    };
    // The last row is the largest time that fits: 1275 / 5 = 255, the top of the count's byte.
    const row rows[] = {{5, L"7", 1, true, 5}, {1, L"7", 7, false, 7}, {5, L"1275", 255, true, 1275}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.typed));
        korda53_2ln dev = device_with(outs::both);
        regs_page p(dev);
        p.choose_text("[name='pwm']", L"true");
        p.choose(INT + "[name='valve']", 0);
        p.choose("[name='tx_sc']", r.scale);
        p.type("[name='tx_val']", r.typed);
        p.page().commit();
        EXPECT_EQ(p.reg(0).Tx().count(), r.count);
        EXPECT_EQ(p.reg(0).Tx().is_coarse(), r.coarse);
        // Going to another loop and back refills the field from the device; without it the check
        // would read the text just typed.
        p.h->select(2);
        p.h->select(0);
        EXPECT_EQ(p.int_of("[name='tx_val']"), r.shown);
        // The class of the field follows the stored step, so its name tells which of the two the
        // page took.
        EXPECT_NE(p.at("[name='tx_val']").get_attribute("class").find(r.coarse ? L"reg_delay2" : L"reg_delay1"),
                  std::wstring::npos);
    }
}

// Fields of loop 0's outer loop are kept in loop 1, and the task limits of ratio loop 2 in loop 3.
// The page has to hold such an edit back and still count it as a change.
TEST(regulators_page, the_partner_loop_changes_only_when_the_page_is_applied)
{
    korda53_2ln dev = device_with(outs::both);
    // Sets up both pairs: loop 0 as a cascade over loop 1, loop 2 as a ratio loop with its limits
    // in loop 3. The partners' values differ from the 42 typed later.
    dev.regs()[0].set_casc(true);
    dev.regs()[1].set_Umin(10.f);
    dev.regs()[2].set_ratio_task(true);
    dev.regs()[3].set_min_task(1.f);
    dev.regs()[3].set_restrict_task(true);
    struct row {
        int item;
        std::string field;
        float (*partner)(const korda53_2ln&);
    };
    const row rows[] = {
        {0, EXT + "[name='Umin']", [](const korda53_2ln& d) { return float(d.regs()[1].Umin()); }},
        {2, "[name='ratio_min_task']", [](const korda53_2ln& d) { return float(d.regs()[3].min_task()); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.item);
        // Taken anew for each row, since the row before has already written 42 into its partner
        // loop.
        const regulator_list before = dev.regs();
        const auto unchanged = [&dev, &before] {
            for (unsigned i = 0; i < before.size(); ++i)
                if (!(dev.regs()[i] == before[i]))
                    return false;
            return true;
        };
        regs_page p(dev, r.item);
        // Shown, polled and copied, the page changes nothing and differs in nothing.
        EXPECT_FALSE(p.page().is_modified());
        p.page().copy();
        EXPECT_TRUE(unchanged());
        p.type(r.field, L"42");
        EXPECT_TRUE(p.page().is_modified());
        EXPECT_NE(r.partner(dev), 42.f);
        // Copying reads the edited fields but must neither apply them nor make the page forget
        // that it was changed.
        p.page().copy();
        EXPECT_TRUE(p.page().is_modified());
        EXPECT_NE(r.partner(dev), 42.f);
        p.page().commit();
        EXPECT_FLOAT_EQ(r.partner(dev), 42.f);
        EXPECT_FALSE(p.page().is_modified());
    }
}

// A loop with a special algorithm copied onto an odd loop, whose record has no room for one: the
// odd loop takes "Нет", and the configuration written verifies.
TEST(regulators_page, a_special_algorithm_pasted_onto_an_odd_loop_is_not_taken)
{
    // Current outputs alone, so the page shows the loop as a current one and the special algorithm
    // can be chosen at once.
    korda53_2ln dev = device_with(outs::current);
    regs_page p(dev);
    p.choose("[name='alg']", regulator_alg_definition::sa1);
    p.type("[name='D1']", L"1");
    p.type("[name='D2']", L"2");
    // The copy is taken from the edited fields before anything is applied, and it is a separate
    // object that stays valid when the page moves to another loop.
    const std::unique_ptr<unit> copied = p.page().copy();
    p.h->select(1);
    EXPECT_FALSE(p.shown("[name='alg']"));
    // The source carries sa1, but the page is now on loop 1, where the algorithm field is hidden;
    // the paste has to leave it out rather than store a value the user cannot see.
    p.page().paste(*copied);
    p.page().commit();
    EXPECT_EQ(p.reg(0).alg(), regulator_alg_definition::sa1);
    EXPECT_EQ(p.reg(1).alg(), regulator_alg_definition::none);
    EXPECT_FALSE(p.page().is_modified());

    // Writes the loops into a controller's memory and compares them with it; verify() throws on a
    // difference, as it would if a loop held something its record cannot.
    memory_controller c;
    c.set_dev(&dev);
    dev.regs().write(c);
    EXPECT_NO_THROW(dev.regs().verify(c));
}

// The partner of an even loop is the one after it. The same step from loop 1 would land on loop 2,
// the first of the next pair, so the flags that call for a partner must have no effect on an odd
// loop.
TEST(regulators_page, an_odd_loop_never_writes_into_the_next_pair)
{
    korda53_2ln dev = device_with(outs::both);
    // Flags an odd loop cannot have, as a stored document may hold them.
    dev.regs()[1].set_casc(true);
    dev.regs()[1].set_ratio_task(true);
    // Gives loop 2 values of its own, so a stray write into it would show in the comparison.
    dev.regs()[2].set_Umin(5.f);
    dev.regs()[2].set_chan(7);
    const regulator next = dev.regs()[2];
    regs_page p(dev, 1);
    // Typed although the field belongs to ratio loops: with the ratio flag set on loop 1, this is
    // the value that could go astray into loop 2.
    p.type("[name='ratio_min_task']", L"3");
    p.page().commit();
    EXPECT_TRUE(dev.regs()[2] == next);
    EXPECT_FALSE(p.page().is_modified());
    // Nor greys it in the list: the next pair's loop is still chosen.
    EXPECT_FALSE(p.at(".nav option[value='2']").has_attribute("disabled"));
    p.h->select(2);
    EXPECT_EQ(p.page().current_key().get(-1), 2);
}

TEST(regulators_page, applying_a_loop_takes_its_analog_output_and_marks_the_list)
{
    korda53_2ln dev = device_with(outs::current);
    // A reference into the device, so the check after the commit sees the output's new state.
    analog_output& a = dev.outs().aouts(0)[0];
    a.set_enabled(true);
    regs_page p(dev);
    p.choose("[name='out']", channel(a).number() + 1);
    p.page().commit();
    EXPECT_EQ(p.reg(0).aout(), unsigned(channel(a).number() + 1));
    // An analog output driven by a loop is no longer an output in its own right, so applying the
    // loop switches it off.
    EXPECT_FALSE(a.is_enabled());
    // A cascade greys the outer loop's item.
    p.click("[name='casc']");
    // The list reacts to the click itself, before anything is applied, and the second click below
    // undoes it.
    EXPECT_TRUE(p.h->option(1).has_attribute("disabled"));
    p.click("[name='casc']");
    EXPECT_FALSE(p.h->option(1).has_attribute("disabled"));
}

// The common output field and out1 show one stored value, so a choice in either has to appear in
// the other. Two PWM outputs are set up to make the change visible.
TEST(regulators_page, the_output_and_a_differential_valve_s_first_output_are_one_setting)
{
    korda53_2ln dev = device_with(outs::pwm);
    dev.outs()[0][1].set_enabled(true);
    dev.outs()[0][1].set_type(out_type_definition::pwm);
    const int first = pwm_value(dev), second = channel(dev.outs()[0][1]).number() + 1;
    regs_page p(dev, 2);
    p.choose_text("[name='pwm']", L"true");
    p.choose("[name='out']", first);
    p.choose(INT + "[name='valve']", regulator_valve_definition::diff);
    EXPECT_EQ(p.int_of("[name='out1']"), first);
    p.choose("[name='out1']", second);
    EXPECT_EQ(p.int_of("[name='out']"), second);
    // Leaving loop 2 applies its fields, so no commit() is needed before the device is read.
    p.h->select(0);
    EXPECT_EQ(p.reg(2).out1(), unsigned(second));

    // Reopened, the loop shows the output it keeps in both fields.
    korda53_2ln back;
    // Passes the settings through a stored document into a new device, so the second page shows
    // what was saved and not what the first page remembered.
    load_document(back, document(dev));
    regs_page q(back, 2);
    EXPECT_EQ(q.int_of("[name='out']"), second);
    EXPECT_EQ(q.int_of("[name='out1']"), second);
}

// A validation message carries its source loop and a cause number; navigate() turns them into a
// loop in the list and a focused field. The bit 0x10000 marks a cause of the outer loop, so loop 1
// with 0x10000 | 3 opens loop 0 at the outer block's Umin.
TEST(regulators_page, a_record_of_the_outer_loop_leads_to_the_cascade_and_its_field)
{
    korda53_2ln dev = device_with(outs::both);
    dev.regs()[0].set_casc(true);
    // Starts on a loop that no row leads to, so the first message has to switch the page.
    regs_page p(dev, 4);
    struct row {
        unsigned source;
        int cause;
        int item;
        std::string field;
        // Picks among fields of one name in a block: cause 9 leads to the first Ko and cause 10 to
        // the second, at index 1.
        unsigned nth;
    };
    const row rows[] = {
        {1, 0x10000 | 3, 0, EXT + "[name='Umin']", 0},
        {1, 0x10000 | 9, 0, EXT + "[name='Ko']", 0},
        {0, 10, 0, INT + "[name='Ko']", 1},
        {0, 33, 0, INT + "[name='valve']", 0},
        {3, 2, 3, INT + "[name='chan']", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.cause);
        ASSERT_TRUE(p.page().navigate(record(record::error, L"", &dev.regs()[r.source], r.cause)));
        EXPECT_EQ(control_value(p.at(".nav")).get(-1), r.item);
        EXPECT_TRUE(p.h->root().find_all(r.field).at(r.nth).get_state(hl::STATE_FOCUS));
    }
    // A message about a timer is not this page's, and navigate() says so by returning false.
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &dev.timers()[0], 1)));
}

} // namespace

} // namespace regulators_page_test
} // namespace k53_test

#include "page_fixture.hpp"
#include "report_helpers.hpp"

namespace k53_test {
namespace regulators_page_test {

namespace {

// A valve output the list does not offer is shown by name and kept; a choice from the list
// replaces it, and "нет" clears it.
TEST(regulators_page, a_choice_replaces_a_valve_output_the_list_does_not_offer)
{
    // Pairs a field of the page with the loop's getter for the same setting, so one body serves
    // the three outputs.
    struct row {
        const char* field;
        unsigned (regulator::*get)() const;
    };
    const row rows[] = {{"out1", &regulator::out1}, {"out2", &regulator::out2}, {"stop_chan", &regulator::stop_chan}};
    for (const row& r : rows)
        for (const int chosen : {345, 0}) {
            // Built anew for each choice, as the choice before has replaced the output the test
            // starts from.
            korda53_2ln dev = whole_config();
            const regulator& loop = dev.regs()[2];
            // The conditions the test rests on: the loop shows these fields, it does not hold 345
            // already, and its present output is missing from the list. A change to the shared
            // configuration fails here and not in the checks below.
            ASSERT_TRUE(loop.is_pwm() && loop.valve().value() == regulator_valve_definition::diff);
            ASSERT_NE((loop.*r.get)(), 345u) << r.field;
            page_driver p(dev, "regs");
            p.select(2);
            ASSERT_FALSE(p.named(r.field).find_first("option[value='" + std::to_string((loop.*r.get)()) + "']"));
            p.choose(r.field, chosen);
            EXPECT_TRUE(p.w.ed->is_modified()) << r.field << " " << chosen;
            p.select(0);
            EXPECT_EQ((dev.regs()[2].*r.get)(), unsigned(chosen)) << r.field;
        }
}

// A whole number is taken from a real within int: past it, the nearest int, which the loop's range
// check refuses; no number, 0.
TEST(regulators_page, a_whole_number_past_every_int_is_taken_as_the_nearest)
{
    struct row {
        float v;
        int whole;
    };
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // 2147483648 is 2^31, one more than the largest int, and 4294967295 becomes 2^32 as a float; a
    // plain cast of either to int would be undefined. Within the range the fraction is dropped
    // towards zero: 99.9 gives 99 and -99.9 gives -99.
    const row rows[] = {{12345678901.f, most}, {2147483648.f, most}, {4294967295.f, most}, {-12345678901.f, least},
                        {std::nanf(""), 0},    {99.9f, 99},          {-99.9f, -99},        {0.f, 0}};
    for (const row& r : rows)
        EXPECT_EQ(::kit::whole_of(r.v), r.whole) << r.v;
}

// Km and Kn set past every int in their fields (no paste filter between) are refused by the loop's
// range check when the page is applied, and the travel time keeps its byte.
TEST(regulators_page, coefficients_past_every_int_are_refused_by_validation)
{
    struct {
        const wchar_t* text;
        int taken;
    } const cases[] = {{L"12345678901", std::numeric_limits<int>::max()},
                       {L"-12345678901", std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        korda53_2ln dev = device_with(outs::current);
        regs_page p(dev);
        // The text is put straight into the fields, without the host's typing, so the page's own
        // conversion meets the number at its full length.
        for (const char* field : {"[name='Km']", "[name='Kn']"})
            hl::element(p.at(field)).set_text(c.text);
        p.page().commit();
        // Applying the page keeps the nearest int and does not cut it to the loop's range;
        // refusing it is left to validation.
        EXPECT_EQ(p.reg(0).Km(), c.taken);
        EXPECT_EQ(p.reg(0).Kn(), c.taken);
        std::vector<std::wstring> refused;
        unit::validator v(dev);
        dev.validate(v);
        // The other loops are enabled too and may have messages of their own, so the list is
        // narrowed to loop 0 and to causes 7 and 8, one for each coefficient.
        for (const record& r : v)
            if (r.source() == &p.reg(0) && (r.cause() == 7 || r.cause() == 8))
                refused.push_back(r.descr());
        EXPECT_EQ(refused, (std::vector<std::wstring>{L"Km должно быть в диапазоне [-99 .. 99]",
                                                      L"Kn должно быть в диапазоне [-99 .. 99]"}));
    }
    korda53_2ln dev = device_with(outs::both);
    regs_page p(dev);
    p.choose_text("[name='pwm']", L"true");
    p.choose(INT + "[name='valve']", 0);
    p.choose("[name='tx_sc']", 1);
    hl::element(p.at("[name='tx_val']")).set_text(L"12345678901");
    p.page().commit();
    // The travel time is limited when it is stored: with step 1 the huge number becomes 255, the
    // most its byte can count.
    EXPECT_EQ(p.reg(0).Tx().count(), 255u);
}

} // namespace

} // namespace regulators_page_test
} // namespace k53_test
