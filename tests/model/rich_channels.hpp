/*
 * Sets up the modification first, because the input modules are rebuilt from it, then changes the
 * elements in place through the references the device returns. Inputs, calculated channels,
 * external channels and outputs follow in that order. Later elements refer by number to earlier
 * ones, so disabling an input here also affects the formulas and algorithms that use it.
 */
#pragma once
// A channel configuration with every kind of element off its defaults, for any device that has the
// channel model (the kit's test device, a module's device class).

#include "korda46t/profile.hpp"
#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/discrete_input.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/modif.hpp"
#include "model/output.hpp"

#include <memory>

namespace kit {

// Boards "У314", the discrete board and the external module 42; the device's set_mod takes the
// modification and rebuilds its input modules.
template <class Device>
void fill_rich_channels(Device& dev)
{
    using A = analog_input_definition;
    modif m;
    m.set_ver(::korda46t::v1_5);
    m.set_int_inps(0, input_module_definition::UB46_314);
    m.set_discr_inps(true);
    m.set_ex(false);
    m.set_ext_inp(42);
    dev.set_mod(m);

    // The casts are dereferenced unchecked: each index must hold the kind of input that the boards
    // chosen above put there, so a change of modification means going over these indexes again.
    auto& aout = *dynamic_cast<analog_input*>(dev.inps()[0][0]);
    // Counted from one, so 3 is input I03, the current input enabled below.
    aout.set_analog_out_chan(3);
    aout.set_m(4);
    auto& tp = *dynamic_cast<analog_input*>(dev.inps()[0][1]);
    tp.set_enabled(true);
    tp.set_posit(L"TE-101 №5 «Котёл» — вход");
    tp.set_tp_calibr(tp_calibr_definition::K);
    tp.set_sc(scale(-50, 900));
    tp.set_lim(limit_definition::H, limit(true, 850));
    tp.set_lim(limit_definition::HS, limit(true, 12.5f));
    tp.set_speed_up(5);
    tp.set_hyster(true);
    tp.set_hyster_value(1.5f);
    tp.set_del_on(0.7f);
    auto& cur = *dynamic_cast<analog_input*>(dev.inps()[0][2]);
    cur.set_type(A::cur);
    cur.set_enabled(true);
    cur.set_oversize(scale(0.25f, 1.f));
    cur.set_dsc(std::make_unique<discrete_input>(0));
    cur.dsc()->set_on_text(L"Норма");
    auto& namur = *dynamic_cast<discrete_input*>(dev.inps()[0][5]);
    namur.set_enabled(true);
    namur.set_moto(true);
    auto& d = *dynamic_cast<discrete_input*>(dev.inps()[2][3]);
    d.set_enabled(true);
    d.set_butt(ack_type_definition::kn2);
    d.set_off_text(L"Стоп");
    auto& pn = *dynamic_cast<analog_input*>(dev.inps()[3][0]);
    pn.set_enabled(true);
    pn.set_square(true);

    auto& c0 = dev.calcs()[0];
    c0.set_enabled(true);
    // I2 and I3 are inputs 1 and 2 of the first board, both enabled above.
    c0.set_formula(calc_formula(L"I2+I3"));
    auto& c1 = dev.calcs()[1];
    c1.set_enabled(true);
    c1.set_type(calc_type_definition::tbl);
    calc_table t;
    // Sized before t[2] is written; the first two entries keep their defaults.
    t.resize(3);
    t[2] = 42;
    c1.set_table(t);
    auto& c2 = dev.calcs()[2];
    c2.set_enabled(true);
    c2.set_type(calc_type_definition::hand);
    calc_const k;
    k.set_list_only(true);
    k.resize(2);
    k[0] = {L"Мало", 1};
    k[1] = {L"Много", 2};
    c2.set_const(k);
    auto& c3 = dev.calcs()[3];
    c3.set_enabled(true);
    c3.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(2);
    task[1] = {{8, 30, 0}, 20};
    task.set_loop(true);
    c3.set_task(task);

    auto& e0 = dev.exts()[0];
    e0.set_enabled(true);
    e0.set_pos(L"Давление");
    e0.set_self_lim(true);
    e0.set_lim(limit_definition::L, limit(true, 10));
    auto& e1 = dev.exts()[1];
    e1.set_enabled(true);
    e1.set_type(extern_chan_type_definition::discrete);
    e1.set_out(true);
    e1.set_on_text(L"Вкл");

    auto& o0 = dev.outs()[0];
    o0.set_enabled(true);
    o0.set_posit(L"Сирена <b>&</b>");
    o0.set_confirm(true);
    out_formula f;
    f.set_type(formula_type_definition::b);
    // Formula operands take channel numbers from zero: 1 is the thermocouple input with its H
    // limit on, and 47 is the discrete external channel e1 (46 + 1).
    f.set_chan(0, 1, 1 << limit_definition::H, 0);
    f.set_chan(0, 15, out_formula::STATE_BIT, out_formula::STATE_BIT);
    f.set_chan(0, 47, out_formula::STATE_BIT, 0);
    o0.set_fml(f, 0);
    auto& o1 = dev.outs()[1];
    o1.set_enabled(true);
    o1.set_type(out_type_definition::discrete);
    o1.set_algo(true, 1);
    out_algo a;
    a.resize(20);
    // Algorithm arguments count channels from one, unlike the formula: 2 is the same thermocouple
    // input and 55 is output W01, o0.
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    a[0].args[1] = {55, 0, true};
    o1.set_alg(a, 1);
    o1.set_del_off(120.5f);
}

} // namespace kit
