/*
 * Builds one configuration with something set in most sections, so that reports and documents have
 * more than defaults to show. The modification goes in first, because it decides which inputs the
 * boards carry. The later parts refer to each other: the algorithm, the formulas, the trend and
 * the loop use inputs, outputs and network channels by number. Settings held by value are copied
 * out, changed and set back.
 */
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"

namespace k42tt_test {

korda42tt rich_config(unsigned firmware)
{
    korda42tt d = with_firmware(firmware);
    modif m = d.mod();
    m.set_ext_inp(6);
    m.set_ext_out(2);
    d.set_mod(m);

    // The casts are unchecked: the boards chosen above must put an analog input at place 3 and a
    // contact input at place 6 of the second board.
    auto& cur = static_cast<analog_input&>(d.inps()[0][2]);
    cur.set_enabled(true);
    cur.set_posit(L"Давление");
    cur.set_lim(limit_definition::H, ::kit::limit(true, 80.f));
    auto& contact = static_cast<discrete_input&>(d.inps()[1][5]);
    contact.set_nz(true);
    contact.set_posit(L"Дверь");

    calc_input& sum = d.calcs()[0];
    sum.set_enabled(true);
    sum.set_formula(L"i3*1,5+w1");
    sum.set_sc(::kit::scale(0.f, 500.f));

    output& valve = d.outs()[0][0];
    valve.set_posit(L"Клапан");
    valve.set_type(out_type_definition::discrete);
    out_algo on = valve.alg(0);
    // Вход 3 is the input given the H limit above, and Вход 18 is the contact input, 12 places of
    // the first board plus 6.
    on.set_str(L"Алг 1(Вход 3 h или Сетевой 2); Алг 2(Вход 18 и не Выход 9); Алг РЕЗ(Алг 1 т Алг 2)");
    valve.set_alg(on, 0);
    valve.set_algo(true, 0);
    out_formula off = valve.fml(1);
    off.set_str(L"(Вход 3 h) или (Сетевой 64)");
    valve.set_fml(off, 1);
    output& ext = d.outs()[1][9];
    out_formula lit = ext.fml(0);
    lit.set_str(L"(Выход W01) или (Сетевой 3)");
    ext.set_fml(lit, 0);

    general g = d.gen();
    g.set_ext_eu(1, L"т/ч");
    g.set_light_delay(60);
    d.set_gen(g);

    d.trends().set_count(trend_count(8u));
    d.trends()[0].set_enabled(true);
    d.trends()[0].set_chan(2);
    d.trends()[0].set_use_on_write(true);

    regulator& loop = d.regs()[0];
    loop.set_enabled(true);
    // The loop counts channels from one and the trend from zero, so 3 here and 2 above are both
    // input 3.
    loop.set_chan(3);
    loop.set_aout(1);
    loop.set_Umax(95.5f);
    loop.set_trend_period(trend_period(2u));

    cyclogram& cycle = d.cycle();
    cycle.set_enabled(true);
    cycle[1].set_enabled(true);
    cycle[1].set_infinite(false);
    cycle[1].set_step_count(10);
    auto& valve_map = cycle[1].maps()[1];
    valve_map.set_chan(31);
    valve_map[0] = {cycle_point_definition::include, 2, true};
    return d;
}

} // namespace k42tt_test
