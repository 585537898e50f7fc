#pragma once
// A КОРДА-53 configuration with a calculated channel of a task and a pulse-width loop beside what
// it has: the reads of a controller holding other bytes in their records then meet a task's start
// and stop channels and a loop's valve and valve control, whose places move with the channel's
// kind and the loop's record.
#include "family53/calc_inputs.hpp"
#include "family53/profile.hpp"
#include "family53/regulators.hpp"

namespace calc_loop_kinds53 {

// `d` with its last calculated channel a task of three points started and stopped by channels
// (where the layout's record keeps them in words of their own), and its last even loop a
// pulse-width loop of a two-output valve under automatic control (where the layout has loops).
template <class Device>
Device with_task_and_pulse_loop(Device d)
{
    using namespace ::kit::family53;
    auto const& prof = module_profile();
    if (!prof.calc_time_codes && !prof.calc_two_types) {
        calc_input& c = d.calcs()[calc_inputs::count() - 1];
        calc_task task = c.task();
        task.resize(3);
        for (unsigned i = 0; i < 3; ++i) {
            task[i].value = float(10 * i);
            task[i].minutes = 5 * i;
        }
        task.set_start(1);
        task.set_stop(2);
        c.set_enabled(true);
        c.set_type(calc_type_definition::task);
        c.set_task(task);
    }
    if (prof.has_regulators()) {
        regulator& r = d.regs()[regulator_list::MAX_REGULATORS - 2];
        r.set_enabled(true);
        r.set_pwm(true);
        r.set_valve(regulator_valve_definition::diff);
        r.set_val_control(valve_control_definition::automatic);
        r.set_Fon(2.5f);
    }
    return d;
}

} // namespace calc_loop_kinds53
