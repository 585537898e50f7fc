// A КОРДА-42 configuration that sets something in every unit the device has.
#include "helpers.hpp"

#include "family42/calc_input.hpp"
#include "family42/outputs.hpp"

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
    rt.set_lim(limit_definition::H, ::korda42ntm::limit(true, 120.f));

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
    sum.set_lim(limit_definition::H, ::korda42ntm::limit(true, 400.f));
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

    output& valve = d.outs()[0][0];
    valve.set_posit(L"Клапан");
    valve.set_type(out_type_definition::discrete);
    valve.set_del_on(delay(30, false));
    valve.set_del_off(delay(2, true));
    valve.set_invers(true);
    out_algo on = valve.alg(0);
    on.set_str(L"Алг 1(Вход 3 h или Сетевой 2); Алг 2(Вход 21 и не Выход 5); Алг РЕЗ(Алг 1 т Алг 2)");
    valve.set_alg(on, 0);
    valve.set_algo(true, 0);
    out_formula off;
    off.set_type(formula_type_definition::e);
    off.set_str(L"(Вход 3 l или Вход 5 h) или (Вход 22 и Расчетный канал Р1 h)");
    valve.set_fml(off, 1);
    output& alarm = d.outs()[0][4];
    alarm.set_type(out_type_definition::block);
    alarm.set_memblock(true);
    out_formula trip;
    trip.set_str(L"(Вход 3 h) или (Сетевой 10)");
    alarm.set_fml(trip, 0);
    output& lamp = d.outs()[1][5];
    lamp.set_butt(2);
    lamp.set_stop(stop_type_definition::alarm);
    lamp.set_front_confirm(false);
    out_formula lit;
    lit.set_str(L"(Выход W05 и Выход W01) или (Сетевой 3)");
    lamp.set_fml(lit, 0);
    d.outs()[1].set_type(out_module(2u));
    d.outs()[0][3].set_type(out_type_definition::pwm);

    general g = d.gen();
    protocol::params port = g.net_params();
    port.set_addr(7);
    port.set_type(protocol_type_definition::modbus);
    port.set_baud(protocol_baud_definition::b19200);
    g.set_net_params(port);
    g.set_ext_eu(2, L"т/ч");
    g.set_light_delay(60);
    g.set_mode(display_mode_definition::bar2);
    g.set_butt(1, {true, true});
    d.set_gen(g);

    trend_list& trends = d.trends();
    trends.set_count(trend_count(8u));
    trends[0].set_enabled(true);
    trends[0].set_chan(2);
    trends[0].set_period(trend_period(1u));
    trends[0].set_length(trend_length(5u));
    trends[0].set_sc(::korda42ntm::scale(-1.5f, 16.f));
    trends[0].set_use_on_write(true);
    trends[6].set_enabled(true);
    trends[6].set_chan(24);
    trends[6].set_use_on_write(true);
    trends[6].set_disp_sc(::korda42ntm::scale(10.f, 90.f));
    return d;
}

} // namespace k42_test
