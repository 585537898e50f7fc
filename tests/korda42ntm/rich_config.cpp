// A КОРДА-42 configuration that sets something in every unit the device has.
#include "helpers.hpp"

#include "family42/calc_input.hpp"
#include "family42/outputs.hpp"

namespace k42_test {

// Fills one device from its modification down to its cyclogram and hands it out by value, so a
// test can edit its own configuration freely. Two styles alternate: units reached by reference
// (inputs, outputs, trends, loops, cyclogram) change in place, while the modification and the
// general block are copied, edited and set back. The tests rely on particular values here, such as
// the display limits 10 and 90 of trend 7, so a changed number can break a test elsewhere.
korda42ntm rich_config()
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 46);
    m.set_int_inps(1, 1);
    m.set_ext_inp(53);
    // m is a copy, so nothing above counts until this call. It comes before the boards are
    // touched, because the casts below rely on the channel types the modification gives.
    d.set_mod(m);

    input_module& board = d.inps()[0];
    // The input/output channel is the analog output of loop 4.
    static_cast<analog_input&>(board[1]).set_analog_out(true);
    // The cast is unchecked: index 2 must be an analog input under the modification set above, or
    // the behaviour is undefined. Index 2 is input 3 in the formulas.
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
    // The discrete settings are completed before the move, which hands the object to the channel
    // and leaves dsc empty.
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
    // Semicolons part the arguments, which leaves the comma free as the decimal mark in 1,5.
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
    // t is a local object, so its points, size, loop and start must all be final before this call
    // hands them to the channel.
    ramp.set_task(t);

    output& valve = d.outs()[0][0];
    valve.set_posit(L"Клапан");
    valve.set_type(out_type_definition::discrete);
    valve.set_del_on(delay(30, false));
    valve.set_del_off(delay(2, true));
    valve.set_invers(true);
    out_algo on = valve.alg(0);
    on.set_str(L"Алг 1(Вход 3 h или Сетевой 2); Алг 2(Вход 21 и не Выход 5); Алг РЕЗ(Алг 1 т Алг 2)");
    // The algorithm is fetched, given its text and put back under the same index 0; editing the
    // local alone would leave the output as it was.
    valve.set_alg(on, 0);
    valve.set_algo(true, 0);
    out_formula off = ntm_formula();
    off.set_type(formula_type_definition::e);
    // The named limits are ones switched on above: L of input 3 at 0.5, H of input 5 at 120 and H
    // of the first calculated channel at 400.
    off.set_str(L"(Вход 3 l или Вход 5 h) или (Вход 22 и Расчетный канал Р1 h)");
    valve.set_fml(off, 1);
    output& alarm = d.outs()[0][4];
    alarm.set_type(out_type_definition::block);
    alarm.set_memblock(true);
    out_formula trip = ntm_formula();
    trip.set_str(L"(Вход 3 h) или (Сетевой 10)");
    alarm.set_fml(trip, 0);
    output& lamp = d.outs()[1][5];
    lamp.set_butt(2);
    lamp.set_stop(stop_type_definition::alarm);
    lamp.set_front_confirm(false);
    out_formula lit = ntm_formula();
    lit.set_str(L"(Выход W05 и Выход W01) или (Сетевой 3)");
    lamp.set_fml(lit, 0);
    d.outs()[1].set_type(out_module(2u));
    d.outs()[0][3].set_type(out_type_definition::pwm);

    general g = d.gen();
    protocol::params port = g.net_params();
    port.set_addr(7);
    port.set_type(protocol_type_definition::modbus);
    port.set_baud(protocol_baud_definition::b19200);
    // Two nested copies go back from the inside out: port into g here, then g into the device by
    // set_gen. In the other order the address, protocol and speed would be lost.
    g.set_net_params(port);
    g.set_ext_eu(2, L"т/ч");
    g.set_light_delay(60);
    g.set_mode(display_mode_definition::bar2);
    g.set_butt(1, {true, true});
    d.set_gen(g);

    trend_list& trends = d.trends();
    trends.set_count(trend_count(8u));
    // Input 02 is an output here: a trend switched on from the page starts on input 03.
    for (unsigned i = 0; i < 8; ++i)
        trends[i].set_chan(2);
    trends[0].set_enabled(true);
    trends[0].set_chan(2);
    trends[0].set_period(trend_period(1u));
    trends[0].set_length(trend_length(5u));
    // The same scale as the pressure input this trend records.
    trends[0].set_sc(::korda42ntm::scale(-1.5f, 16.f));
    trends[0].set_use_on_write(true);
    trends[6].set_enabled(true);
    trends[6].set_chan(24);
    trends[6].set_use_on_write(true);
    trends[6].set_disp_sc(::korda42ntm::scale(10.f, 90.f));
    trends[3].set_enabled(true);
    trends[3].set_chan(50);
    trends[3].set_use_on_write(true);

    // A cascade on the pressure with its outer loop on the temperature, a pulse-width loop
    // following a function and a ratio of two calculated channels.
    regulator& inner = d.regs()[0];
    inner.set_enabled(true);
    inner.set_schema(schema_type_definition::cascad);
    // Loops count input channels from one and trends from zero, so the pressure is 3 here and 2 in
    // trend 1.
    inner.set_chan(3);
    inner.set_aout(1);
    inner.set_type(regulator_type_definition::pid);
    inner.set_cgroup(0, {1.5f, 2.25f, 30.f, 4.f});
    inner.set_cgroup(1, {-2.f, 0.5f, 999.9f, 0.f});
    inner.set_cgroup_num(1);
    inner.set_Km(3);
    inner.set_Kn(-4);
    inner.set_Umin(5.f);
    inner.set_Umax(95.5f);
    inner.set_Tf(4);
    inner.set_trend_period(trend_period(2u));
    inner.set_hand_prec(regulator_value_definition::p01);
    inner.set_restrict_auto(true);
    regulator& outer = d.regs()[2];
    outer.set_chan(5);
    outer.set_cgroup(0, {1.f, 3.f, 60.f, 0.f});
    outer.set_Tf(2);
    regulator& pulse = d.regs()[1];
    pulse.set_enabled(true);
    pulse.set_pwm(true);
    pulse.set_chan(25);
    // Output numbers run on: the cyclogram below calls the valve, outs()[0][0], 31, so 34 is three
    // further, outs()[0][3], made a pwm output above.
    pulse.set_out1(34);
    pulse.set_task(regulator_task_definition::function);
    pulse.set_task_chan(2);
    pulse.set_Fon(100.f);
    pulse.set_PVmin(5);
    pulse.set_PVmax(95);
    pulse.set_Tx(60);
    pulse.set_stopt(1.5f);
    pulse.set_val_control(valve_control_definition::automatic);
    regulator& ratio = d.regs()[3];
    ratio.set_enabled(true);
    ratio.set_schema(schema_type_definition::ratio);
    // Counted from one like the 25 of the loop before, which is calcs()[0]; 27 is therefore
    // calcs()[2], the ramp.
    ratio.set_chan(27);
    ratio.set_ratio_chan(24);
    ratio.set_ratio_reversed(ratio_rever_definition::numer);
    ratio.set_aout(2);
    ratio.set_save_task(true);
    ratio.set_restrict_task(true);
    ratio.set_min_task(0.5f);
    ratio.set_max_task(2.5f);

    cyclogram& cycle = d.cycle();
    cycle.set_enabled(true);
    cycle.set_arch(true);
    cyclogram::stage& heat = cycle[1];
    heat.set_enabled(true);
    heat.set_infinite(false);
    heat.set_step_count(10);
    heat.set_step_len(3);
    // The braces value-initialise the jumps, so the entries not assigned below are not left
    // indeterminate.
    cyclogram::stage::jumps_t jumps{};
    jumps[1] = {55, 2};
    heat.set_jumps(jumps);
    auto& target = heat.maps()[0];
    target.set_chan(50);
    target.set_mode(reg_mode_definition::automatic);
    target.set_has_target(true);
    target.set_target(25.f);
    auto& valve_map = heat.maps()[1];
    valve_map.set_chan(31);
    valve_map[0] = {cycle_point_definition::include, 2, true};
    valve_map[3] = {cycle_point_definition::exclude, 8, true};
    auto& input_map = heat.maps()[4];
    input_map.set_chan(3);
    input_map[1] = {cycle_point_definition::include, 1, true};
    cyclogram::stage& hold = cycle[2];
    hold.set_enabled(true);
    auto& manual = hold.maps()[2];
    manual.set_chan(51);
    manual.set_mode(reg_mode_definition::hand);
    manual.set_has_target(true);
    manual.set_target(40.f);
    return d;
}

} // namespace k42_test
