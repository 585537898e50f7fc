/*
 * Builds one configuration that sets inputs, timers, general settings and outputs away from their
 * defaults, for tests that walk, report or write a whole module. The modification is set first,
 * since it decides which boards and outputs exist for the later indexing. General settings are
 * edited as a copy and stored back, while inputs, timers and outputs are changed in place. Other
 * tests rely on exact values and positions here, such as the algorithm on the second pure output.
 */
#include "helpers.hpp"

#include "family42/analog_input.hpp"

namespace k77_test {

namespace {

// Parses the text under the given kind, so a formula's kind and its terms are fixed together.
out_formula formula(unsigned type, std::wstring const& text)
{
    return parse_out_formula(text, formula_type(type));
}

// Module outputs of every type, trigger kind and flag.
void rich_outputs(outputs& outs)
{
    // Outputs are addressed from the first pure output, so the same three are set whatever number
    // comes before them.
    unsigned const w = outs.pure_outs_start();
    output& block = outs[w];
    block.set_type(out_type(out_type_definition::block));
    block.set_posit(L"Насос");
    block.set_memblock(true);
    block.set_del_on(out_delay(4, false));
    block.set_fml(formula(formula_type_definition::e, L"(Вход 01 или Вход 02) или (Вход 49)"), 0);

    output& reg = outs[w + 1];
    reg.set_type(out_type(out_type_definition::discrete));
    reg.set_posit(L"Клапан");
    reg.set_algo(true, 0);
    // alg(0) is changed as a separate object, so nothing reaches the output until set_alg.
    out_algo a = reg.alg(0);
    a.set_str(L"Алг 1(Вход 65↑ и не Таймер 3); Алг РЕЗ(Алг 1 или Выход W01)");
    reg.set_alg(a, 0);
    reg.set_fml(formula(formula_type_definition::c, L"(Вход 01 л Вход 02) и (Сетевой 3)"), 1);

    output& sig = outs[w + 2];
    sig.set_signal(signal_type(signal_type_definition::control));
    sig.set_stop(stop_type(stop_type_definition::permanent));
    sig.set_butt(6);
    sig.set_front_confirm(false);
    sig.set_invers(true);
    sig.set_arch(true);
    sig.set_del_on(out_delay(3, true));
    sig.set_del_off(out_delay(12, false));
    sig.set_fml(formula(formula_type_definition::d, L"(Вход 13 к Вход 14) л (Таймер 8)"), 0);

    // Taken from the size, not a fixed index, because the number of outputs depends on the case.
    output& last = outs[outs.size() - 1];
    last.set_type(out_type(out_type_definition::start));
    last.set_posit(L"Пуск");
    last.set_algo(true, 0);
    a = last.alg(0);
    a.set_str(L"Алг РЕЗ(Вход 49 искл. или Сетевой 64)");
    last.set_alg(a, 0);
}

} // namespace

korda77 rich_config(case_type c)
{
    korda77 d = with_mod([c](modif& m) {
        m.set_case_kind(c);
        m.set_ver(v3_04);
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

    // The casts are unchecked: boards 2 and 4 must be discrete and board 6 analog under the
    // modification above, or the behaviour is undefined.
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
    // Channel numbers count from 0: 64 with limit H is reported as "Вход 65H", and 26 below as
    // "Вход 27".
    t.set_chnum(64);
    t.set_chlim(family42::limit_kind(family42::limit_definition::H));
    t.set_len(family77::delay(30, false));
    t.set_type(family77::timer_kind(family77::timer_type_definition::follow));
    family77::timer& t2 = d.timers()[7];
    t2.set_enabled(true);
    t2.set_chnum(26);
    t2.set_front(false);

    rich_outputs(d.outs());
    return d;
}

} // namespace k77_test
