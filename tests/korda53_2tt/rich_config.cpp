// The rich configurations of the exchange tests and the benchmark.
#include "helpers.hpp"

#include "family53/msch_list.hpp"

namespace k53tt_test {

// A configuration with other boards, an external contact module and a named input of each kind.
korda53_2tt boards_config(firmware_version v)
{
    korda53_2tt d = of_version(v);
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
    return d;
}

// The boards' configuration with outputs on a formula and an algorithm, a regulator driven by the
// cyclogram, a stage with a jump and regulator maps, trends, groups and general settings.
korda53_2tt rich_config(firmware_version v)
{
    korda53_2tt d = boards_config(v);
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
    out_formula off;
    off[0][105] = PLAIN_BIT;
    pump.set_fml(off, 1);
    output& alarm = d.outs()[1][9];
    alarm.set_enabled(true);
    alarm.set_alarm_type(display_type_definition::trends);
    out_algo a = alarm.alg(0);
    a[0].type = algo_type_definition::or_op;
    a[0].args[0] = {1, 0x08, false};
    a[0].args[1] = {out_algo::first_block() + 29, 0, true};
    alarm.set_algo(true, 0);
    alarm.set_alg(a, 0);

    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_task(regulator_task_definition::cycle);
    r.set_chan(81);
    r.set_Tf(7);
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
    maps[0].set_func(82);
    maps[1].set_chan(158);
    maps[1].set_mode(reg_mode_definition::automatic);
    maps[1].set_has_target(true);
    maps[1].set_target(33.33f);
    maps[1][0] = {cycle_point_definition::one_all, {0, 1, 2}};
    c[1].set_maps(maps);

    d.trends().set_count(trend_count_definition::all().first[1].value);
    d.trends()[5].set_enabled(true);
    d.trends()[5].set_chan(81);
    d.ifaces().bar_screens.resize(2);
    d.ifaces().bar_screens[1][0] = 156;
    d.ifaces().analog_screens.resize(1);
    d.ifaces().analog_screens[0][3] = 163;

    general g = d.gen();
    g.set_light_level(9);
    g.set_time_wrap(true);
    g.set_eu(17, L"кг/ч");
    if (v.is_from(::korda53_2tt::firmware::v1_08)) {
        g.set_ack_chan(49);
        g.set_sound_chan(106);
    }
    d.set_gen(g);

    // Schemes from 1.03, regulators on them from 1.04.
    if (v.is_from(::korda53_2tt::firmware::v1_03)) {
        using K = msch_element_definition;
        auto element = [](K::value_type k, unsigned chan, int left, int top) {
            msch::element e;
            e.set_type(k);
            e.set_chan(chan);
            e.set_left(left);
            e.set_top(top);
            return e;
        };
        d.mschs().resize(2);
        msch& s = d.mschs()[0];
        s.set_pos(L"Котельная");
        s.set_color(0x00ACACAC);
        msch::element value = element(K::value, 81, 20, 20);
        value.set_digits(6);
        value.set_font(1);
        s.push_back(value);
        msch::element valve = element(K::icon, 104, 120, 20);
        valve.set_icon(msch_icon_definition::valve);
        valve.set_dir(msch_dir_definition::right);
        valve.set_status(msch_status_definition::work);
        valve.set_invers(msch_invers_definition::invers);
        s.push_back(valve);
        msch::element banner = element(K::banner, 80, 200, 20);
        banner.set_text(L"АВАРИЯ");
        banner.set_limits(5);
        banner.set_transparent(false);
        banner.set_back(0xFF0000);
        s.push_back(banner);
        msch::element bar = element(K::bar, 81, 300, 100);
        bar.set_color_limits(true);
        bar.set_dir(msch_dir_definition::left);
        s.push_back(bar);
        msch::element stream = element(K::stream, 104, 20, 300);
        stream.set_dir(msch_dir_definition::right);
        stream.set_status(msch_status_definition::work);
        s.push_back(stream);
        if (v.is_from(::korda53_2tt::firmware::v1_04)) {
            msch::element control = element(K::control, 3, 450, 20);
            control.set_font(2);
            s.push_back(control);
            msch::element on_reg = element(K::value, 157, 450, 200);
            s.push_back(on_reg);
            msch::element trend = element(K::trend, 0, 20, 380);
            trend.tr().chans = {82, 105, 0, 0};
            trend.tr().is_thick_trend = true;
            s.push_back(trend);
        }
        d.mschs()[1].set_pos(L"Насосная");
        d.mschs()[1].set_back(bytes(300, 0x5A));
        d.mschs()[1].push_back(element(K::gauge, 6, 100, 100));
    }
    return d;
}

} // namespace k53tt_test
