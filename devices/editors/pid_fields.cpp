#include "editors/pid_fields.hpp"

#include "editors/enum_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/panel_fields.hpp"

namespace kit {

pid_loop_fields::pid_loop_fields(const hl::element& fs) : fieldset(fs)
{
    auto in = [&](const char* name) { return fs.find_first("[name='" + std::string(name) + "']"); };
    Umin = in("Umin");
    Umax = in("Umax");
    chan_cap = in("chan_cap");
    chan = in("chan");
    task = in("task");
    task_chan = in("task_chan");
    Tf = in("Tf");
    cgroup_num = in("cgroup_num");
    restr_task = in("restr_task");
    is_restr_task = in("is_restr_task");
    min_task = in("min_task");
    max_task = in("max_task");
    hl::element groups = options_of(cgroup_num);
    groups.clear();
    append_enum_option(groups, 0, L"1");
    append_enum_option(groups, 1, L"2");
    finish_enum_options(cgroup_num, 2);
}

void pid_loop_fields::show_settings(const pid::loop& r) const
{
    show_rounded(Umin, float(r.Umin()));
    show_rounded(Umax, float(r.Umax()));
    set_int(Tf, int(r.Tf()));
    for (unsigned g = 0; g < pid::loop::MAX_CGROUPS; ++g) {
        const pid::coeff_group& c = r.cgroup(g);
        if (g < Ko.size())
            show_rounded(Ko[g], float(c.Ko));
        if (g < Kp.size())
            show_rounded(Kp[g], float(c.Kp));
        if (g < Ti.size())
            show_rounded(Ti[g], float(c.Ti));
        if (g < Td.size())
            show_rounded(Td[g], float(c.Td));
    }
    set_checked(is_restr_task, r.is_restrict_task());
    show_rounded(min_task, float(r.min_task()));
    show_rounded(max_task, float(r.max_task()));
}

void pid_loop_fields::read_settings(pid::loop& r) const
{
    r.set_Umin(read_float(Umin));
    r.set_Umax(read_float(Umax));
    r.set_Tf(read_uint(Tf));
    for (unsigned g = 0; g < pid::loop::MAX_CGROUPS; ++g) {
        pid::coeff_group c = r.cgroup(g);
        if (g < Ko.size())
            c.Ko = read_float(Ko[g]);
        if (g < Kp.size())
            c.Kp = read_float(Kp[g]);
        if (g < Ti.size())
            c.Ti = read_float(Ti[g]);
        if (g < Td.size())
            c.Td = read_float(Td[g]);
        r.set_cgroup(g, c);
    }
    r.set_restrict_task(is_checked(is_restr_task));
    r.set_min_task(read_float(min_task));
    r.set_max_task(read_float(max_task));
}

std::vector<hl::element> pid_loop_fields::number_fields() const
{
    std::vector<hl::element> out{Tf, Umin, Umax, min_task, max_task};
    for (const auto* list : {&Ko, &Kp, &Ti, &Td})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

void alg_coeff_fields::show(const pid::alg_coeff_group& a) const
{
    show_rounded(D1, float(a.D1));
    show_rounded(D2, float(a.D2));
    show_rounded(Ko, float(a.Ko));
    show_rounded(Kp, float(a.Kp));
    show_rounded(Ti, float(a.Ti));
}

pid::alg_coeff_group alg_coeff_fields::read() const
{
    pid::alg_coeff_group a;
    a.D1 = read_float(D1);
    a.D2 = read_float(D2);
    a.Ko = read_float(Ko);
    a.Kp = read_float(Kp);
    a.Ti = read_float(Ti);
    return a;
}

void partner_task_fields::show_limits(const pid::loop& partner) const
{
    set_int(hand_prec, int(partner.hand_prec().value()));
    set_checked(is_restr_task, partner.is_restrict_task());
    show_rounded(min_task, float(partner.min_task()));
    show_rounded(max_task, float(partner.max_task()));
}

void partner_task_fields::read(pid::loop& partner) const
{
    partner.set_hand_prec(read_enum<pid::regulator_value_definition>(hand_prec));
    partner.set_restrict_task(is_checked(is_restr_task));
    partner.set_min_task(read_float(min_task));
    partner.set_max_task(read_float(max_task));
    partner.set_chan(read_chan1(dir_chan));
}

void pwm_fields::show_settings(const pid::loop& r) const
{
    show_rounded(stopt, float(r.stopt()));
    show_rounded(Fon, float(r.Fon()));
    set_int(PVmin, int(r.PVmin()));
    set_int(PVmax, int(r.PVmax()));
    set_int(valve_control, int(r.val_control().value()));
}

void pwm_fields::read(pid::loop& r) const
{
    if (r.valve().value() == pid::regulator_valve_definition::diff)
        r.set_out1(read_chan1(out1));
    r.set_out2(read_chan1(out2));
    r.set_stop_chan(read_chan1(stop_chan));
    r.set_stopt(read_float(stopt));
    r.set_Fon(read_float(Fon));
    r.set_PVmin(read_uint(PVmin));
    r.set_PVmax(read_uint(PVmax));
    r.set_val_control(read_enum<pid::valve_control_definition>(valve_control));
}

} // namespace kit
