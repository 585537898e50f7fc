// The rich configuration of the exchange tests, the importer's fixtures and the benchmark.
#include "helpers.hpp"

namespace k53tt2_test {

korda53tt2 rich_config(firmware_version v)
{
    korda53tt2 d = of_version(v);
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::tc8);
    m.set_int_inps(2, input_module_definition::dd16);
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_ext_inps(0, ext_input_module_definition::d1);
    d.set_mod(m);
    d.inps()[0][3].set_posit(L"TC4");
    d.inps()[2][12].set_posit(L"DD13");
    d.inps()[3][7].set_posit(L"K8");
    d.inps()[4][11].set_posit(L"E12");

    output& pump = d.outs()[0][0];
    pump.set_enabled(true);
    pump.set_posit(L"НАСОС");
    pump.set_type(out_type_definition::discrete);
    out_formula on;
    on.set_type(formula_type_definition::e);
    on[0][1] = 0x0C;
    on[0][80] = 0x01;
    on[1][51] = PLAIN_BIT;
    pump.set_fml(on, 0);
    output& alarm = d.outs()[1][9];
    alarm.set_enabled(true);
    alarm.set_alarm_type(display_type_definition::trends);
    out_algo a = alarm.alg(0);
    a[0].type = algo_type_definition::or_op;
    a[0].args[0] = {1, 0x08, false};
    a[0].args[1] = {out_algo::first_block() + 29, 0, true};
    alarm.set_algo(true, 0);
    alarm.set_alg(a, 0);

    calc_input& c0 = d.calcs()[0];
    c0.set_enabled(true);
    c0.set_formula(calc_formula(v.is_from(::korda53tt2::firmware::v3_01) ? L"cos(p2)+k2*z1" : L"sin(p2)+k4*z1"));

    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_casc(true);
    r.set_task(regulator_task_definition::cycle);
    r.set_chan(81);
    r.set_Tf(7);
    d.regs()[1].set_enabled(true);
    d.regs()[1].set_Umax(60.5f);
    d.regs()[3].set_enabled(true);
    d.regs()[3].set_Umax(80.5f);

    cyclogram& c = d.cycle();
    c.set_enabled(true);
    c[1].set_enabled(true);
    c[1].set_infinite(false);
    c[1].set_length({0, 5, 30});
    c[1].set_next(2);
    c[1].set_pos(L"Нагрев");
    auto jumps = c[1].jumps();
    jumps[0] = {105, 3};
    c[1].set_jumps(jumps);
    auto maps = c[1].maps();
    maps[0].set_chan(155);
    maps[0].set_mode(reg_mode_definition::casc_prog);
    maps[0].set_has_target(true);
    maps[0].set_target(40.f);
    maps[1].set_chan(158);
    maps[1].set_mode(reg_mode_definition::automatic);
    maps[1].set_has_target(true);
    maps[1].set_target(33.33f);
    maps[1][0] = {cycle_point_definition::one_all, {0, 1, 2}};
    c[1].set_maps(maps);

    d.trends().set_count(trend_count_definition::all().first[1].value);
    d.trends()[5].set_enabled(true);
    d.trends()[5].set_chan(81);
    d.ifaces().trend_screens.resize(1);
    d.ifaces().trend_screens[0][0] = 6;
    d.ifaces().trend_screens[0][7] = 6;
    d.ifaces().trend_screens[0].set_offset(10);
    d.ifaces().bar_screens.resize(2);
    d.ifaces().bar_screens[1][0] = 156;
    d.ifaces().bar_screens[1][3] = 82;
    d.ifaces().analog_screens.resize(1);
    d.ifaces().analog_screens[0][3] = 163;

    d.mschs().resize(1);
    d.mschs()[0].set_pos(L"Котельная");

    general g = d.gen();
    g.set_light_level(9);
    g.set_light_delay(35);
    g.set_time_wrap(true);
    g.set_reg_setup(true);
    g.set_eu(17, L"кг/ч");
    if (v.is_from(::korda53tt2::firmware::v3_06)) {
        g.set_ack_chan(49);
        g.set_sound_chan(106);
    }
    d.set_gen(g);
    return d;
}

} // namespace k53tt2_test
