/*
 * Turns one snapshot of the page into a set of flags and keeps nothing between calls. A few shared
 * conditions on the schema, the loop's place, the valve and the outputs are worked out first, and
 * the fields follow from them.
 */
#include "family42/pages/regulator_rules.hpp"

namespace kit::family42 {

regulator_fields regulator_rules(const regulator_choice& c)
{
    const int S = c.schema, T = c.task;
    const bool track = S == 2;
    const bool not_simple = S == 1 || S == 2 || S == 3;
    const bool main_loop = c.index < 2;
    const bool diff = c.valve == 0;
    const bool no_outputs = !c.has_curr && !c.has_pwm;

    regulator_fields f;
    f.enabled_box = !no_outputs;
    f.schema = !no_outputs && main_loop && c.enabled;
    f.schema_cascad = f.schema_track = T != 3;
    f.schema_ratio = T != 3 && c.v101;
    f.schema_track_usable = c.has_curr;
    f.pwm_current = c.has_curr;
    f.pwm_pwm = c.has_pwm;
    f.pwm = !track;
    // The limits are greyed on this one combination only, so a valve control of 1 has no effect
    // here before firmware 1.02.
    const bool locked_u = c.v102 && c.pwm && diff && c.valve_control == 1;
    // Only a main loop keeps settings in its partner: a partner's own schema or task greys no loop.
    f.partner_greyed = main_loop && (S == 1 || S == 3 || T == 3);
    f.ext_loop_shown = S == 1;
    f.dreg_shown = c.pwm && diff;
    f.sa_shown = !c.pwm && S != 1 && main_loop;
    f.type = !track && !c.pwm;
    f.task = !not_simple;
    f.task_indirect = c.v101 && main_loop;
    f.task_cycle = c.cycle_task;
    f.task_chan = !not_simple && T != 0 && T != 2;
    f.trend_period = f.valve = !track;
    f.u_limits = !track && !locked_u;
    f.loop_coeffs = !track;
    f.valve_diff = c.pwm && !track;
    f.km_kn = !track && !c.pwm;
    f.fon_pv = c.pwm && !track;
    f.out = !(c.pwm && diff) && !(track && !c.has_curr);
    f.dreg_chans = !track && diff;
    f.stopt = f.dreg_chans && c.stop_chan > 0;
    f.tx_valve_control = !track && diff;
    f.valve_control_shown = c.v102;
    f.sa = !track && c.type == 0;
    f.td = !track && c.type == 1;
    f.alg_d = c.alg == 1 || c.alg == 2;
    f.alg_ko = c.alg == 3;
    f.v101_parts_shown = c.v101;
    f.restr_task_prec = !track;
    f.task_limits = c.restr_task;
    f.ext_task_limits = c.ext_restr_task;

    const bool x0 = (main_loop && S == 1) || T != 0;
    f.ratio_chan = !x0 && S == 3;
    // x is true while the ratio settings are out of use. Schema 3 with task 0 makes x false and
    // opens ratio_chan; schema 0 with task 3 also makes it false but opens ratio_dir_chan; schema
    // 3 with task 1 makes it true and closes both.
    const bool x = !((S == 3 && !x0) || (!not_simple && T == 3));
    f.ratio_dir_chan = !not_simple && T == 3;
    f.ratio_prec = !x;
    f.ratio_limits = !x && c.ratio_restr_task;

    if (track)
        f.restr_auto = false;
    else if (main_loop && S == 1)
        f.restr_auto = true;
    else
        f.restr_auto = S == 3 || T == 1 || T == 2 || T == 3;
    f.chan_caption = S == 3 ? L"Переменная 1" : L"Переменная";
    // Where schema and version allow it, this is withdrawn only while the restr_auto box is both
    // usable and ticked; a tick left in a greyed box does not count.
    f.restore_auto = !track && c.v101 && !(f.restr_auto && c.restr_auto);
    f.restore_auto_shown = c.v101;
    f.save_task = !track;
    return f;
}

} // namespace kit::family42
