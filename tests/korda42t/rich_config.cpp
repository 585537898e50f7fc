/*
 * Builds one device by value, with settings in its inputs, calculated channels, outputs, general
 * block, trends and regulators. These groups refer to each other by channel number, so moving or
 * disabling an input or output here also affects the formulas, trends and loops that name it. The
 * board is chosen first because the inputs set afterwards depend on it. Tests compare reports and
 * documents made from the result with stored files, so a changed value shows up there too.
 */
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"

namespace k42t_test {

korda42t rich_config(unsigned firmware)
{
    korda42t d = with_firmware(firmware);
    // The modification is edited as a copy and takes effect at set_mod. That has to come before
    // inps()[1][0] is used below, as that pneumatic input belongs to external module 42.
    modif m = d.mod();
    m.set_ext_inp(42);
    d.set_mod(m);

    // The static_cast is unchecked: it holds only while the board chosen above makes this slot an
    // analog_input.
    auto& cur = static_cast<analog_input&>(d.inps()[0][1]);
    cur.set_enabled(true);
    cur.set_posit(L"Давление");
    cur.set_sc(::kit::scale(0.f, 16.f));
    cur.set_lim(limit_definition::L, ::kit::limit(true, 2.f));
    cur.set_lim(limit_definition::H, ::kit::limit(true, 12.f));
    auto& temp = static_cast<analog_input&>(d.inps()[0][2]);
    temp.set_enabled(true);
    temp.set_posit(L"Темп");
    temp.set_sc(::kit::scale(0.f, 400.f));
    auto& pn = static_cast<analog_input&>(d.inps()[1][0]);
    pn.set_enabled(true);
    pn.set_posit(L"Пневмо");

    calc_input& sum = d.calcs()[0];
    sum.set_enabled(true);
    sum.set_formula(L"max(i2;i3)*1,5+lim(i3;10)");
    sum.set_sc(::kit::scale(0.f, 500.f));
    sum.set_lim(limit_definition::H, ::kit::limit(true, 400.f));
    calc_input& ramp = d.calcs()[2];
    ramp.set_enabled(true);
    ramp.set_type(calc_type_definition::task);
    calc_task t;
    t[0].time = {0, 0, 5};
    t[0].value = 10.f;
    t[1].time = {1, 30, 0};
    t[1].value = 90.f;
    // The points are filled in first and the size set afterwards, so the task ends with exactly
    // these two.
    t.resize(2);
    t.set_loop(true);
    ramp.set_task(t);

    output& valve = d.outs()[0][0];
    valve.set_posit(L"Клапан");
    valve.set_type(out_type_definition::discrete);
    valve.set_del_on(delay(30, false));
    valve.set_invers(true);
    // alg() and fml() give values that are edited apart and stored back with set_alg and set_fml.
    // set_algo then makes condition 0 an algorithm, while condition 1 stays a formula.
    out_algo on = valve.alg(0);
    on.set_str(L"Алг 1(Вход 02 h или Сетевой 2); Алг 2(Расчетный канал Р1 l и не Выход W09); Алг РЕЗ(Алг 1 т Алг 2)");
    valve.set_alg(on, 0);
    valve.set_algo(true, 0);
    out_formula off = valve.fml(1);
    off.set_str(L"(Вход 02 l) или (Сетевой 64)");
    valve.set_fml(off, 1);
    output& lamp = d.outs()[0][3];
    lamp.set_posit(L"Авария");
    out_formula lit = lamp.fml(0);
    lit.set_str(L"(Выход W01 и Вход 13 h) или (Сетевой 3)");
    lamp.set_fml(lit, 0);
    output& pwm = d.outs()[0][5];
    pwm.set_type(out_type_definition::pwm);
    output& pwm2 = d.outs()[0][6];
    pwm2.set_type(out_type_definition::pwm);

    general g = d.gen();
    g.set_ext_eu(1, L"т/ч");
    g.set_light_delay(60);
    g.set_reg_setup(true);
    g.set_mode(display_mode_definition::bar2);
    d.set_gen(g);

    for (unsigned i = 0; i < 6; ++i)
        d.trends()[i].set_period(trend_period(3u));
    d.trends()[0].set_enabled(true);
    d.trends()[0].set_chan(1);
    d.trends()[0].set_use_on_write(true);
    d.trends()[0].set_disp_sc(::kit::scale(10.f, 90.f));
    d.trends()[2].set_enabled(true);
    d.trends()[2].set_chan(unsigned(channel::as_reg(1).number()));
    d.trends()[4].set_enabled(true);
    d.trends()[4].set_chan(unsigned(channel::as_calc(0).number()));
    d.trends()[4].set_length(trend_length(7u));

    regulator& inner = d.regs()[0];
    inner.set_enabled(true);
    inner.set_schema(schema_type_definition::cascad);
    inner.set_pwm(true);
    inner.set_valve(regulator_valve_definition::diff);
    inner.set_chan(2);
    // A loop keeps channel numbers plus one, while a trend keeps them as they are. So chan 2 here
    // and chan 1 in trend 0 both name the pressure input inps()[0][1]. Outputs 5 and 6 are the two
    // set to pwm above.
    inner.set_out1(unsigned(channel::as_out(0, 5).number() + 1));
    inner.set_out2(unsigned(channel::as_out(0, 6).number() + 1));
    inner.set_lim1(2);
    inner.set_lim2(12);
    inner.set_Tx(40);
    inner.set_Umax(95.5f);
    inner.set_trend_period(trend_period(2u));
    inner.set_min_task(5.f);
    inner.set_max_task(80.f);
    inner.set_restrict_task(true);
    inner.set_val_control(valve_control_definition::automatic);
    regulator& outer = d.regs()[1];
    outer.set_chan(3);
    outer.set_cgroup(0, {1.f, 3.f, 60.f, 0.f});
    outer.set_Tf(2);
    return d;
}

} // namespace k42t_test
