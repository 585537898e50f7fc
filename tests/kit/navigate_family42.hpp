/*
 * Builds tables of rows for a device type: a row pairs a change that makes one setting invalid
 * with the text of the complaint and the page, item key and field it should lead to. Helpers such
 * as analog, calc, with_loop and on_stage1 first bring the device into a working state and apply
 * the row's own change last, so that change wins over the defaults. The changes are stored as
 * callables that capture keys by value and touch a device only when they are run. module_steps
 * picks the analog input from a default-built device, and shared_steps joins the groups of rows in
 * a fixed order. Item keys and indexes count from 0, while loop channels, outputs and the numbers
 * in messages count from 1.
 */
#pragma once
// The navigate walk's rows that the КОРДА-42 modules share: analog inputs with their scale, set
// points and coefficients, calculated channels of both kinds with their points, outputs with
// both conditions and the display board, loops inner, outer, pulse and special, trends, stages
// and the general settings. A module gives the keys that differ: the analog input the rows use
// and the first output's number.

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/controller.hpp"
#include "family42/cyclogram.hpp"
#include "family42/general.hpp"
#include "family42/input.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"
#include "kit/navigate_walk.hpp"

#include <functional>
#include <string>
#include <vector>

namespace navigate_family42 {

using namespace ::kit::family42;
using navigate_walk::any_item;

// The input of channel number key (index + 12 x module).
inline input& input_at(controller& d, int key)
{
    // Key 13 gives module 1, input 1, and key 11 is still module 0. The key must not be negative:
    // the -1 that thermo_key can return would convert to a huge unsigned index.
    return d.inps()[unsigned(key) / 12][unsigned(key) % 12];
}

// The key of the first analog input that is a thermocouple or may become one.
inline int thermo_key(const controller& d)
{
    // Modules are scanned in order and inputs within them, so the lowest fitting key is returned.
    // The pointer form of dynamic_cast yields null for an input of another kind, which is then
    // skipped, as are fake inputs. The third input of module 1 gives 2 + 12 = 14, the same
    // numbering input_at takes apart.
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i)
            if (const auto* a = dynamic_cast<const analog_input*>(&d.inps()[m][i]);
                a && !a->is_fake() && (a->is_uni() || a->type().value() == analog_input_definition::tp))
                return int(i + 12 * m);
    // No input fits. This value is not a key and cannot be passed to input_at.
    return -1;
}

// The analog input of key, a thermocouple where its kind may be chosen, switched on.
inline analog_input& analog(controller& d, int key)
{
    // The reference form of dynamic_cast throws std::bad_cast if the key belongs to an input that
    // is not analog, so a wrong key stops the row here.
    auto& in = dynamic_cast<analog_input&>(input_at(d, key));
    // Only an input whose kind can be chosen is switched over; one of a fixed kind keeps its type.
    if (in.is_uni() && in.type().value() != analog_input_definition::tp)
        in.set_type(analog_input_definition::tp);
    in.set_enabled(true);
    // The rows rely on this range: a set point of 500 or -5 falls outside it, while 60 and 50 lie
    // inside and can only clash with each other.
    in.set_sc(::kit::scale(0.f, 100.f));
    return in;
}

// Calculated channel i, switched on with the given type and a scale of 0 to 100, ready for a row
// to spoil one thing. The reference returned is into the device, so later setter calls need no
// writing back.
inline calc_input& calc(controller& d, unsigned i, calc_type_definition::value_type type)
{
    calc_input& c = d.calcs()[i];
    c.set_enabled(true);
    c.set_type(type);
    c.set_sc(::kit::scale(0.f, 100.f));
    // A formula channel gets a constant formula, so rows about the scale, unit or initial value do
    // not also run into a missing formula. The row that wants it missing clears it afterwards.
    if (type == calc_type_definition::fml)
        c.set_formula(L"1");
    return c;
}

// A piecewise-linear channel whose point p (from 1) gets f.
inline std::function<void(controller&)> task_point(unsigned p, std::function<void(calc_task::point&)> f)
{
    // Both p and f are captured by value because the callable runs long after task_point has
    // returned.
    return [p, f](controller& d) {
        calc_input& c = calc(d, 1, calc_type_definition::task);
        // The task is edited as a copy, and only the set_task call below brings the change into
        // the channel.
        calc_task t = c.task();
        // Three points make p from 1 to 3 valid. For p = 3 the change goes to t[2]; p = 0 would
        // wrap round to a huge index.
        t.resize(3);
        f(t[p - 1]);
        c.set_task(t);
    };
}

// Output 0 of the own module with a formula of input 4 alone in bracket 1 of condition 0.
inline output& output0(controller& d, out_type_definition::value_type type)
{
    // The type is set on the output itself, but the formula below is a copy that has to be stored
    // again with set_fml.
    output& o = d.outs()[0][0];
    o.set_type(type);
    out_formula f = o.fml(0);
    // The indexes count from 0, so [0][3] is bracket 1, input 4.
    f[0][3] = out_formula::SELF;
    // A discrete output gets bracket 2 filled as well, which lets its rows get past the on formula
    // to the off formula. For other types bracket 2 is left as it was, and the row about an unset
    // bracket 2 depends on that.
    if (type == out_type_definition::discrete)
        f[1][3] = out_formula::SELF;
    o.set_fml(f, 0);
    return o;
}

// Condition k of output 0 an algorithm whose result block reads input 4.
inline void algorithm0(controller& d, out_type_definition::value_type type, unsigned k)
{
    // The formula of condition 0 is put in first, so with k = 1 the on condition still has its
    // formula while the off condition becomes an algorithm.
    output& o = output0(d, type);
    out_algo a = o.alg(k);
    // The result is taken from the last block, whatever the size of the algorithm. The operand
    // counts inputs from 1, so 4 here is the same input as index 3 in the formula of output0.
    a[a.size() - 1].ops[0] = {4, 0, false};
    o.set_alg(a, k);
    // Storing the blocks is not enough: condition k counts as an algorithm through this flag,
    // which is set for that condition alone.
    o.set_algo(true, k);
}

// Loop 1 on the analog input of key, switched on with the given change.
template <class Device>
std::function<void(Device&)> with_loop(int key, std::function<void(regulator&)> f)
{
    return [key, f](Device& d) {
        // The input is made a working, enabled one before the loop refers to it, so the loop's
        // variable exists unless the row itself takes it away.
        analog(d, key);
        regulator& r = d.regs()[0];
        r.set_enabled(true);
        // Channels count from 1 and keys from 0, so key 0 becomes channel 1. Channel 0 stands for
        // no variable, which the row "no variable" uses.
        r.set_chan(unsigned(key) + 1);
        r.set_aout(1);
        // The change comes last so that it can undo any of the settings above, for example by
        // setting the output back to 0.
        f(r);
    };
}

// Loop 1 a pulse loop with a differential valve and all its channels set, then changed.
template <class Device>
std::function<void(Device&)> with_valve(int key, std::function<void(regulator&)> f)
{
    // The layers run in the order loop, valve, then f, so a row may override either base. The
    // caller's f is captured by value for the same reason as in task_point.
    return with_loop<Device>(key, [f](regulator& r) {
        r.set_pwm(true);
        r.set_valve(regulator_valve_definition::diff);
        // The two outputs and the stop channel get three different numbers, so the base has no
        // clash among them. Rows create one on purpose: an out2 of 31 equals out1, and an out2 of
        // 33 equals the stop channel.
        r.set_out1(31);
        r.set_out2(32);
        r.set_stop_chan(33);
        r.set_lim1(3);
        r.set_lim2(4);
        f(r);
    });
}

using navigate_walk::with_general;

// Analog inputs: scale, set points, coefficients, the grading and the unit; a set point's field
// is named by its set point.
template <class Device>
std::vector<navigate_walk::step<Device>> input_steps(int a)
{
    // Turns a change of an analog input into a change of a device: the input is prepared by analog
    // when the row runs, then handed to f.
    auto on = [a](std::function<void(analog_input&)> f) { return [a, f](Device& d) { f(analog(d, a)); }; };
    auto set_point = [](float value) { return ::kit::limit(true, value); };
    // A row lists its title, the change, the message text, the page, the item's key and the field.
    // The message text is often just the beginning or a part of a message, so it holds the value
    // where that matters, as in "Уставка H 500".
    return {
        {"scale upside down", on([](analog_input& in) { in.set_sc(::kit::scale(50.f, 10.f)); }),
         L"Нижний предел шкалы должен быть меньше верхнего", "inputs", a, L"low"},
        {"upper limit of six digits", on([](analog_input& in) { in.set_sc(::kit::scale(0.f, 123456.f)); }),
         L"Значение верхнего предела шкалы", "inputs", a, L"high"},
        {"below absolute zero", on([](analog_input& in) { in.set_sc(::kit::scale(-300.f, 100.f)); }),
         L"Значение нижнего предела шкалы должно быть больше -273,15", "inputs", a, L"low"},
        {"upper limit beyond the grading", on([](analog_input& in) { in.set_sc(::kit::scale(0.f, 5000.f)); }),
         L"Верхний предел шкалы", "inputs", a, L"high"},
        {"set point L outside the scale",
         on([set_point](analog_input& in) { in.set_lim(limit_definition::L, set_point(500.f)); }), L"Уставка L 500",
         "inputs", a, L"limit=L"},
        {"set point H outside the scale",
         on([set_point](analog_input& in) { in.set_lim(limit_definition::H, set_point(500.f)); }), L"Уставка H 500",
         "inputs", a, L"limit=H"},
        {"set point LL outside the scale",
         on([set_point](analog_input& in) { in.set_lim(limit_definition::LL, set_point(-5.f)); }), L"Уставка LL -5",
         "inputs", a, L"limit=LL"},
        {"set point HH below H", on([set_point](analog_input& in) {
             // H goes to 60 and HH to 50. Both lie within the scale of 0 to 100, so only their
             // order is wrong.
             in.set_lim(limit_definition::H, set_point(60.f));
             in.set_lim(limit_definition::HH, set_point(50.f));
         }),
         L"Уставка HH должна быть больше уставки H", "inputs", a, L"limit=HH"},
        {"coefficient m", on([](analog_input& in) { in.set_m(200); }), L"Поправочный коэффициент m", "inputs", a, L"m"},
        {"coefficient n", on([](analog_input& in) { in.set_n(-200); }), L"Поправочный коэффициент n", "inputs", a,
         L"n"},
        {"unit of measure", on([](analog_input& in) { in.set_eu(40); }), L"Недопустимая единица измерения", "inputs", a,
         L"eu"},
    };
}

// Calculated channels: a formula channel 0 and a piecewise-linear channel 1.
template <class Device>
std::vector<navigate_walk::step<Device>> calc_steps()
{
    // Formula rows all work on channel 0, which is why their key is 0; the piecewise-linear rows
    // use channel 1 and key 1.
    auto formula = [](std::function<void(calc_input&)> f) {
        return [f](Device& d) { f(calc(d, 0, calc_type_definition::fml)); };
    };
    // In the rows for points, the number after "task_points" is the point counted from 1, the same
    // number as in the message text.
    return {
        {"scale of a formula channel", formula([](calc_input& c) { c.set_sc(::kit::scale(10.f, 5.f)); }),
         L"Нижний предел шкалы должен быть меньше верхнего", "calcs", 0, L"low"},
        {"set point of a formula channel",
         formula([](calc_input& c) { c.set_lim(limit_definition::H, ::kit::limit(true, 500.f)); }), L"Уставка H 500",
         "calcs", 0, L"limit=H"},
        {"unit of a formula channel", formula([](calc_input& c) { c.set_eu(40); }), L"Недопустимая единица измерения",
         "calcs", 0, L"eu"},
        {"initial value", formula([](calc_input& c) { c.set_init_value(500.f); }), L"Начальное значение", "calcs", 0,
         L"init"},
        {"empty formula", formula([](calc_input& c) { c.set_formula(L""); }), L"Нет формулы", "calcs", 0, L"formula"},
        {"formula of a missing loop", formula([](calc_input& c) { c.set_formula(L"K4*2"); }), L"Формула: ", "calcs", 0,
         L"formula"},
        {"start and stop on one channel",
         [](Device& d) {
             // task_point only reaches the points of a task, so this row prepares the channel
             // itself to get at the start and stop channels.
             calc_input& c = calc(d, 1, calc_type_definition::task);
             calc_task t = c.task();
             t.set_start(5);
             t.set_stop(5);
             c.set_task(t);
         },
         L"В полях Старт и Стоп задан один и тот же канал", "calcs", 1, L"task_start"},
        {"value of a point", task_point(3, [](calc_task::point& p) { p.value = 500.f; }), L"Значение 3-й точки",
         "calcs", 1, L"td", "task_points", 3},
        {"time of a point", task_point(2, [](calc_task::point& p) { p.time.hour = 12; }), L"Время 2-й точки", "calcs",
         1, L"td", "task_points", 2, 1},
    };
}

// Output 0 of the own module, key first: the display board and both conditions as formulas and
// as algorithms.
template <class Device>
std::vector<navigate_walk::step<Device>> output_steps(int first)
{
    // Two rows make the same change with a signal output and expect different texts, because the
    // state has two complaints: bracket 2 is unset and bracket 1 has a channel that is refused.
    // Condition 0 leads to the field formula1 and condition 1 to formula2.
    return {
        {"external display number", [](Device& d) { d.outs()[0][0].set_butt(5); },
         L"Номер внешнего табло должен быть в диапазоне", "outputs", first, L"butt"},
        {"bracket of the on formula", [](Device& d) { output0(d, out_type_definition::signal); },
         L"Формула включения: Скобка 2 не задана", "outputs", first, L"formula1"},
        {"channel of the on formula", [](Device& d) { output0(d, out_type_definition::signal); }, L"Скобка 1: ",
         "outputs", first, L"formula1"},
        {"bracket of the off formula", [](Device& d) { output0(d, out_type_definition::discrete); },
         L"Формула отключения: Скобка 1 не задана", "outputs", first, L"formula2"},
        {"channel of the on algorithm", [](Device& d) { algorithm0(d, out_type_definition::signal, 0); }, L"Алгоблок",
         "outputs", first, L"formula1"},
        {"channel of the off algorithm", [](Device& d) { algorithm0(d, out_type_definition::discrete, 1); },
         L"Алгоблок", "outputs", first, L"formula2"},
        {"block beyond the algorithm",
         [](Device& d) {
             // The algorithm has to be in place first. It is then read back from the output, so
             // the operand of its last block is kept when the copy is stored again.
             algorithm0(d, out_type_definition::discrete, 0);
             output& o = d.outs()[0][0];
             out_algo a = o.alg(0);
             // Blocks are indexed from 0 and named from 1, so a[12] is the "Алг 13" of the
             // message. The algorithm must hold at least 13 blocks for this index.
             a[12].ops[1] = {1, 0, false};
             o.set_alg(a, 0);
         },
         L"Алгоблок Алг 13", "outputs", first, L"formula1"},
    };
}

// Loop 1 on the analog input a: its output, inner loop, set point, coefficients, the special
// algorithm, the pulse loop with its valve and the ratio; the outer loop of a cascade on loop
// pair.
template <class Device>
std::vector<navigate_walk::step<Device>> loop_steps(int a, unsigned pair)
{
    using schema = schema_type_definition;
    using task = regulator_task_definition;
    // These two shorten the rows by fixing the device type and the input; a row then gives just
    // its change to the loop.
    auto loop = [a](std::function<void(regulator&)> f) { return with_loop<Device>(a, f); };
    auto valve = [a](std::function<void(regulator&)> f) { return with_valve<Device>(a, f); };
    // Selectors that tell fields of one name apart. "Ti", for example, occurs in the inner loop,
    // the outer loop and the special algorithm, all under key 0.
    const std::string inner = "[name='int_loop']", outer = "[name='ext_loop']", special = "[name='SA']";
    // The members of a row are given by position, so a row that needs a selector must also spell
    // out the ones before it, while other rows stop at the field.
    std::vector<navigate_walk::step<Device>> rows = {
        {"no output", loop([](regulator& r) { r.set_aout(0); }), L"Выход не задан", "regs", 0, L"out"},
        {"no variable",
         loop([](regulator& r) { r.set_chan(0); }),
         L"Переменная  не задана",
         "regs",
         0,
         L"chan",
         {},
         0,
         2,
         inner},
        {"Umin", loop([](regulator& r) { r.set_Umin(-5.f); }), L"Umin  должно", "regs", 0, L"Umin", {}, 0, 2, inner},
        {"Umax", loop([](regulator& r) { r.set_Umax(120.f); }), L"Umax  должно", "regs", 0, L"Umax", {}, 0, 2, inner},
        {"Umin above Umax",
         loop([](regulator& r) { r.set_Umin(60.f), r.set_Umax(40.f); }),
         L"Umin должно быть не больше Umax",
         "regs",
         0,
         L"Umin",
         {},
         0,
         2,
         inner},
        {"filter time", loop([](regulator& r) { r.set_Tf(16); }), L"Tфильтрации", "regs", 0, L"Tf", {}, 0, 2, inner},
        {"set-point channel", loop([](regulator& r) { r.set_task(task::function), r.set_task_chan(200); }),
         L"Канал задания", "regs", 0, L"task_chan"},
        {"group 1 Ko",
         loop([](regulator& r) {
             // The four values are Ko, Kp, Ti and Td in that order, and group 0 is group 1 in the
             // message. Here only Ko is out of range.
             r.set_cgroup(0, {10000.f, 1.f, 1.f, 0.f});
         }),
         L"Группа коэффициентов 1: Ко",
         "regs",
         0,
         L"Ko",
         {},
         0,
         2,
         inner},
        {"group 2 Kp",
         loop([](regulator& r) {
             // Index 1 is group 2 in the message; the negative second value is Kp.
             r.set_cgroup(1, {1.f, -1.f, 1.f, 0.f});
         }),
         L"Группа коэффициентов 2: Кп",
         "regs",
         0,
         L"Kp",
         {},
         0,
         2,
         inner},
        {"group 1 Ti",
         loop([](regulator& r) {
             // A zero in third place is Ti. Td is zero in this row too, but the complaint expected
             // is about Ti.
             r.set_cgroup(0, {1.f, 1.f, 0.f, 0.f});
         }),
         L"Группа коэффициентов 1: Ти",
         "regs",
         0,
         L"Ti",
         {},
         0,
         2,
         inner},
        {"group 2 Td of a PID loop",
         loop([](regulator& r) {
             // The type is set along with the group because this row is about Td in a PID loop;
             // the other three coefficients stay at 1 so that Td alone is wrong.
             r.set_type(regulator_type_definition::pid);
             r.set_cgroup(1, {1.f, 1.f, 1.f, 10000.f});
         }),
         L"Группа коэффициентов 2: Тд",
         "regs",
         0,
         L"Td",
         {},
         0,
         2,
         inner},
        {"Km", loop([](regulator& r) { r.set_Km(100); }), L"Km", "regs", 0, L"Km"},
        {"Kn", loop([](regulator& r) { r.set_Kn(-100); }), L"Kn", "regs", 0, L"Kn"},
        {"special D1 above D2", loop([](regulator& r) {
             // The five values are D1, D2, Ko, Kp and Ti. D1 = 5 is above D2 = 4, and the rest are
             // acceptable values.
             r.set_alg(regulator_alg_definition::sa1);
             r.set_alg_coeff({5.f, 4.f, 1.f, 1.f, 10.f});
         }),
         L"Специальный алгоритм: D1 должен", "regs", 0, L"D1"},
        {"special D2", loop([](regulator& r) {
             // D1 = 5 stays below D2 = 10000, so the order of the two is right and the complaint
             // is about the size of D2.
             r.set_alg(regulator_alg_definition::sa2);
             r.set_alg_coeff({5.f, 10000.f, 1.f, 1.f, 10.f});
         }),
         L"Специальный алгоритм: D2", "regs", 0, L"D2"},
        {"special Kp",
         loop([](regulator& r) {
             // D1 = 1 and D2 = 2 are in order, which leaves Kp = 10000 as the value to complain
             // about.
             r.set_alg(regulator_alg_definition::sa1);
             r.set_alg_coeff({1.f, 2.f, 1.f, 10000.f, 10.f});
         }),
         L"Специальный алгоритм: Кп",
         "regs",
         0,
         L"Kp",
         {},
         0,
         2,
         special},
        {"special Ti",
         loop([](regulator& r) {
             // As in the row before, D1 and D2 are in order; the last value, Ti, is zero.
             r.set_alg(regulator_alg_definition::sa1);
             r.set_alg_coeff({1.f, 2.f, 1.f, 1.f, 0.f});
         }),
         L"Специальный алгоритм: Ти",
         "regs",
         0,
         L"Ti",
         {},
         0,
         2,
         special},
        {"special Ko",
         loop([](regulator& r) {
             // This row uses sa3 and leaves D1 and D2 at zero; the value under test is the third
             // one, Ko.
             r.set_alg(regulator_alg_definition::sa3);
             r.set_alg_coeff({0.f, 0.f, 0.f, 1.f, 10.f});
         }),
         L"Специальный алгоритм: Ко должен",
         "regs",
         0,
         L"Ko",
         {},
         0,
         2,
         special},
        {"pulse Fon", valve([](regulator& r) { r.set_Fon(0.f); }), L"Fвкл", "regs", 0, L"Fon"},
        {"pulse PVmin", valve([](regulator& r) { r.set_PVmin(50), r.set_PVmax(50); }),
         L"ПВmin должно быть меньше ПВmax", "regs", 0, L"PVmin"},
        {"pulse PVmax", valve([](regulator& r) { r.set_PVmax(120); }), L"ПВmax", "regs", 0, L"PVmax"},
        {"valve output +", valve([](regulator& r) { r.set_out1(0); }), L"Выход+ не задан", "regs", 0, L"out1"},
        {"valve output -", valve([](regulator& r) { r.set_out2(0); }), L"Выход- не задан", "regs", 0, L"out2"},
        {"one limit switch", valve([](regulator& r) { r.set_lim2(regulator::NO_CHAN); }),
         L"Должны быть заданы оба концевика", "regs", 0, L"lim1"},
        {"valve position of another kind", valve([a](regulator& r) { r.set_pos_chan(unsigned(a)); }),
         L"В поле Положение клапана канал должен иметь тип Токовый", "regs", 0, L"pos_chan"},
        {"no stop channel", valve([](regulator& r) { r.set_stop_chan(0); }), L"Не задан канал стопа", "regs", 0,
         L"stop_chan"},
        {"stop time", valve([](regulator& r) { r.set_stopt(30.f); }), L"Время стопа", "regs", 0, L"stopt"},
        {"valve travel time", valve([](regulator& r) { r.set_Tx(4); }), L"Время хода клапана", "regs", 0, L"Tx"},
        {"output of another loop",
         [a](Device& d) {
             // Loop 1 is set up with an empty change just to occupy output 1.
             with_loop<Device>(a, [](regulator&) {})(d);
             // Loop 2 is complete in itself, on the same variable as loop 1, so that the shared
             // output is what the row reports. The text and the key to expect depend on the
             // profile, read from a temporary device while the table is built.
             regulator& r = d.regs()[1];
             r.set_enabled(true);
             r.set_chan(unsigned(a) + 1);
             r.set_aout(1);
         },
         Device().profile().output_in_use_by_field ? L"Канал Выход" : L"В поле Выход", "regs",
         // A partner loop the list does not offer is shown in the panel without an entry.
         Device().profile().partners_listed ? 1 : any_item, L"out"},
        {"indirect set point of older firmware",
         [a](Device& d) {
             // The settings are changed in a copy and stored with set_mod before the loop is
             // configured. The first entry of the profile's version list is used, so that list
             // must not be empty.
             modif m = d.mod();
             m.set_ver(d.profile().versions[0].ver);
             d.set_mod(m);
             with_loop<Device>(a, [a](regulator& r) {
                 r.set_task(task::indirect);
                 r.set_task_chan(unsigned(a));
             })(d);
         },
         L"Для версии процессора младше", "regs", 0, L"task_chan"},
        {"direct recalculation channel",
         [a, pair](Device& d) {
             // with_loop only builds a callable; the (d) at the end runs it at once on this
             // device.
             with_loop<Device>(a, [a](regulator& r) {
                 r.set_task(task::indirect);
                 r.set_task_chan(unsigned(a));
             })(d);
             // The bad channel is written to loop pair, yet the field expected is on loop 1: the
             // direct recalculation channel shown there is the variable of the partner loop. This
             // is done after loop 1 has been set up.
             d.regs()[pair].set_chan(200);
         },
         L"Канал прямого пересчета", "regs", 0, L"ratio_dir_chan"},
        {"valve outputs the same", valve([](regulator& r) { r.set_out2(31); }),
         L"Каналы Выход+ и Выход- не должны совпадать", "regs", 0, L"out1"},
        {"valve output - and stop the same", valve([](regulator& r) { r.set_out2(33); }),
         L"Каналы Выход- и Стоп не должны совпадать", "regs", 0, L"out2"},
        {"no upper limit switch", valve([](regulator& r) { r.set_lim1(regulator::NO_CHAN); }),
         L"Верхний концевик не задан", "regs", 0, L"lim1"},
        {"second variable of a ratio", loop([](regulator& r) { r.set_schema(schema::ratio), r.set_ratio_chan(200); }),
         L"Канал переменной 2", "regs", 0, L"ratio_chan"},
        {"outer loop without a variable",
         [a, pair](Device& d) {
             // The scheme is chosen on loop 1, while the outer loop's values live in loop pair.
             // The panel still shows them under loop 1, so the key stays 0 and the outer selector
             // finds the field.
             with_loop<Device>(a, [](regulator& r) { r.set_schema(schema::cascad); })(d);
             d.regs()[pair].set_chan(0);
         },
         L"Переменная внешнего контура не задана",
         "regs",
         0,
         L"chan",
         {},
         0,
         2,
         outer},
        {"outer loop Umax",
         [a, pair](Device& d) {
             with_loop<Device>(a, [](regulator& r) { r.set_schema(schema::cascad); })(d);
             // The same 120 as in the inner row "Umax", but written to the partner, so the message
             // names the outer loop.
             d.regs()[pair].set_Umax(120.f);
         },
         L"Umax внешнего контура",
         "regs",
         0,
         L"Umax",
         {},
         0,
         2,
         outer},
        {"outer loop group 2 Ti",
         [a, pair](Device& d) {
             with_loop<Device>(a, [](regulator& r) { r.set_schema(schema::cascad); })(d);
             // Index 1 is group 2 of the outer loop, with Ti, the third value, at zero.
             d.regs()[pair].set_cgroup(1, {1.f, 1.f, 0.f, 0.f});
         },
         L"Группа коэффициентов 2: Ти",
         "regs",
         0,
         L"Ti",
         {},
         0,
         2,
         outer},
    };
    return rows;
}

// Trend 0 of the list: its channel, scale and unit; the list's memory leads to its first trend.
// The trend is on calculated channel Р1 (channel calc); output W01 is channel out.
template <class Device>
std::vector<navigate_walk::step<Device>> trend_steps(int calc = 24, int out = 30)
{
    // Gives trend 0 an enabled channel with a valid formula, then lets f spoil the trend. The
    // argument calc must be the channel number of calcs()[0], the one switched on here. With the
    // default 24, the row for a disabled channel uses 25, the next calculated channel, which this
    // setup leaves untouched.
    auto on = [calc](std::function<void(trend&)> f) {
        return [calc, f](Device& d) {
            trend& t = d.trends()[0];
            t.set_enabled(true);
            t.set_chan(unsigned(calc));
            d.calcs()[0].set_enabled(true);
            d.calcs()[0].set_formula(L"1");
            f(t);
        };
    };
    return {
        {"channel of a trend",
         [out](Device& d) {
             // The output gets a type and a formula before the trend points at it, so the
             // complaint is about the kind of channel and not about an unused output. The row
             // skips the usual setup because it needs no calculated channel.
             output0(d, out_type_definition::signal);
             trend& t = d.trends()[0];
             t.set_enabled(true);
             t.set_chan(unsigned(out));
         },
         L"Канал тренда должен быть", "trends", 0, L"chan"},
        {"disabled channel of a trend", on([calc](trend& t) { t.set_chan(unsigned(calc + 1)); }), L"Расчетный канал",
         "trends", 0, L"chan"},
        {"scale of a trend", on([](trend& t) { t.set_sc(::kit::scale(10.f, 5.f)); }),
         L"Нижний предел шкалы должен быть меньше верхнего", "trends", 0, L"low"},
        {"upper scale of a trend", on([](trend& t) { t.set_sc(::kit::scale(0.f, 123456.f)); }),
         L"Значение верхнего предела шкалы", "trends", 0, L"high"},
        {"trend memory", on([](trend& t) {
             // Period and length are set together, since the row is about the memory they take up.
             // It names no field, just trend 0.
             t.set_period(trend_period(0u));
             t.set_length(trend_length(9u));
         }),
         L"Память трендов превышена", "trends", 0, L""},
        {"unit of a trend", on([](trend& t) { t.set_eu(40); }), L"Недопустимая единица измерения", "trends", 0, L"eu"},
    };
}

// Stage 1 of a running cyclogram, timed in five steps with no next stage, then changed by f.
template <class Device>
std::function<void(Device&)> on_stage1(std::function<void(cyclogram::stage&)> f)
{
    return [f](Device& d) {
        d.cycle().set_enabled(true);
        // The cyclogram is indexed by stage number here: index 1 is the stage that messages call
        // "Стадия 1".
        cyclogram::stage& s = d.cycle()[1];
        s.set_enabled(true);
        // The stage is made finite with five steps, so a point at step 9 lies past its end. The
        // next stage is 0, meaning none, so a row has to name a stage itself to get a complaint
        // about one.
        s.set_infinite(false);
        s.set_step_count(5);
        s.set_next(0);
        f(s);
    };
}

// Stage 1 of a running cyclogram whose maps drive channels: the next stage, jumps and
// parameters; parameter 3 on map channel value point_chan (channel + 1) has a point past the stage.
template <class Device>
std::vector<navigate_walk::step<Device>> plain_stage_steps(unsigned point_chan)
{
    // A plain function pointer, so it can be called like a local helper and copied into the
    // lambdas of the rows.
    const auto on = &on_stage1<Device>;
    // Makes a change that fills one jump. The row counts from 0, so row 1 is "jump 2".
    auto jump = [](unsigned row, unsigned cause, unsigned stage) {
        return [row, cause, stage](cyclogram::stage& s) {
            // The jumps are edited as a copy and stored whole, which keeps the other jumps as they
            // were.
            cyclogram::stage::jumps_t j = s.jumps();
            j[row] = {cause, stage};
            s.set_jumps(j);
        };
    };
    // Stages 2 and 3 serve as targets because on_stage1 switches on stage 1 alone. After "jumps"
    // come the jump counted from 1 and the cell, 1 for the condition and 2 for the stage.
    return {
        {"next stage off", on([](cyclogram::stage& s) { s.set_next(2); }), L"Переход на следующую стадию", "cycle", 1,
         L"next"},
        {"condition of jump 2", on(jump(1, 201, 0)), L"Значение поля \"Условие\"", "cycle", 1, L"td", "jumps", 2, 1},
        // On the first output, a condition the record keeps.
        {"stage of jump 3", [on, jump](Device& d) { on(jump(2, unsigned(d.profile().channels.outputs) + 1, 3))(d); },
         L"Переход 3:", "cycle", 1, L"td", "jumps", 3, 2},
        {"channel of parameter 2", on([](cyclogram::stage& s) { s.maps()[1].set_chan(201); }), L" не существует",
         "cycle", 1, L"map_chan"},
        {"step of parameter 3", on([point_chan](cyclogram::stage& s) {
             // Taken by reference, so the point is changed in the stage itself and nothing has to
             // be stored again. Index 2 is parameter 3, and m[0] is point 1.
             auto& m = s.maps()[2];
             m.set_chan(point_chan);
             m[0].active = true;
             // The stage has five steps from on_stage1, so step 9 is beyond it. The point is
             // marked active as well, because this row is about a point in use.
             m[0].step = 9;
         }),
         L"Циклограмма: Стадия 1: Параметр 3: Точка 1", "cycle", 1, L"map_chan"},
        {"no steps", on([](cyclogram::stage& s) { s.set_step_count(0); }), L"Количество шагов", "cycle", 1,
         L"step_count"},
        {"steps of no length", on([](cyclogram::stage& s) { s.set_step_len(0); }), L"Длительность шага", "cycle", 1,
         L"step_len"},
    };
}

// The plain stage rows, then a pulse output and a loop's target among the parameters.
template <class Device>
std::vector<navigate_walk::step<Device>> stage_steps(int a)
{
    const auto on = &on_stage1<Device>;
    // The value is the channel plus one: 25 stands for channel 24, the first calculated channel
    // that trend_steps also uses by default.
    auto rows = plain_stage_steps<Device>(25);
    navigate_walk::append(rows, {
                                    {"pulse output as parameter 4",
                                     [on](Device& d) {
                                         // The output becomes a pulse one before the stage refers
                                         // to it. Output W01 is channel 30, so this second output
                                         // is channel 31, and as a map value it is 32.
                                         d.outs()[0][1].set_type(out_type_definition::pwm);
                                         on([](cyclogram::stage& s) { s.maps()[3].set_chan(32); })(d);
                                     },
                                     L"Параметр 4: ", "cycle", 1, L"map_chan"},
                                    {"loop target of parameter 5",
                                     [a, on](Device& d) {
                                         // Loop 1 is switched on first, so the target below
                                         // belongs to a working loop and its value is what gets
                                         // refused.
                                         with_loop<Device>(a, [](regulator&) {})(d);
                                         on([](cyclogram::stage& s) {
                                             auto& m = s.maps()[4];
                                             m.set_chan(50);
                                             m.set_mode(reg_mode_definition::hand);
                                             // The flag goes with the value: it marks the
                                             // parameter as having a target, and 150 is the target
                                             // the message complains about.
                                             m.set_has_target(true);
                                             m.set_target(150.f);
                                         })(d);
                                     },
                                     L"Стадия Стадия 1: параметр 5: значение регулятора", "cycle", 1, L"map_target"},
                                });
    return rows;
}

// The general settings; a loop's missing trend leads to the trend page.
template <class Device>
std::vector<navigate_walk::step<Device>> general_steps(int a)
{
    return {
        {"network number", with_general<Device>([](general& g) {
             // The network parameters are a copy inside the settings, so they are written back to
             // g after the address is changed.
             protocol::params p = g.net_params();
             p.set_addr(40);
             g.set_net_params(p);
         }),
         L"Значение сетевого номера", "general", any_item, L"net_number"},
        {"contrast", with_general<Device>([](general& g) { g.set_light_level(20); }),
         L"Значение контрастности индикатора", "general", any_item, L"light_level"},
        {"backlight delay", with_general<Device>([](general& g) { g.set_light_delay(2000); }),
         L"Время отключения подсветки индикатора", "general", any_item, L"light_delay"},
        {"trend of a loop",
         [a](Device& d) {
             // The loop is enabled but no trend is set up for its variable. Together with the
             // display mode chosen below, that is what the message about regulator 1 is about.
             with_loop<Device>(a, [](regulator&) {})(d);
             general g = d.gen();
             g.set_mode(display_mode_definition::dig1);
             d.set_gen(g);
         },
         L"Не задан тренд переменной регулятора 1", "trends", 0, L"chan"},
    };
}

// The rows every module of the family has, on the analog input a, output 0 of the own module
// (key first_out) and loop 1 with its partner pair.
template <class Device>
std::vector<navigate_walk::step<Device>> shared_steps(int a, int first_out, unsigned pair)
{
    std::vector<navigate_walk::step<Device>> rows;
    // Each part is taken by value on purpose: the elements of a braced list are const, so the rows
    // can be moved out only from a copy. The trend rows use their default channels 24 and 30, so a
    // module that shares these rows must number its first calculated channel and first output that
    // way.
    for (auto part : {input_steps<Device>(a), calc_steps<Device>(), output_steps<Device>(first_out),
                      loop_steps<Device>(a, pair), trend_steps<Device>(), general_steps<Device>(a)})
        for (auto& s : part)
            rows.push_back(std::move(s));
    return rows;
}

// The rows of a module: the shared ones on its first thermocouple input and, where the
// controller runs a cyclogram, its stages.
template <class Device>
std::vector<navigate_walk::step<Device>> module_steps(int first_out, unsigned pair)
{
    // Built only to look up the input and the profile; the rows themselves run on devices passed
    // to them later. Those devices need the same kind of input at key a.
    const Device proto;
    const int a = thermo_key(proto);
    auto rows = shared_steps<Device>(a, first_out, pair);
    // Stage rows come after the shared ones, and a device type without a cyclogram gets none of
    // them.
    if (proto.profile().has_cycle)
        for (auto& s : stage_steps<Device>(a))
            rows.push_back(std::move(s));
    return rows;
}

// The first two contacts of a contact board in input module 1, set by `board`, both counting
// motor hours: the second one's record (key 13).
template <class Device>
navigate_walk::step<Device> second_motor_counter(std::function<void(modif&)> board)
{
    return {"second motor-hours counter",
            [board](Device& d) {
                // The board has to be set before the inputs are touched: the casts below throw
                // std::bad_cast unless module 1 holds discrete inputs by then.
                modif m = d.mod();
                board(m);
                d.set_mod(m);
                // Both inputs count motor hours, so the first takes the counter and the second is
                // the duplicate. The second is input 1 of module 1, which gives key 1 + 12 = 13.
                for (unsigned i : {0u, 1u}) {
                    auto& in = dynamic_cast<discrete_input&>(d.inps()[1][i]);
                    in.set_enabled(true);
                    in.set_moto(true);
                }
            },
            L"Счетчик моточасов уже задан",
            "inputs",
            13,
            L"moto"};
}

} // namespace navigate_family42
