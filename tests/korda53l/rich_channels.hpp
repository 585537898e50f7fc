/*
 * Builds the configuration that several tests share, either onto a device the caller already has
 * or as a complete new one. configured mounts the device, changes its general, external channel
 * and timer settings, and then passes it to add_channels. There the boards come first, since the
 * inputs are then cast to the class their board provides, and calculated channels and output logic
 * follow. The logic refers to those channels by number in its text, so moving a channel means
 * editing the text as well.
 */
#pragma once
// The channels of the rich КОРДА-53.Л configuration: boards of every placement, channels of each
// class with settings away from their defaults, calculated channels of the three kinds and output
// logic on network parameters (slave or box) or external channels (master panel).

#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/general.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/input_modules.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/output_modules.hpp"

#include <memory>

namespace k53old_test {

inline void add_channels(korda53l& d)
{
    using in = input_module_definition;
    // Works on a copy: nothing reaches the device until set_mod, and slots not set here keep what
    // d had. The reference casts below throw std::bad_cast if a board gives another class of
    // channel.
    modif m = d.mod();
    m.set_int_inps(0, in::dd16);
    m.set_int_inps(1, in::pt7a);
    m.set_ext_inps(0, ext_input_module_definition::d1);
    m.set_ext_inps(1, ext_input_module_definition::p2);
    m.set_ext_inps(5, ext_input_module_definition::d1);
    m.set_ext_etu(0, ext_etu_module_definition::fitted);
    d.set_mod(m);

    // Indices count from zero and the logic texts from one, so this input, [0][9], is "Вход 01.10"
    // in the first output's formula.
    auto& contact = dynamic_cast<discrete_input&>(d.inps()[0][9]);
    contact.set_posit(L"SQ-10");
    contact.set_butt(4);
    contact.set_nz(true);
    contact.set_limit_val(L"12,5");
    dynamic_cast<discrete_input&>(d.inps()[4][11]).set_moto(true);
    d.inps()[9][5].set_posit(L"KM-5");

    auto& cur = dynamic_cast<analog_input&>(d.inps()[1][0]);
    cur.set_posit(L"FT-1");
    cur.set_sc(::kit::scale(0.f, 250.f));
    cur.set_oversize(::kit::scale(0.5f, 1.f));
    auto& tc = dynamic_cast<analog_input&>(d.inps()[1][5]);
    tc.set_m(-12);
    tc.set_n(40);
    tc.set_filter(20);
    tc.set_hyster(true);
    tc.set_hyster_value(2.5f);
    auto& emulating = dynamic_cast<analog_input&>(d.inps()[1][2]);
    auto contact_part = std::make_unique<discrete_input>();
    contact_part->set_butt(2);
    // The analog input takes ownership of the discrete part; contact_part is empty afterwards, so
    // it must be set up before this call.
    emulating.set_dsc(std::move(contact_part));
    auto& uni = dynamic_cast<analog_input&>(d.inps()[2][3]);
    uni.set_type(analog_input_definition::tr4);
    uni.set_sc(::kit::scale(-50.f, 150.f));

    calc_input& f = d.calcs()[0];
    f.set_posit(L"FQ-1");
    f.set_sc(::kit::scale(0.f, 1000.f));
    // P3 matches calcs()[2], which becomes a table only further down; the formula is built from
    // text alone. Semicolons separate arguments because the comma is the decimal mark.
    f.set_formula(calc_formula(L"sin(i1.2;0,5)+tbl(P3;I2.01)*2,5"));
    calc_input& task = d.calcs()[1];
    task.set_type(calc_type_definition::task);
    // The times are deliberately uneven, 30, 2.5 and 600, with one fractional, and the third point
    // keeps the value resize gave it.
    calc_task t;
    t.resize(3);
    t[0].set_time(30);
    t[0].value = 10.f;
    t[1].set_time(2.5);
    t[1].value = 20.f;
    t[2].set_time(600);
    task.set_task(t);
    calc_input& table = d.calcs()[2];
    table.set_type(calc_type_definition::tbl);
    calc_table tb;
    tb.resize(5);
    tb[4] = 42.5f;
    tb.set_out_break(true);
    table.set_table(tb);

    // Read once so that both outputs draw on the same kind of source.
    bool const nets = d.can_nets();
    output& o = d.outs()[0][1];
    o.set_enabled(true);
    o.set_posit(L"HL-2");
    o.set_type(out_type_definition::signal);
    out_formula fml;
    fml.set_type(formula_type_definition::b);
    fml.set_str(nets ? L"(Сетевой 6 и Вход 01.10) или (Расчетный канал Р01H)"
                     : L"(Внешний канал В3H и Вход 01.10) или (Расчетный канал Р01H)");
    o.set_fml(fml, 0);
    output& p = d.outs()[2][4];
    p.set_enabled(true);
    p.set_type(out_type_definition::discrete);
    out_algo on;
    on.resize(50);
    on.set_str(nets ? L"Алг 1(Сетевой 64 или Вход 02.06 [HH]); Алг РЕЗ(Алг 1 или 0)"
                    : L"Алг 1(Внешний канал В3 [L] или Вход 02.06 [HH]); Алг РЕЗ(Алг 1 или 0)");
    // Slot 0 of this output holds an algorithm and slot 1 a formula, so one output covers both
    // forms.
    p.set_alg(on, 0);
    p.set_algo(true, 0);
    out_formula off;
    off.set_str(L"(Выход W1.02) и (Вход 11.12)");
    p.set_fml(off, 1);
}

// The rich configuration: the channels above with settings of the other units.
inline korda53l configured(bool box, bool slave)
{
    // Mounting comes before add_channels, which asks can_nets() when it picks the logic texts.
    korda53l d = mounted(box, slave);
    general g = d.gen();
    g.set_light_level(9);
    g.set_time_sync(30);
    g.set_eu(18, L"т/ч");
    d.set_gen(g);
    // Index 2 is the external channel the texts call В3.
    d.exts()[2].set_devnum(4);
    d.exts()[2].set_devpos(11);
    d.timers()[3].set_enabled(true);
    d.calcs()[1].set_enabled(true);
    add_channels(d);
    return d;
}

} // namespace k53old_test
