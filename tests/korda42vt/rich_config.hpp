#pragma once
// A configuration of each type with every unit changed: boards, timers, groups, inputs, trends,
// calculated channels, outputs and the cyclogram.

#include "helpers.hpp"

#include "family42/calc_input.hpp"
#include "family42/cyclogram.hpp"
#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"
#include "family42/trends.hpp"

#include <string>

namespace k42vt_test {

using ::kit::family77::timer_kind;

// Boards, timers, groups, outputs and the cyclogram set in every field.
template <class Device>
Device rich_config(unsigned mount)
{
    Device d;
    modif m = d.mod();
    m.set_int_inps(0, 8);
    m.set_ext_inps(0, 52);
    m.set_ext_inps(1, 9);
    if (d.profile().image->mount) {
        m.set_mount(mount);
        m.set_ext_out(4);
    }
    d.set_mod(m);
    for (unsigned i = 0; i < 10; i += 3) {
        auto& t = d.timers()[i];
        t.set_enabled(true);
        t.set_force_display(i % 2 == 0);
        t.set_type(timer_kind(i % 4));
        t.set_chnum(36 + i);
        t.set_chlim(limit_kind(i % 4));
        t.set_len(::kit::family77::delay(std::uint8_t(10 + i), i > 4));
        t.set_front(i != 3);
    }
    general gen = d.gen();
    protocol::params n = gen.net_params();
    n.set_addr(17);
    gen.set_net_params(n);
    gen.set_light_level(3);
    gen.set_light_value(11);
    gen.set_light_delay(125);
    gen.set_blocks_enabled(false);
    gen.set_blocks_confirm_enabled(true);
    gen.set_eu(19, L"об/мин");
    d.set_gen(gen);
    iface_groups& g = d.ifaces();
    g.resize(3);
    g[0].set_pos(L"Котел");
    g[0][0] = 1;
    g[0][4] = 37;
    g[2].set_full(true);
    g[2][11] = 72;
    // Every board with a changed input; trends on inputs of board 2 and at count 8.
    for (unsigned b = 0; b < 3; ++b)
        for (unsigned i = 0; i < d.inps()[b].size(); i += 3) {
            input& in = d.inps()[b][i];
            in.set_posit(L"П" + std::to_wstring(b) + L"." + std::to_wstring(i));
            in.set_enabled(true);
            in.set_eu(b + i);
            in.set_arch(i % 2 == 0);
            in.set_led(i % 4);
        }
    d.trends().set_count(trend_count(8u));
    for (unsigned i = 0; i < 8; i += 2) {
        trend& t = d.trends()[i];
        t.set_enabled(true);
        t.set_chan(24 + i);
        t.set_period(trend_period(i % 7));
        t.set_length(trend_length(i % 10));
        t.set_sc(::kit::scale(-10.f * float(i), 100.f + float(i)));
        t.set_use_on_write(true);
        t.set_disp_sc(::kit::scale(float(i), 90.f));
    }
    // Formulas over inputs of every board, calculated channels and outputs.
    wchar_t const* const formulas[] = {L"i1+2,5", L"SIN(i30+2,5)*lim(p2;10)", L"min(i25;max(w9;p6))*-3,25", L"w18/i36"};
    for (unsigned i = 0; i < 4; ++i) {
        calc_input& c = d.calcs()[i + 1];
        c.set_enabled(true);
        c.set_posit(L"Р" + std::to_wstring(i));
        c.set_sc(::kit::scale(-5.f * float(i), 50.f + float(i)));
        c.set_init_value(0.25f * float(i));
        c.set_formula(formulas[i]);
    }
    // Outputs of every kind on both boards, over analog inputs of boards 0 and 2, calculated
    // channels, outputs, timers and network channels.
    output_layout const& words = d.profile().outputs_layout;
    output w01 = d.outs()[0][0];
    w01.set_posit(L"Сирена");
    w01.set_butt(2);
    w01.set_fml(parse_out_formula(L"(вход 1 вп и вход 7 нп) или (вход 30 вп и расчетный канал р2 нп и таймер 4)",
                                  formula_type(formula_type_definition::a), words),
                0);
    d.outs()[0][0] = w01;
    output w03 = d.outs()[0][2];
    w03.set_type(out_type(out_type_definition::discrete));
    w03.set_del_on(::kit::family42::delay(12, true));
    w03.set_algo(true, 0);
    w03.set_alg(parse_out_algo(L"алг 1(вход 2 нп или не сет 5); алг рез(алг 1 т таймер 10)", 12, words), 0);
    w03.set_fml(
        parse_out_formula(L"(выход w1 или вход 32 вп) и (выход зв)", formula_type(formula_type_definition::b), words),
        1);
    d.outs()[0][2] = w03;
    output w10 = d.outs()[1][1];
    w10.set_type(out_type(out_type_definition::start));
    w10.set_invers(true);
    w10.set_del_off(::kit::family42::delay(250, false));
    w10.set_fml(parse_out_formula(L"(вход 25 нп) или (сет 64)", formula_type(formula_type_definition::e), words), 0);
    d.outs()[1][1] = w10;
    output last = d.outs()[1][9];
    last.set_type(out_type(out_type_definition::block));
    last.set_memblock(true);
    last.set_arch(true);
    last.set_algo(true, 0);
    last.set_alg(parse_out_algo(L"алг 3(вход 5 вп и выход w3); алг рез(алг 3 или расчетный канал р6 вп)", 24, words),
                 0);
    d.outs()[1][9] = last;
    // The cyclogram with its pause switch, a timed stage with jumps and maps of an input and an output.
    cyclogram& cy = d.cycle();
    cy.set_enabled(true);
    cy.set_pause(true);
    cyclogram::stage& s2 = cy[2];
    s2.set_enabled(true);
    s2.set_infinite(false);
    s2.set_step_count(20);
    s2.set_step_len(3);
    s2.set_next(0);
    cyclogram::stage::jumps_t jumps{};
    jumps[1] = {61, 0};
    jumps[3] = {44, 2};
    s2.set_jumps(jumps);
    s2.maps()[1].set_chan(2);
    s2.maps()[1][0] = {cycle_point_definition::include, 4, true};
    s2.maps()[3].set_chan(53);
    s2.maps()[3][3] = {cycle_point_definition::exclude, 20, true};
    return d;
}

} // namespace k42vt_test
