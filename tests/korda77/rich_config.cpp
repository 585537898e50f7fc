#include "helpers.hpp"

#include "family42/analog_input.hpp"

namespace k77_test {

korda77 rich_config()
{
    korda77 d = with_mod([](modif& m) {
        m.set_ver(modif::version::v3_04);
        m.set_us_boards(1);
        m.set_ext_inp(0, 1);
        m.set_ext_inp(2, 801);
        m.set_int_out(1, 3);
        m.set_ext_out(0, 2);
    });
    general g = d.gen();
    g.set_eu(17, L"об/мин");
    g.set_light_value(120);
    g.set_light_delay(60);
    g.set_blocks_enabled(false);
    delays on = g.delays_on();
    on[2] = family77::delay(7, true);
    g.set_delays_on(on);
    d.set_gen(g);

    auto& dsc = static_cast<discrete_input&>(d.inps()[2][5]);
    dsc.set_posit(L"Дверь");
    dsc.set_nz(true);
    dsc.set_butt(5);
    dsc.set_del_on(2);
    auto& bus = static_cast<discrete_input&>(d.inps()[4][11]);
    bus.set_limit_val(L"12,5");
    bus.set_moto(true);
    auto& cur = static_cast<analog_input&>(d.inps()[6][0]);
    cur.set_enabled(true);
    cur.set_posit(L"Расход");
    cur.set_sc(scale(0.f, 250.f));
    cur.set_lim(family42::limit_definition::H, limit(true, 200.f));
    cur.set_m(-3);
    cur.set_square(true);
    auto& tr = static_cast<analog_input&>(d.inps()[6][4]);
    tr.set_enabled(true);
    tr.set_sc(scale(-50.f, 150.f));
    tr.set_break(true);
    tr.set_adc(2);

    family77::timer& t = d.timers()[2];
    t.set_enabled(true);
    t.set_chnum(64);
    t.set_chlim(family42::limit_kind(family42::limit_definition::H));
    t.set_len(family77::delay(30, false));
    t.set_type(family77::timer_kind(family77::timer_type_definition::follow));
    family77::timer& t2 = d.timers()[7];
    t2.set_enabled(true);
    t2.set_chnum(26);
    t2.set_front(false);
    return d;
}

} // namespace k77_test
