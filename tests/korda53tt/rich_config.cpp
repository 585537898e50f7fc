// The rich configuration of the exchange tests and the benchmark.
#include "helpers.hpp"

namespace k53tt_test {

// Builds one configuration that sets something in nearly every part of the device: boards, inputs,
// outputs with a formula and an algorithm, calculated channels, loops, a cyclogram, screens and
// general settings. The modification goes in first, the units that stand on its boards are filled
// next, and the general block comes last. Parts fetched by value are changed as a copy and take
// effect only through their setter. Tests compare against the result, so a value changed here
// shows in the reviewed report and in tests that name its channels.
korda53tt rich_config()
{
    korda53tt d;
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::dd16);
    m.set_int_inps(1, input_module_definition::tc8);
    m.set_int_inps(2, input_module_definition::univ8);
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_int_outs(2, output_module_definition::t9b);
    m.set_int_outs(3, output_module_definition::current8);
    m.set_ext_inps(0, ext_input_module_definition::d1);
    d.set_mod(m);
    d.inps()[0][3].set_posit(L"DD4");
    d.inps()[0][12].set_posit(L"DD13");
    d.inps()[1][2].set_enabled(true);
    d.inps()[1][2].set_posit(L"I2");
    d.inps()[3][7].set_posit(L"K8");
    d.inps()[4][11].set_posit(L"E12");

    output& pump = d.outs()[0][0];
    pump.set_enabled(true);
    pump.set_posit(L"НАСОС");
    pump.set_type(out_type_definition::discrete);
    out_formula on;
    on.set_type(formula_type_definition::e);
    on[0][17] = 0x0C;
    on[0][80] = 0x01;
    on[1][51] = PLAIN_BIT;
    pump.set_fml(on, 0);
    output& alarm = d.outs()[1][9];
    alarm.set_enabled(true);
    alarm.set_alarm_type(display_type_definition::trends);
    // The algorithm is edited as a local copy, so set_alg below must follow the last change to its
    // blocks.
    out_algo a = alarm.alg(0);
    a[0].type = algo_type_definition::or_op;
    a[0].args[0] = {1, 0x08, false};
    a[0].args[1] = {out_algo::first_block() + 29, 0, true};
    alarm.set_algo(true, 0);
    alarm.set_alg(a, 0);
    d.outs().aout(0)[2].set_enabled(true);
    // An analog output stores the zero-based number that channel::number() gives, while loops,
    // maps and bar graphs hold numbers counted from one.
    d.outs().aout(0)[2].set_chan(12);

    calc_input& c0 = d.calcs()[0];
    c0.set_enabled(true);
    c0.set_formula(calc_formula(L"sin(p2)+k2*1,5"));
    calc_input& c1 = d.calcs()[1];
    c1.set_enabled(true);
    c1.set_formula(calc_formula(L"max(i2.3;w1.1)"));

    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_casc(true);
    r.set_task(regulator_task_definition::cycle);
    r.set_chan(81);
    r.set_aout(139);
    r.set_Tf(7);
    r.set_Km(-12);
    r.set_alg(regulator_alg_definition::sa3);
    // Slot 1 is the external loop of the cascade switched on in slot 0; the next regulator
    // therefore starts at slot 2, not at slot 1.
    regulator& outer = d.regs()[1];
    outer.set_enabled(true);
    outer.set_Umax(60.5f);
    outer.set_chan(19);
    regulator& r2 = d.regs()[2];
    r2.set_enabled(true);
    r2.set_chan(82);
    r2.set_task(regulator_task_definition::function);
    r2.set_task_chan(83);
    r2.set_aout(140);
    r2.set_type(regulator_type_definition::pid);

    cyclogram& c = d.cycle();
    c.set_enabled(true);
    c.set_pause(true);
    c[1].set_enabled(true);
    c[1].set_infinite(false);
    c[1].set_length({0, 5, 30});
    c[1].set_next(2);
    c[1].set_pos(L"Нагрев");
    auto jumps = c[1].jumps();
    jumps[0] = {105, 3};
    c[1].set_jumps(jumps);
    auto maps = c[1].maps();
    // Loop channels count from 155 for slot 0, so 155 and 157 are the main loops of regulators 1
    // and 2 set up above.
    maps[0].set_chan(155);
    maps[0].set_mode(reg_mode_definition::casc_prog);
    maps[0].set_has_target(true);
    maps[0].set_target(40.f);
    maps[1].set_chan(157);
    maps[1].set_mode(reg_mode_definition::automatic);
    maps[1].set_has_target(true);
    maps[1].set_target(12.5f);
    maps[1][0] = {cycle_point_definition::one_all, {0, 1, 2}};
    c[1].set_maps(maps);

    d.trends().set_count(trend_count_definition::c48);
    d.trends()[5].set_enabled(true);
    d.trends()[5].set_chan(81);
    d.ifaces().trend_screens.resize(1);
    d.ifaces().trend_screens[0][0] = 6;
    d.ifaces().trend_screens[0][7] = 6;
    d.ifaces().trend_screens[0].set_offset(10);
    d.ifaces().trend_screens[0].set_horz(true);
    // Two groups are made and only the second is filled, so an empty group ahead of a used one is
    // covered too.
    d.ifaces().bar_screens.resize(2);
    d.ifaces().bar_screens[1][0] = 155;
    d.ifaces().bar_screens[1][3] = 104;
    d.ifaces().analog_screens.resize(1);
    d.ifaces().analog_screens[0][3] = 163;
    d.ifaces().analog_screens[0][23] = 81;

    general g = d.gen();
    protocol::params own = g.net_params();
    // A copy inside a copy: the address reaches the device only if set_net_params and then set_gen
    // are both called. The report test looks for this 7.
    own.set_addr(7);
    g.set_net_params(own);
    g.set_light_level(9);
    g.set_light_delay(35);
    g.set_time_wrap(true);
    g.set_reg_setup(true);
    g.set_eu(17, L"кг/ч");
    d.set_gen(g);
    return d;
}

} // namespace k53tt_test
