#pragma once
// Which controls of the regulators page a loop allows: a pure function of what the page shows
// (schema, output kind, task, regulator type, valve, special algorithm, valve control, the
// restriction boxes), the loop's place, the device's output boards and the firmware version.

#include <string>

namespace kit::family42 {

struct regulator_choice {
    int schema = 0;        // schema_type_definition, -1 when none
    bool pwm = false;      // output kind "ШИМ"
    int task = 0;          // regulator_task_definition, -1 when none
    int type = 0;          // regulator_type_definition
    int valve = 1;         // regulator_valve_definition
    int alg = 0;           // regulator_alg_definition
    int valve_control = 0; // valve_control_definition
    int stop_chan = 0;     // 0 or -1: no stop channel
    unsigned index = 0;    // loop 0..3
    bool enabled = true;   // the loop's "Активен" box
    bool restr_task = false, ext_restr_task = false, ratio_restr_task = false, restr_auto = false;
    bool has_curr = true, has_pwm = true;
    bool v101 = true, v102 = true; // firmware 1.01 or later, 1.02 or later
    bool cycle_task = true;        // the version's letter offers the task "Циклограмма"
};

// true: usable (enabled, shown or offered as the field says).
struct regulator_fields {
    bool enabled_box = true; // without outputs greyed: the loop keeps its state
    bool schema = true;
    bool schema_cascad = true, schema_track = true, schema_ratio = true; // offered
    bool schema_track_usable = true;
    bool pwm = true, pwm_current = true, pwm_pwm = true;
    bool partner_greyed = false;
    bool ext_loop_shown = false, dreg_shown = false, sa_shown = false;
    bool type = true;
    bool task = true, task_indirect = true;
    bool task_cycle = true;
    bool task_chan = true;
    bool trend_period = true, valve = true;
    bool u_limits = true;
    bool loop_coeffs = true; // "Tf", "cgroup_num", the internal Ko, Kp, Ti
    bool valve_diff = true;
    bool km_kn = true;
    bool fon_pv = true;
    bool out = true;
    bool dreg_chans = true; // out1, out2, lim1, lim2, pos_chan, stop_chan
    bool stopt = true;
    bool tx_valve_control = true;
    bool valve_control_shown = true;
    bool sa = true, td = true;
    bool alg_d = true; // D1, D2, Kp, Ti of the special algorithm
    bool alg_ko = true;
    bool v101_parts_shown = true; // restr_task, prec and their captions, ratio_task, save_task_gr
    bool restr_task_prec = true;
    bool task_limits = true, ext_task_limits = true;
    bool ratio_chan = true; // "ratio_chan" and "ratio_rev"
    bool ratio_dir_chan = true;
    bool ratio_prec = true; // "ratio_hand_prec" and "ratio_is_restr_task"
    bool ratio_limits = true;
    bool restr_auto = true;
    bool restore_auto = true, restore_auto_shown = true;
    bool save_task = true;
    std::wstring chan_caption;

    friend bool operator==(const regulator_fields&, const regulator_fields&) = default;
};

regulator_fields regulator_rules(const regulator_choice& c);

} // namespace kit::family42
