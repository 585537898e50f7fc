// Which controls of the regulators page a loop allows, by schema, output kind, type and valve.
#include "family42/pages/regulator_rules.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace k42_test {
namespace regulator_rules_test {

namespace {

using ::kit::family42::regulator_choice;
using ::kit::family42::regulator_fields;
using ::kit::family42::regulator_rules;
using F = regulator_fields;

// The enums are unscoped, so their values convert to int and can be assigned straight to the
// fields of the choice. The numbers have to match the ones regulator_rules compares: a renumbered
// schema, task or valve must be changed here as well.
enum { simple = 0, cascad = 1, track = 2, ratio = 3 };
enum { manual = 0, function = 1, cycle = 2, indirect = 3 };
enum { diff = 0, open = 1, close = 2 };

// One row of the table: set turns a default choice into the situation under test, and expect lists
// the fields that matter there. A field a row leaves out is not checked for that row.
struct rule_case {
    const char* name;
    std::function<void(regulator_choice&)> set;
    // Pointers to members let a row name a field of the result with the compiler checking the
    // name. A failed expectation prints the name of the row but not the member, which then has to
    // be found by its value.
    std::vector<std::pair<bool F::*, bool>> expect;
};

TEST(regulator_rules42, fields_follow_schema_output_kind_type_and_valve)
{
    // Rows set just what differs from a default choice, so a changed default in regulator_choice
    // can break many of them at once. The rows with an empty lambda show that default: a simple
    // loop with a current output and a manual task.
    const std::vector<rule_case> cases = {
        {"current, simple",
         [](regulator_choice&) {},
         {{&F::type, true},
          {&F::km_kn, true},
          {&F::sa_shown, true},
          {&F::sa, true},
          {&F::fon_pv, false},
          {&F::out, true},
          {&F::dreg_shown, false},
          {&F::ext_loop_shown, false},
          {&F::task, true},
          {&F::partner_greyed, false},
          {&F::valve_diff, false},
          {&F::u_limits, true},
          {&F::pwm, true}}},
        {"current, cascade",
         [](regulator_choice& c) { c.schema = cascad; },
         {{&F::type, true},
          {&F::km_kn, true},
          {&F::sa_shown, false},
          {&F::ext_loop_shown, true},
          {&F::task, false},
          {&F::task_chan, false},
          {&F::partner_greyed, true},
          {&F::restr_auto, true}}},
        {"current, track",
         [](regulator_choice& c) { c.schema = track; },
         {{&F::type, false},
          {&F::km_kn, false},
          {&F::sa_shown, true},
          {&F::sa, false},
          {&F::out, true},
          {&F::pwm, false},
          {&F::valve, false},
          {&F::trend_period, false},
          {&F::u_limits, false},
          {&F::loop_coeffs, false},
          {&F::td, false},
          {&F::restr_task_prec, false},
          {&F::restr_auto, false},
          {&F::restore_auto, false},
          {&F::save_task, false},
          {&F::dreg_chans, false},
          {&F::tx_valve_control, false}}},
        {"track without current outputs",
         [](regulator_choice& c) {
             // The tracking row above closes the output kind and leaves out open. Without current
             // outputs there is nothing left to choose, so out closes too and the schema stops
             // being usable.
             c.schema = track;
             c.has_curr = false;
         },
         {{&F::out, false}, {&F::schema_track_usable, false}, {&F::pwm_current, false}, {&F::pwm_pwm, true}}},
        {"current, ratio",
         [](regulator_choice& c) { c.schema = ratio; },
         {{&F::type, true},
          {&F::km_kn, true},
          {&F::sa_shown, true},
          {&F::ratio_chan, true},
          {&F::ratio_prec, true},
          {&F::ratio_dir_chan, false},
          {&F::partner_greyed, true},
          {&F::restr_auto, true},
          {&F::task, false}}},
        {"a partner loop holding a ratio",
         [](regulator_choice& c) {
             // The index counts from zero, so 3 is loop 4. The same schema at the default index
             // greys the partner in the row above; a loop that is itself a partner must grey
             // nothing, or its main loop could not be selected.
             c.schema = ratio;
             c.index = 3;
         },
         {{&F::partner_greyed, false}}},
        {"a partner loop holding an indirect task",
         [](regulator_choice& c) {
             // An indirect task follows the same rule: it greys the partner at the default index,
             // as a later row expects, and not at index 2, which is loop 3.
             c.task = indirect;
             c.index = 2;
         },
         {{&F::partner_greyed, false}}},
        {"ratio with a task other than manual",
         [](regulator_choice& c) {
             // The schema alone does not open the ratio fields. With the default manual task the
             // "current, ratio" row expects ratio_chan and ratio_prec open, and a function task
             // closes both.
             c.schema = ratio;
             c.task = function;
         },
         {{&F::ratio_chan, false}, {&F::ratio_prec, false}, {&F::ratio_limits, false}}},
        {"PWM, opening valve",
         [](regulator_choice& c) {
             c.pwm = true;
             c.valve = open;
         },
         {{&F::type, false},
          {&F::km_kn, false},
          {&F::sa_shown, false},
          {&F::fon_pv, true},
          {&F::out, true},
          {&F::dreg_shown, false},
          {&F::valve_diff, true},
          {&F::dreg_chans, false},
          {&F::tx_valve_control, false}}},
        {"PWM, differential valve",
         [](regulator_choice& c) {
             // Compared with the opening valve above, a differential one closes out and shows the
             // dreg group, which has output fields of its own.
             c.pwm = true;
             c.valve = diff;
         },
         {{&F::out, false},
          {&F::dreg_shown, true},
          {&F::dreg_chans, true},
          {&F::stopt, false},
          {&F::tx_valve_control, true},
          {&F::fon_pv, true},
          {&F::u_limits, true}}},
        {"differential valve with a stop channel",
         [](regulator_choice& c) {
             c.pwm = true;
             c.valve = diff;
             // The stop time opens once a stop output is chosen; the row above leaves the channel
             // alone and expects stopt closed. The value 31 is output W01 in the shifted
             // numbering, where 0 means none.
             c.stop_chan = 31;
         },
         {{&F::stopt, true}}},
        {"differential valve, control without limits",
         [](regulator_choice& c) {
             c.pwm = true;
             c.valve = diff;
             // Control without limits closes u_limits, which the same valve leaves open in the
             // rows above.
             c.valve_control = 1;
         },
         {{&F::u_limits, false}, {&F::valve_control_shown, true}}},
        {"control without limits on firmware 1.01",
         [](regulator_choice& c) {
             c.pwm = true;
             c.valve = diff;
             c.valve_control = 1;
             // The stored valve_control is still 1, but this firmware does not show that control,
             // so its value must not close u_limits.
             c.v102 = false;
         },
         {{&F::u_limits, true}, {&F::valve_control_shown, false}}},
        {"loop 3",
         [](regulator_choice& c) { c.index = 2; },
         {{&F::schema, false}, {&F::task_indirect, false}, {&F::sa_shown, false}, {&F::task, true}}},
        {"firmware 1.00",
         [](regulator_choice& c) {
             // The version flags add up: firmware 1.01 above clears v102 alone, and 1.00 clears
             // both. Cascade stays on offer here, while ratio and the indirect task go.
             c.v101 = false;
             c.v102 = false;
         },
         {{&F::v101_parts_shown, false},
          {&F::schema_ratio, false},
          {&F::schema_cascad, true},
          {&F::task_indirect, false},
          {&F::restore_auto, false},
          {&F::restore_auto_shown, false},
          {&F::valve_control_shown, false}}},
        {"PID", [](regulator_choice& c) { c.type = 1; }, {{&F::td, true}, {&F::sa, false}}},
        {"special algorithm СА-3", [](regulator_choice& c) { c.alg = 3; }, {{&F::alg_ko, true}, {&F::alg_d, false}}},
        {"special algorithm СА-1", [](regulator_choice& c) { c.alg = 1; }, {{&F::alg_ko, false}, {&F::alg_d, true}}},
        {"no special algorithm", [](regulator_choice& c) { c.alg = 0; }, {{&F::alg_ko, false}, {&F::alg_d, false}}},
        {"automatic mode forbidden on a cascade",
         [](regulator_choice& c) {
             // The cascade matters: it makes the restriction box usable, and then a ticked box
             // closes restore_auto. The next row ticks the same box on a simple manual loop, where
             // it is unusable, and restore_auto stays open.
             c.schema = cascad;
             c.restr_auto = true;
         },
         {{&F::restr_auto, true}, {&F::restore_auto, false}}},
        {"automatic mode forbidden where the box is unusable",
         [](regulator_choice& c) { c.restr_auto = true; },
         {{&F::restr_auto, false}, {&F::restore_auto, true}}},
        {"simple loop, indirect task",
         [](regulator_choice& c) { c.task = indirect; },
         {{&F::ratio_dir_chan, true},
          {&F::ratio_prec, true},
          {&F::ratio_limits, false},
          {&F::ratio_chan, false},
          {&F::schema_cascad, false},
          {&F::schema_track, false},
          {&F::schema_ratio, false},
          {&F::partner_greyed, true},
          {&F::task_chan, true},
          {&F::restr_auto, true}}},
        {"indirect task with the limits box",
         [](regulator_choice& c) {
             // Both settings are needed. The indirect task alone leaves ratio_limits closed in the
             // row above.
             c.task = indirect;
             c.ratio_restr_task = true;
         },
         {{&F::ratio_limits, true}}},
        {"simple loop, manual task",
         [](regulator_choice&) {},
         {{&F::ratio_dir_chan, false}, {&F::ratio_prec, false}, {&F::task_chan, false}, {&F::restr_auto, false}}},
        {"simple loop, function task",
         [](regulator_choice& c) { c.task = function; },
         {{&F::task_chan, true}, {&F::restr_auto, true}}},
        {"simple loop, cyclogram task",
         [](regulator_choice& c) { c.task = cycle; },
         {{&F::task_chan, false}, {&F::restr_auto, true}}},
        {"task limits follow their boxes",
         [](regulator_choice& c) { c.restr_task = true; },
         {{&F::task_limits, true}, {&F::ext_task_limits, false}}},
        {"no output boards",
         [](regulator_choice& c) {
             // Without any outputs even the enabling box closes. A loop merely switched off, in
             // the next row, keeps that box open so that it can be switched on again.
             c.has_curr = false;
             c.has_pwm = false;
         },
         {{&F::enabled_box, false}, {&F::schema, false}}},
        {"loop switched off",
         [](regulator_choice& c) { c.enabled = false; },
         {{&F::schema, false}, {&F::enabled_box, true}}},
    };
    for (const rule_case& rc : cases) {
        // A fresh choice for each row keeps the settings of one from leaking into the next.
        regulator_choice c;
        rc.set(c);
        const regulator_fields f = regulator_rules(c);
        for (const auto& [field, expected] : rc.expect)
            EXPECT_EQ(f.*field, expected) << rc.name;
    }
}

TEST(regulator_rules42, variable_caption_names_the_first_of_a_ratio)
{
    // The caption is compared as a std::wstring, by its text and not by pointer. Of the four
    // schemas just the ratio numbers its variable.
    for (const auto& [schema, caption] : std::vector<std::pair<int, std::wstring>>{
             {simple, L"Переменная"}, {cascad, L"Переменная"}, {track, L"Переменная"}, {ratio, L"Переменная 1"}}) {
        regulator_choice c;
        c.schema = schema;
        EXPECT_EQ(regulator_rules(c).chan_caption, caption) << schema;
    }
}

} // namespace

} // namespace regulator_rules_test
} // namespace k42_test
