#pragma once
// What the "Регуляторы" pages of the КОРДА-42 and КОРДА-53 families share over the settings their
// loops have in common: the loop fieldset's limits, averaging time, coefficient groups and task
// limits; the special algorithm's coefficients; the partner loop's task settings of a ratio or an
// indirect task; the pulse-width output and valve fields. Channel is the family's channel (built
// from its code, global_name).

#include "editors/page_fields.hpp"
#include "model/pid_loop.hpp"
#include "platform/dom/element.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// A channel select whose values are channel codes + 1, 0 for "нет"; a value its list does not
// offer shows by the channel's name.
template <class Channel>
void show_chan1(const hl::element& select, unsigned value)
{
    if (select)
        set_select_value(select, int(value), value ? Channel(int(value - 1)).global_name() : std::wstring(L"нет"));
}

// A channel select of codes + 1; no choice reads as 0.
inline unsigned read_chan1(const hl::element& select)
{
    return unsigned(std::max(0, get_int_value(select)));
}

// The fields of a loop fieldset: the output limits, the variable, the task, the averaging time,
// the group choice, the coefficient lists (a field a group, which the family finds) and the task
// limits. A missing field is skipped and keeps the loop's value.
struct pid_loop_fields {
    pid_loop_fields() = default;
    // The named fields of the fieldset; the group choice offers groups 1 and 2.
    explicit pid_loop_fields(const hl::element& fieldset);

    // The output limits, the averaging time, the coefficients and the task limits.
    void show_settings(const pid::loop& r) const;
    void read_settings(pid::loop& r) const;
    std::vector<hl::element> number_fields() const;

    hl::element fieldset, Umin, Umax, chan_cap, chan, task, task_chan, Tf, cgroup_num, restr_task, is_restr_task,
        min_task, max_task;
    std::vector<hl::element> Ko, Kp, Ti, Td;
};

// The coefficients D1, D2, Ko, Kp, Ti of the special algorithm.
struct alg_coeff_fields {
    hl::element D1, D2, Ko, Kp, Ti;

    void show(const pid::alg_coeff_group& a) const;
    pid::alg_coeff_group read() const;
};

// What a ratio or an indirect task keeps in the partner loop: the manual task's precision, the
// task limits and the variable (code + 1) the task is recounted from.
struct partner_task_fields {
    hl::element hand_prec, is_restr_task, min_task, max_task, dir_chan;

    template <class Channel>
    void show(const pid::loop& partner) const
    {
        show_limits(partner);
        show_chan1<Channel>(dir_chan, partner.chan());
    }
    void read(pid::loop& partner) const;

private:
    void show_limits(const pid::loop& partner) const;
};

// The pulse-width output and valve fields: the two valve outputs and the stop output (codes + 1),
// the stop time, the switching frequency and duty limits and the valve control.
struct pwm_fields {
    hl::element out1, out2, stop_chan, stopt, Fon, PVmin, PVmax, valve_control;

    template <class Channel>
    void show(const pid::loop& r) const
    {
        show_chan1<Channel>(out1, r.out1());
        show_chan1<Channel>(out2, r.out2());
        show_chan1<Channel>(stop_chan, r.stop_chan());
        show_settings(r);
    }
    // The first valve output is read only for a differential valve; the output field stands for it
    // otherwise.
    void read(pid::loop& r) const;

private:
    void show_settings(const pid::loop& r) const;
};

} // namespace kit
