// The rich configuration with what only the report shows: outputs of every kind, analog outputs,
// calculated channels of the three kinds, regulators in cascade and with a valve drive, a cyclogram
// and a mimic scheme.
#include "report_helpers.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/msch_list.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"

namespace k53_test {

namespace {

// Edits the configuration in place through references into it. It reworks only the outputs it
// names and leaves the others as the caller passed them in.
void add_outputs(korda53_2ln& d)
{
    using ::kit::basic_delay;
    using ::kit::delay_traits;
    // The local modif is a separate object, so the current8 module in slot 3 reaches the device
    // only through set_mod. This is done before the outputs are taken.
    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    auto& outs = d.outs();
    output& sig = outs[0][0];
    sig.set_enabled(true);
    sig.set_posit(L"Сирена");
    sig.set_type(out_type_definition::signal);
    sig.set_signal(signal_type_definition::sound);
    sig.set_stop(stop_type_definition::permanent);
    sig.set_butt(3);
    sig.set_alarm_type(display_type_definition::trends);
    sig.set_alarm_num(2);
    // The two delays differ in both the number and the flag, so a report that swapped on and off
    // would not read the same.
    sig.set_del_on(basic_delay<delay_traits>(12, false));
    sig.set_del_off(basic_delay<delay_traits>(3, true));
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Вход 01.01H) или (Таймер 3)");
    sig.set_fml(f, 0);
    output& disc = outs[0][2];
    disc.set_enabled(true);
    disc.set_type(out_type_definition::discrete);
    out_algo a;
    a.resize(50);
    a.set_str(L"Алг 1(Внешний канал В2 [H]  и не Выход W1.01 ); Алг РЕЗ(Алг 1 или 0)");
    // The algorithm text and its enabling flag must use the same index, here 1. The formula of the
    // first output sits at index 0 instead.
    disc.set_alg(a, 1);
    disc.set_algo(true, 1);
    output& blk = outs[0][3];
    blk.set_enabled(true);
    blk.set_type(out_type_definition::block);
    blk.set_memblock(true);
    blk.set_invers(true);
    output& pwm = outs[0][4];
    pwm.set_enabled(true);
    pwm.set_type(out_type_definition::pwm);
    pwm.set_arch(true);
    outs.aouts(0)[1].set_enabled(true);
    outs.aouts(0)[1].set_chan(188);
}

void add_calcs(korda53_2ln& d)
{
    // No type is set here, so this channel keeps the one it had from rich_config, unlike the next
    // two, which choose task and tbl.
    calc_input& fml = d.calcs()[0];
    fml.set_enabled(true);
    fml.set_posit(L"Сумма");
    fml.set_formula(calc_formula(L"P2+1"));
    // 99.99999f is the nearest float below 100, so it prints as 100.0000 with four decimals but as
    // 99.99999 with five.
    fml.set_sc(scale(0.f, 99.99999f));
    fml.set_init_value(1.25f);
    fml.set_lim(limit_definition::H, limit(true, 80.f));
    fml.set_stat(stat_definition::avg);
    calc_input& task = d.calcs()[1];
    task.set_enabled(true);
    task.set_type(calc_type_definition::task);
    calc_task t;
    t.set_start(1);
    t.set_stop(341);
    t.set_loop(true);
    t.resize(2);
    t[0] = {1, 2, 3, 10.5f};
    t[1] = {0, 30, 0, -2.f};
    task.set_task(t);
    calc_input& tbl = d.calcs()[2];
    tbl.set_enabled(true);
    tbl.set_type(calc_type_definition::tbl);
    tbl.set_sc(scale(0.f, 10.f));
    calc_table tab;
    tab.resize(3);
    tab[0] = 1.f;
    tab[1] = 4.f;
    tab[2] = 9.f;
    tab.set_out_break(true);
    tbl.set_table(tab);
    // Switched off explicitly, so the state left by rich_config does not matter and a disabled
    // channel follows the three enabled ones.
    d.calcs()[3].set_enabled(false);
}

// Fills regulators 0, 1, 2 and 4; number 3 stays as rich_config left it.
void add_regulators(korda53_2ln& d)
{
    auto& regs = d.regs();
    regulator& inner = regs[0];
    inner.set_enabled(true);
    inner.set_casc(true);
    inner.set_chan(1);
    inner.set_aout(486);
    inner.set_type(regulator_type_definition::pid);
    inner.set_Km(2);
    inner.set_Kn(-3);
    regulator& outer = regs[1];
    outer.set_enabled(true);
    outer.set_chan(189);
    // Set-point limits travel from firmware 1.07.
    if (d.mod().ver().is_from(::korda53_2ln::firmware::v1_07)) {
        // The version comes from the device itself. Below 1.07 these three fields keep their
        // earlier values, so the expected report text for this regulator depends on the version.
        outer.set_restrict_task(true);
        outer.set_min_task(5.f);
        outer.set_max_task(95.5f);
    }
    regulator& rim = regs[2];
    rim.set_enabled(true);
    rim.set_pwm(true);
    rim.set_valve(regulator_valve_definition::diff);
    // 341 is also the stop of the calculated task and a jump of the cyclogram stage, and 342 is
    // also the channel of its first map. Change such numbers together.
    rim.set_out1(341);
    rim.set_out2(342);
    rim.set_stop_chan(1);
    rim.set_stopt(2.5f);
    rim.set_Tx(regulator::travel(12, true));
    rim.set_task(regulator_task_definition::cycle);
    regulator& special = regs[4];
    special.set_enabled(true);
    special.set_alg(regulator_alg_definition::sa3);
    ::korda53_2ln::pid::alg_coeff_group k;
    k.Ko = 2.5f;
    special.set_alg_coeff(k);
    special.set_task(regulator_task_definition::function);
    special.set_task_chan(188);
}

void add_cyclogram(korda53_2ln& d)
{
    cyclogram& c = d.cycle();
    c.set_enabled(true);
    c.set_control(true);
    c.set_pause(true);
    cyclogram::stage& s = c[1];
    s.set_enabled(true);
    s.set_pos(L"Нагрев");
    s.set_arch(true);
    s.set_infinite(false);
    s.set_length({1, 5, 0});
    s.set_next(2);
    s.set_timed(true);
    s.set_start({7, 5, 0});
    // bitset reads the string with the highest bit first, so "1000101" sets bits 6, 2 and 0. The
    // pattern is not symmetric: read backwards it would give 6, 4 and 0.
    s.set_days(std::bitset<7>("1000101"));
    // jumps is a local copy, as is maps below. Edits to them take effect only once the setters
    // hand them back, and entries not touched keep their values.
    auto jumps = s.jumps();
    jumps[2] = {341, 0};
    s.set_jumps(jumps);
    auto maps = s.maps();
    maps[0].set_chan(342);
    maps[0][1].type = cycle_point_definition::one_all;
    maps[0][1].time = {0, 10, 0};
    maps[1].set_chan(504);
    maps[1].set_func(190);
    s.set_maps(maps);
}

void add_scheme(korda53_2ln& d)
{
    // The scheme must exist before a reference to it is taken.
    d.mschs().resize(1);
    msch& m = d.mschs()[0];
    m.set_pos(L"Котельная");
    // The three bytes 0x20, 0x30 and 0x40 all differ, so a swapped byte order would show.
    m.set_color(0x203040);
    msch::element banner;
    banner.set_type(msch_element_definition::banner);
    banner.set_chan(0);
    banner.set_left(10);
    banner.set_top(200);
    banner.set_width(80);
    banner.set_height(30);
    banner.set_text(L"Давление");
    banner.set_limits(0x12);
    banner.set_transparent(true);
    m.push_back(banner);
    // No position or size is given, so the icon keeps the defaults of a new element, while the
    // banner sets all four.
    msch::element icon;
    icon.set_type(msch_element_definition::icon);
    icon.set_chan(340);
    icon.set_text(L"Насос");
    icon.set_icon(msch_icon_definition::valve);
    icon.set_invers(msch_invers_definition::invers);
    m.push_back(icon);
}

} // namespace

korda53_2ln report_config(firmware_version const& v)
{
    // The base must come first because the helpers overwrite parts of it. They work on separate
    // sections, except that add_regulators reads the version from the mod that add_outputs writes
    // back.
    korda53_2ln d = rich_config(v);
    add_outputs(d);
    add_calcs(d);
    add_regulators(d);
    add_cyclogram(d);
    add_scheme(d);
    return d;
}

} // namespace k53_test
