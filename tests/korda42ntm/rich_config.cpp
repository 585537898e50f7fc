// A КОРДА-42 configuration that sets something in every unit the device has.
#include "helpers.hpp"

#include "family42/calc_input.hpp"

namespace k42_test {

korda42ntm rich_config()
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 46);
    m.set_int_inps(1, 1);
    m.set_ext_inp(53);
    d.set_mod(m);

    input_module& board = d.inps()[0];
    auto& inout = static_cast<analog_input&>(board[1]);
    inout.set_curr_calibr(curr_calibration(curr_calibration::value_type(1)));
    inout.set_enabled(true);
    auto& cur = static_cast<analog_input&>(board[2]);
    cur.set_enabled(true);
    cur.set_posit(L"Давление");
    cur.set_sc(::korda42ntm::scale(-1.5f, 16.f));
    cur.set_lim(limit_definition::L, ::korda42ntm::limit(true, 0.5f));
    cur.set_lim(limit_definition::HH, ::korda42ntm::limit(true, 15.25f));
    cur.set_lim_change(true);
    cur.set_square(true);
    cur.set_m(-12);
    cur.set_adc(1);
    auto& rt = static_cast<analog_input&>(board[4]);
    rt.set_enabled(true);
    rt.set_tr3_calibr(tr_calibration(6u));
    rt.set_sc(::korda42ntm::scale(-50.f, 150.f));
    rt.set_break(true);
    rt.set_eu(3);
    rt.set_del_on(2);

    input_module& ext = d.inps()[1];
    auto& level = static_cast<analog_input&>(ext[1]);
    level.set_enabled(true);
    auto dsc = std::make_unique<discrete_input>();
    dsc->set_limit_val(L"ВЫС");
    dsc->set_moto(true);
    level.set_dsc(std::move(dsc));
    auto& button = static_cast<discrete_input&>(ext[10]);
    button.set_butt(5);
    button.set_posit(L"Квитир.");
    auto& contact = static_cast<discrete_input&>(ext[11]);
    contact.set_nz(true);
    contact.set_arch(true);
    contact.set_self(true);
    contact.set_del_off(3);

    calc_input& sum = d.calcs()[0];
    sum.set_enabled(true);
    sum.set_formula(L"max(i3;i5)*1,5+lim(i3;10)");
    sum.set_sc(::korda42ntm::scale(0.f, 500.f));
    calc_input& ramp = d.calcs()[2];
    ramp.set_enabled(true);
    ramp.set_type(calc_type_definition::task);
    calc_task t;
    t[0].time = {0, 0, 5};
    t[0].value = 10.f;
    t[1].time = {1, 30, 0};
    t[1].value = 90.f;
    t.resize(2);
    t.set_loop(true);
    t.set_start(14);
    ramp.set_task(t);
    return d;
}

} // namespace k42_test
