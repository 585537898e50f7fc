/*
 * Builds rows of wrong settings, each pairing a change to a device document with the message
 * expected and the tab, item key and field the message leads to, for some rows also a table, its
 * row and column. Small helpers switch a record on, give it usable settings and return a reference
 * into the document, so a row spoils just what it is about. The changes are lambdas run later on
 * the device passed to them, so they capture by value. Where a record needs a board, the
 * modification is set first and the record fetched after. family_steps joins the shared rows; the
 * other tables are separate functions for a caller to add.
 */
#pragma once
// The navigate walk's rows of the КОРДА-53 modules: inputs of each kind, calculated channels with
// their points, outputs with both triggers and the group number, discrete inputs with the
// moto-hours counter, regulators, stages with their jumps and the modification, which every module
// has; the settings, trends and groups, network, schemes and Modbus entries as the canonical module
// has them.

#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/modif.hpp"
#include "family53/output_modules.hpp"
#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/input_modules.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/msch_list.hpp"
#include "family53/net_params.hpp"
#include "family53/network.hpp"
#include "family53/pulse_input.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "kit/navigate_walk.hpp"

#include <vector>

namespace navigate_compact53 {

using namespace ::kit::family53;

// Switches output i of a module on and gives it the type, then returns the document's own output,
// not a copy. Callers rely on that: a setter called on the result changes the document with no
// step to store it back.
template <class Device>
output& out(Device& d, unsigned module, unsigned i, out_type_definition::value_type type)
{
    output& o = d.outs()[module][i];
    o.set_enabled(true);
    o.set_type(type);
    return o;
}

// An output whose trigger in slot is an empty algorithm.
template <class Device>
void empty_algo(Device& d, out_type_definition::value_type type, unsigned slot)
{
    // An out_algo as constructed has no result block, which is just what the rows need. Slot 0 is
    // the on side and slot 1 the off side; the output is always the first of module 0, so the key
    // in output_steps fits.
    output& o = out(d, 0, 0, type);
    o.set_algo(true, slot);
    o.set_alg(out_algo(), slot);
}

// An algorithm without a result block leads to no_result, its slot's formula on the compact layout.
template <class Device>
std::vector<navigate_walk::step<Device>> output_steps(const wchar_t* no_result_on = L"formula1",
                                                      const wchar_t* no_result_off = L"formula2")
{
    // Output rows are keyed by channel number, not by the index within the module. All of them
    // work on output 0 of module 0, so a single key serves the whole table.
    const int first = channel::as_out(0, 0).number();
    return {
        {"group number of a forced indication",
         [](Device& d) {
             output& o = out(d, 0, 0, out_type_definition::signal);
             o.set_alarm_type(display_type_definition::trends);
             // Past every count of groups, within what the record holds.
             o.set_alarm_num(31);
         },
         L"Недопустимый номер группы индикации", "outputs", first, L"alarm_num"},
        {"empty bracket of the on formula", [](Device& d) { out(d, 0, 0, out_type_definition::signal); },
         L"Формула включения: Скобка 1 не задана", "outputs", first, L"formula1"},
        {"empty bracket of the off formula", [](Device& d) { out(d, 0, 0, out_type_definition::discrete); },
         L"Формула отключения: Скобка 1 не задана", "outputs", first, L"formula2"},
        {"on algorithm without a result block", [](Device& d) { empty_algo(d, out_type_definition::signal, 0); },
         L"В формуле срабатывания не задан алгоблок РЕЗ", "outputs", first, no_result_on},
        {"off algorithm without a result block",
         [](Device& d) {
             // The off side, slot 1, gets the empty algorithm, while the on side, slot 0, gets a
             // plain formula with two entries filled. The on side is thus not left empty, and the
             // missing result block is that of the off algorithm.
             empty_algo(d, out_type_definition::discrete, 1);
             out_formula on;
             on[0][1] = 1;
             on[1][1] = 1;
             d.outs()[0][0].set_fml(on, 0);
         },
         L"В формуле отключения не задан алгоблок РЕЗ", "outputs", first, no_result_off},
        {"channel of an on algorithm",
         [](Device& d) {
             output& o = out(d, 0, 0, out_type_definition::signal);
             // alg(0) is taken into a local variable, so the change to block 0 reaches the output
             // only through set_alg below. The slot is turned to an algorithm first, in the same
             // order as in empty_algo.
             out_algo a = o.alg(0);
             a[0].type = ::kit::algo_type_definition::or_op;
             a[0].args[0] = {1, 0x08, false};
             o.set_algo(true, 0);
             o.set_alg(a, 0);
         },
         L"Алгоблок", "outputs", first, L"formula1"},
    };
}

// Two discrete inputs of a contact board in slot 2 count the moto hours: the second is reported.
template <class Device>
navigate_walk::step<Device> moto_step()
{
    // The key is that of input 1 in slot 2, although inputs 0 and 1 both get the counter: the
    // message is expected on the later channel, the one that repeats a counter already given.
    return {"second moto-hours counter",
            [](Device& d) {
                // The contact board must be in the modification before the inputs are fetched. The
                // casts below are to references, so an input of any other kind would throw
                // std::bad_cast instead of giving the row its document.
                modif m = d.mod();
                m.set_int_inps(2, input_module_definition::dd16);
                d.set_mod(m);
                for (unsigned i : {0u, 1u}) {
                    auto& in = dynamic_cast<discrete_input&>(d.inps()[2][i]);
                    in.set_enabled(true);
                    in.set_moto(true);
                }
            },
            L"Счетчик моточасов уже задан для канала",
            "inputs",
            channel::as_inp(2, 1).number(),
            L"moto"};
}

using navigate_walk::any_item;

// A board in each slot the input rows use: slot 0 as made, pulses in slot 1, contacts in slot 2.
template <class Device>
void input_boards(Device& d)
{
    // Both boards go into one copy of the modification, which is set once. Slot 0 is not touched,
    // so analog() finds there whatever the device was made with.
    modif m = d.mod();
    m.set_int_inps(1, input_module_definition::pulse8);
    m.set_int_inps(2, input_module_definition::dd16);
    d.set_mod(m);
}

// Switches on input 0 of slot 0 and returns it for further changes. It fits no board: the device
// as made must have an analog input there, or the reference cast throws std::bad_cast. Rows about
// regulators, trends and formulas also call it, just to have channel I1.1 switched on.
template <class Device>
analog_input& analog(Device& d)
{
    auto& a = dynamic_cast<analog_input&>(d.inps()[0][0]);
    a.set_enabled(true);
    return a;
}

// Fits the boards, then switches on input 0 of slot 1 and returns it. The order matters, as the
// cast to pulse_input needs the pulse board already in place. Each call sets the modification
// again, so a row should call it once and keep the reference, as the set point row does.
template <class Device>
pulse_input& pulse(Device& d)
{
    input_boards(d);
    auto& p = dynamic_cast<pulse_input&>(d.inps()[1][0]);
    p.set_enabled(true);
    return p;
}

// Inputs of each kind: the scale and set points, the analog and pulse fields, the forced indication.
template <class Device>
std::vector<navigate_walk::step<Device>> input_steps()
{
    using lim = limit_definition;
    // The keys match the helpers: a is the input analog() returns, p the one pulse() returns. If a
    // helper moves to another slot or input, its key here must move too, or the rows would look at
    // an item that was not changed.
    const int a = channel::as_inp(0, 0).number();
    const int p = channel::as_inp(1, 0).number();
    return {
        {"scale of an analog input", [](Device& d) { analog(d).set_sc(::kit::scale(5.f, 1.f)); },
         L"Нижний предел шкалы должен быть меньше", "inputs", a, L"low"},
        {"set point outside the scale",
         [](Device& d) {
             // The scale is set first so that the set point is wrong by known numbers: H at 500
             // against a scale of 0 to 100. The expected text quotes both the letter and the
             // value, so changing 500 means changing the text as well.
             auto& in = analog(d);
             in.set_sc(::kit::scale(0.f, 100.f));
             in.set_lim(lim::H, ::kit::limit(true, 500.f));
         },
         L"Уставка H 500 должна быть в пределах шкалы", "inputs", a, L"lim"},
        {"coefficient m", [](Device& d) { analog(d).set_m(120); }, L"Поправочный коэффициент m", "inputs", a, L"m"},
        {"coefficient n", [](Device& d) { analog(d).set_n(-120); }, L"Поправочный коэффициент n", "inputs", a, L"n"},
        {"filter time of an analog input", [](Device& d) { analog(d).set_filter(30); }, L"Время фильтрации", "inputs",
         a, L"filter_time"},
        {"hysteresis",
         [](Device& d) {
             auto& in = analog(d);
             in.set_hyster(true);
             in.set_hyster_value(6.f);
         },
         L"Значение гистерезиса", "inputs", a, L"hyster_value"},
        {"group number of an input's forced indication",
         [](Device& d) {
             auto& in = analog(d);
             in.set_alarm(false);
             in.set_alarm_type(display_type_definition::trends);
             in.set_alarm_num(31);
         },
         L"Недопустимый номер группы индикации", "inputs", a, L"alarm_num"},
        {"frequency of a pulse input", [](Device& d) { pulse(d).set_freq(0.f); }, L"Значение частоты", "inputs", p,
         L"freq"},
        {"set point of a pulse counter",
         [](Device& d) {
             // Counting is switched on before the set point is put to 0, so the zero belongs to a
             // counter in use, which is the case the row names.
             auto& in = pulse(d);
             in.set_total(true);
             in.set_lim(0);
         },
         L"Значение уставки", "inputs", p, L"lim"},
        {"filter time of a pulse input", [](Device& d) { pulse(d).set_filter(40); }, L"Время фильтрации", "inputs", p,
         L"filter_time"},
        {"reset channel of a pulse input", [](Device& d) { pulse(d).set_clear_chan(1); }, L"Принудительный сброс",
         "inputs", p, L"clear_chan"},
    };
}

// An input's forced indication on mimic schemes with a firmware `old` that has them not.
template <class Device>
navigate_walk::step<Device> msch_display_step(firmware_version old)
{
    return {"forced indication on mimic schemes before their firmware",
            [old](Device& d) {
                // Only major and minor are replaced in a copy of the version; its other parts stay
                // as the device has them. The version is set before the input is given the mimic
                // scheme display, so the input is changed on a device that already has the old
                // firmware.
                modif m = d.mod();
                auto v = m.ver();
                v.major = old.major;
                v.minor = old.minor;
                m.set_ver(v);
                d.set_mod(m);
                auto& in = analog(d);
                in.set_alarm(false);
                in.set_alarm_type(display_type_definition::mnemos);
            },
            L"Принудительная индикация на Мнемосхемы не поддерживается",
            "inputs",
            channel::as_inp(0, 0).number(),
            L"alarm_type"};
}

// Switches calculated channel i on with the kind given and a scale of 0 to 100. That known scale
// is what makes other values wrong: an initial value or a point of 500 lies outside it. It writes
// no formula, points or table, so a bare call with the formula kind is itself the row for a
// missing formula.
template <class Device>
calc_input& calc(Device& d, unsigned i, calc_type_definition::value_type type)
{
    calc_input& c = d.calcs()[i];
    c.set_enabled(true);
    c.set_type(type);
    c.set_sc(::kit::scale(0.f, 100.f));
    return c;
}

// Calculated channels of each kind with their points.
template <class Device>
std::vector<navigate_walk::step<Device>> calc_steps()
{
    using K = calc_type_definition;
    // Calculated channels are keyed by their index from 0, unlike inputs and outputs, which use
    // the channel number. Points are named by row from 1, as in the messages: t[1] is the 2nd
    // point and row 2. The last number, where given, picks a column: the time rows give 1, the
    // value rows of a time function give none.
    return {
        {"initial value", [](Device& d) { calc(d, 0, K::fml).set_init_value(500.f); }, L"Начальное значение", "calcs",
         0, L"init"},
        {"formula not set", [](Device& d) { calc(d, 0, K::fml); }, L"Нет формулы", "calcs", 0, L"formula"},
        {"value of a time-function point",
         [](Device& d) {
             // The second of two points gets 500 while calc() sets the scale to 0 to 100, so index
             // 1 is reported as point 2. The points are built apart and set whole, after calc()
             // has given the channel its kind.
             calc_task t;
             t.resize(2);
             t[1].value = 500.f;
             calc(d, 1, K::task).set_task(t);
         },
         L"Значение 2-й точки", "calcs", 1, L"td", "task_points", 2},
        {"time of a time-function point",
         [](Device& d) {
             calc_task t;
             t.resize(2);
             t[0].hours = 12;
             calc(d, 1, K::task).set_task(t);
         },
         L"Время 1-й точки", "calcs", 1, L"td", "task_points", 1, 1},
        {"start and stop on one channel",
         [](Device& d) {
             // Start and stop are both given channel value 5, so the two fields clash whichever
             // channel that is. One point is kept so that the list is not empty, which is the case
             // of the next row.
             calc_task t;
             t.resize(1);
             t.set_start(5);
             t.set_stop(5);
             calc(d, 1, K::task).set_task(t);
         },
         L"В полях Старт и Стоп", "calcs", 1, L"task_start"},
        {"time function without points",
         [](Device& d) {
             // The list is emptied outright, yet the row still expects row 1 of the points table
             // to be selected: an empty list has no point of its own to lead to.
             calc_task t;
             t.resize(0);
             calc(d, 1, K::task).set_task(t);
         },
         L"Кусочно-линейная функция", "calcs", 1, L"td", "task_points", 1},
        {"table without points",
         [](Device& d) {
             // One entry is left in the table, and the message about the table's size is expected
             // to lead to its first row, column 1.
             calc_table t;
             t.resize(1);
             calc(d, 2, K::tbl).set_table(t);
         },
         L"Таблица должна иметь", "calcs", 2, L"td", "table_points", 1, 1},
        {"domain of a table",
         [](Device& d) {
             // The limits are reversed, 5 as the lower and 1 as the upper, replacing the 0 to 100
             // that calc() has just set. For a table the scale is reported as the domain, so the
             // field is xmin. The table gets four points so that its size is not what is wrong.
             calc_table t;
             t.resize(4);
             calc(d, 2, K::tbl).set_sc(::kit::scale(5.f, 1.f));
             d.calcs()[2].set_table(t);
         },
         L"Нижний предел области определения", "calcs", 2, L"xmin"},
        {"value of a table point",
         [](Device& d) {
             // Index 2 holds the value out of range and is reported as the 3rd point, so the row
             // expects table row 3. The other three points keep the values resize gives them.
             calc_table t;
             t.resize(4);
             t[2] = 1234567.f;
             calc(d, 2, K::tbl).set_table(t);
         },
         L"Значение 3-й точки", "calcs", 2, L"td", "table_points", 3, 1},
    };
}

// A channel that exists, switched off: the last calculated channel.
template <class Device>
unsigned off_channel(Device& d)
{
    // Switches the channel off and returns its number, so even a call whose result is dropped
    // matters. Fields that keep 0 for no channel take the result plus 1; trends and timers take it
    // as it is. Mixing the two would point the field at a neighbouring channel, or at none.
    const unsigned last = calc_inputs::count() - 1;
    d.calcs()[last].set_enabled(false);
    return unsigned(channel::as_calc(last).number());
}

// Switches loop i on with input I1.1 as its variable and no output. Channel fields of a loop hold
// the number plus 1, with 0 for not set, so set_aout(0) alone makes the row for a missing output.
// The input itself is not switched on here; rows that need its scale call analog() as well.
template <class Device>
regulator& reg(Device& d, unsigned i)
{
    regulator& r = d.regs()[i];
    r.set_enabled(true);
    r.set_chan(unsigned(channel::as_inp(0, 0).number()) + 1);
    r.set_aout(0);
    return r;
}

// Regulators: the output, the variable, the limits and coefficients, the external loop of a cascade.
template <class Device>
std::vector<navigate_walk::step<Device>> regulator_steps()
{
    return {
        {"output not set", [](Device& d) { reg(d, 0); }, L"Выход не задан", "regs", 0, L"out"},
        {"variable not set", [](Device& d) { reg(d, 0).set_chan(0); }, L"Переменная", "regs", 0, L"chan"},
        {"Umin over Umax",
         [](Device& d) {
             // Both limits are set, 80 and 20, so the row does not depend on what a new loop
             // holds: 80 as the lower limit is over 20 as the upper. The message is expected on
             // Umin.
             auto& r = reg(d, 0);
             r.set_Umin(80.f);
             r.set_Umax(20.f);
         },
         L"Umin должно быть не больше Umax", "regs", 0, L"Umin"},
        {"filter time of a loop", [](Device& d) { reg(d, 0).set_Tf(40); }, L"T\u0444ильтрации", "regs", 0, L"Tf"},
        {"Km",
         [](Device& d) {
             // Km belongs to the settings of the current output kind, so the loop is taken off PWM
             // before the coefficient is spoiled. The row for Kn does the same.
             auto& r = reg(d, 0);
             r.set_pwm(false);
             r.set_Km(200);
         },
         L"Km", "regs", 0, L"Km"},
        {"Kn",
         [](Device& d) {
             auto& r = reg(d, 0);
             r.set_pwm(false);
             r.set_Kn(200);
         },
         L"Kn", "regs", 0, L"Kn"},
        {"task restriction below the scale",
         [](Device& d) {
             // The input is the loop's variable, so its scale of 0 to 100 bounds the task. The
             // minimum of -50 is below it while the maximum of 50 is inside, so only min_task is
             // out. The next row mirrors this with 10 and 500, where only the maximum is out.
             auto& in = analog(d);
             in.set_sc(::kit::scale(0.f, 100.f));
             auto& r = reg(d, 0);
             r.set_restrict_task(true);
             r.set_min_task(-50.f);
             r.set_max_task(50.f);
         },
         L"Минимальное значение ограничения задания", "regs", 0, L"min_task"},
        {"task restriction above the scale",
         [](Device& d) {
             auto& in = analog(d);
             in.set_sc(::kit::scale(0.f, 100.f));
             auto& r = reg(d, 0);
             r.set_restrict_task(true);
             r.set_min_task(10.f);
             r.set_max_task(500.f);
         },
         L"Максимальное значение ограничения задания", "regs", 0, L"max_task"},
        {"analog output of a loop taken by another",
         [](Device& d) {
             // The current board goes into output slot 3 first, then its first analog output is
             // switched on, and only then does loop 3 take it. The loop stores the output's
             // channel number plus 1, and the message is expected on that loop, index 2.
             modif m = d.mod();
             m.set_int_outs(3, output_module_definition::current8);
             d.set_mod(m);
             d.outs().aout(0)[0].set_enabled(true);
             reg(d, 2).set_aout(unsigned(channel::as_aout(0, 0).number()) + 1);
         },
         L"Канал уже используется в регуляторе", "regs", 2, L"out"},
        {"variable of the external loop of a cascade",
         [](Device& d) {
             // Loop 1 is made a cascade and has its own variable from reg(). The one cleared is
             // that of the next loop, index 1, which serves as the external loop. The message is
             // nevertheless expected on loop index 0, the one with the cascade setting.
             reg(d, 0).set_casc(true);
             d.regs()[1].set_chan(0);
         },
         L"Переменная внешнего контура не задана", "regs", 0, L"chan"},
    };
}

// Stages with their jumps and parameters, on stage 1 (the waiting stage 0 has no length).
template <class Device>
std::vector<navigate_walk::step<Device>> stage_steps()
{
    // Makes a valid stage 1 for each row to spoil in one place: finite, with a length, and leading
    // to stage 0, which is switched on for that reason. Stage 2 is left as made, so rows use it as
    // the stage that is off. The return type must stay spelled out: without it the lambda would
    // return a copy, and the changes would be lost.
    auto stage1 = [](Device& d) -> cyclogram::stage& {
        d.cycle().set_enabled(true);
        cyclogram::stage& s = d.cycle()[1];
        s.set_enabled(true);
        s.set_infinite(false);
        s.set_length(timestamp::time{0, 1, 0});
        s.set_next(0);
        d.cycle()[0].set_enabled(true);
        return s;
    };
    return {
        {"stage length",
         [stage1](Device& d) {
             stage1(d).set_length(timestamp::time{0, 0, 0});
         },
         L"Длительность стадии", "cycle", 1, L"length"},
        {"next stage switched off", [stage1](Device& d) { stage1(d).set_next(2); }, L"Переход на следующую стадию",
         "cycle", 1, L"next"},
        {"channel of a jump",
         [stage1](Device& d) {
             // The jumps are copied, changed and set back whole. Index 1 is the second jump, so
             // the row expects table row 2, and column 1 because the channel is wrong; its stage,
             // 0, is switched on by stage1.
             auto& s = stage1(d);
             auto j = s.jumps();
             j[1] = {off_channel(d) + 1, 0};
             s.set_jumps(j);
         },
         L"Переход 2: канал", "cycle", 1, L"td", "jumps", 2, 1},
        {"stage of a jump",
         [stage1](Device& d) {
             // Here the channel is good and the stage is wrong: index 2 gives table row 3, and
             // stage 2, which is off, gives column 2. The output used as the channel is switched
             // on below; without that the jump would have a fault in its channel too.
             auto& s = stage1(d);
             auto j = s.jumps();
             j[2] = {unsigned(channel::as_out(0, 0).number()) + 1, 2};
             s.set_jumps(j);
             out(d, 0, 0, out_type_definition::signal);
         },
         L"Переход 3: Стадия", "cycle", 1, L"td", "jumps", 3, 2},
        {"channel of a parameter", [stage1](Device& d) { stage1(d).maps()[3].set_chan(off_channel(d) + 1); },
         L"Расчетный канал", "cycle", 1, L"map_chan"},
    };
}

// The network settings copied, changed by f and set back.
template <class Device, class F>
void edit_net(Device& d, F f)
{
    // f must take the settings by reference. One that took them by value would change its own
    // copy, and set_net would store the settings unchanged.
    network_settings n = d.net();
    f(n);
    d.set_net(n);
}

// Trend 1 on input 01.01.
template <class Device>
trend& input_trend(Device& d)
{
    // Switching the input on first gives the trend a working channel, so rows can spoil just the
    // unit or the scale. The trend stores the channel number itself, without the 1 that loops and
    // jumps add.
    analog(d);
    trend& t = d.trends()[0];
    t.set_enabled(true);
    t.set_chan(unsigned(channel::as_inp(0, 0).number()));
    return t;
}

// The general settings: the indicator, and the channels that double the acknowledge key and the
// buzzer (a firmware from the newest gate).
template <class Device>
std::vector<navigate_walk::step<Device>> general_steps()
{
    return {
        {"display brightness", navigate_walk::with_general<Device>([](general& g) { g.set_light_level(20); }),
         L"Значение яркости индикатора", "general", any_item, L"light_level"},
        {"backlight time", navigate_walk::with_general<Device>([](general& g) { g.set_light_delay(2000); }),
         L"Время отключения подсветки", "general", any_item, L"light_delay"},
        {"acknowledge channel that disconnects itself",
         [](Device& d) {
             // The contact board is needed before the cast to a discrete input. with_general
             // yields a callable, which is applied to d at once, so the input and the general
             // settings are changed in the same document.
             input_boards(d);
             auto& in = dynamic_cast<discrete_input&>(d.inps()[2][0]);
             in.set_enabled(true);
             in.set_self(true);
             navigate_walk::with_general<Device>(
                 [](general& g) { g.set_ack_chan(unsigned(channel::as_inp(2, 0).number()) + 1); })(d);
         },
         L"Для канала", "general", any_item, L"ack_chan"},
        {"inverted buzzer channel",
         [](Device& d) {
             // The output is switched on as well as inverted, so the inversion is what is wrong
             // with it as the buzzer channel. The general settings hold the channel plus 1.
             out(d, 0, 0, out_type_definition::signal).set_invers(true);
             navigate_walk::with_general<Device>(
                 [](general& g) { g.set_sound_chan(unsigned(channel::as_out(0, 0).number()) + 1); })(d);
         },
         L"Для канала", "general", any_item, L"sound_chan"},
    };
}

// Trends: the unit, the channel and the scale.
template <class Device>
std::vector<navigate_walk::step<Device>> trend_steps()
{
    return {
        {"unit of a trend", [](Device& d) { input_trend(d).set_eu(general::EU_COUNT); }, L"Единица измерения", "trends",
         0, L"eu"},
        {"channel of a trend",
         [](Device& d) {
             // Trend index 1 is used, so the key is 1. off_channel both switches the channel off
             // and gives its number, stored here without adding 1.
             trend& t = d.trends()[1];
             t.set_enabled(true);
             t.set_chan(off_channel(d));
         },
         L"Расчетный канал", "trends", 1, L"chan"},
        {"scale of a trend", [](Device& d) { input_trend(d).set_sc(::kit::scale(5.f, 1.f)); },
         L"Нижний предел шкалы должен быть меньше", "trends", 0, L"low"},
    };
}

// Interface groups: a title, a trend of a trend group, a place of a bar group (the record's text as
// the module gives it for a calculated channel), empty groups of each kind.
template <class Device>
std::vector<navigate_walk::step<Device>> iface_steps(const wchar_t* bar_place = L"Расчетный канал")
{
    return {
        {"title of a trend group",
         [](Device& d) {
             // Two groups are made and the second loses its title, which is why the message says
             // 02 for index 1. The group is not picked by a key: rows on this tab accept any item.
             d.ifaces().trend_screens.resize(2);
             d.ifaces().trend_screens[1].set_pos(L"");
         },
         L"Не задано наименование для Группы трендов 02", "iface", any_item, L"pos"},
        {"trend of a trend group",
         [](Device& d) {
             // The group gets a title so that the missing title of the row above is not found here
             // as well. Entry 2 then holds 70, and the message quotes this number unchanged.
             d.ifaces().trend_screens.resize(1);
             d.ifaces().trend_screens[0].set_pos(L"Котел");
             d.ifaces().trend_screens[0][2] = 70;
         },
         L"Тренд №70 не существует", "iface", any_item, L"td"},
        {"place of a bar group",
         [](Device& d) {
             // Places of a bar group hold the channel plus 1. Index 1 is the second place, hence
             // table row 2, column 1. The text differs between modules, so it comes in as
             // bar_place.
             d.ifaces().bar_screens.resize(1);
             d.ifaces().bar_screens[0].set_pos(L"Котел");
             d.ifaces().bar_screens[0][1] = off_channel(d) + 1;
         },
         bar_place, "iface", any_item, L"td", "data", 2, 1},
        {"empty group of trends",
         [](Device& d) {
             // The title is set and the entries are left as resize made them, so the group is
             // empty but named. The rows for bars and alarms do the same with their own lists.
             d.ifaces().trend_screens.resize(1);
             d.ifaces().trend_screens[0].set_pos(L"Котел");
         },
         L"Не задано ни одного тренда", "iface", any_item, L"td", "data", 1},
        {"empty group of bars",
         [](Device& d) {
             d.ifaces().bar_screens.resize(1);
             d.ifaces().bar_screens[0].set_pos(L"Котел");
         },
         L"Не задано ни одного канала", "iface", any_item, L"td", "data", 1, 1},
        {"empty group of alarms",
         [](Device& d) {
             d.ifaces().analog_screens.resize(1);
             d.ifaces().analog_screens[0].set_pos(L"Котел");
         },
         L"Не задано ни одного элемента", "iface", any_item, L"td"},
    };
}

// The large layout's settings: the general settings, network parameters, timers, trends, external
// channels and interface groups.
template <class Device>
std::vector<navigate_walk::step<Device>> settings_steps()
{
    std::vector<navigate_walk::step<Device>> rows = general_steps<Device>();
    std::vector<navigate_walk::step<Device>> more = {
        {"channel of a network parameter", [](Device& d) { d.nets()[2].set_chan(off_channel(d) + 1); },
         L"Расчетный канал", "net", any_item, L"td"},
        {"channel of a timer",
         [](Device& d) {
             timer& t = d.timers()[1];
             t.set_enabled(true);
             t.set_chnum(off_channel(d));
         },
         L"Расчетный канал", "timers", 1, L"chnum"},
        {"device of an external channel", [](Device& d) { d.exts()[3].set_devnum(12); },
         L"Номер внешнего устройства 12 недопустим", "exts", 3, L"devnum"},
        {"scale of an external channel",
         [](Device& d) {
             // Device 1 is set first so that the number is not what is wrong, as 12 is in the row
             // above. The scale is then reversed, 5 over 1, and the message is expected on Umin.
             d.exts()[3].set_devnum(1);
             d.exts()[3].set_sc(::kit::scale(5.f, 1.f));
         },
         L"Нижний предел шкалы должен быть меньше", "exts", 3, L"Umin"},
    };
    navigate_walk::append(rows, std::move(more));
    navigate_walk::append(rows, trend_steps<Device>());
    navigate_walk::append(rows, iface_steps<Device>());
    return rows;
}

// A mimic scheme without a title selects the scheme; a regulator element on a loop switched off
// selects the element.
template <class Device>
std::vector<navigate_walk::step<Device>> scheme_steps()
{
    // The keys here are neither indexes nor channel numbers: 1000 stands for the first scheme
    // itself and 1001 for the first element on it.
    return {
        {"title of a scheme", [](Device& d) { d.mschs().resize(1); }, L"Не задано наименование для Мнемосхемы 01",
         "msch", 1000, L""},
        {"element on a loop switched off",
         [](Device& d) {
             d.mschs().resize(1);
             // The title is given so that only the element is at fault. Its channel 0 is the
             // loop's index from 0, reported as loop 1, and nothing here switches that loop on.
             // The element is filled in before push_back, since the scheme receives a copy.
             msch& m = d.mschs()[0];
             m.set_pos(L"Котел");
             msch::element e;
             e.set_type(msch_element_definition::control);
             e.set_chan(0);
             m.push_back(e);
         },
         L"Регулятор 1", "msch", 1001, L""},
    };
}

// A modification of more than 16 passive current channels selects the modification page.
template <class Device>
navigate_walk::step<Device> modif_step()
{
    return {"passive current channels",
            [](Device& d) {
                modif m = d.mod();
                // Three boards are needed: if each has eight channels, as its name says, they make
                // 24, while two would make 16 and not exceed the limit in the message.
                for (unsigned i = 0; i < 3; ++i)
                    m.set_int_inps(i, input_module_definition::univ8);
                d.set_mod(m);
            },
            L"Если число пассивных токовых каналов превышает 16",
            "params",
            any_item,
            L""};
}

// The network settings: the number, the controller's address, its MAC address, and the mask,
// gateway and time server of a firmware from the newest gate; the time synchronisation where the
// layout has it.
template <class Device>
std::vector<navigate_walk::step<Device>> network_steps(bool sync)
{
    std::vector<navigate_walk::step<Device>> rows = {
        {"network number",
         [](Device& d) {
             // Two copies are involved: the parameters are taken from the settings, changed and
             // put back with set_master, and edit_net then stores the settings in the document.
             // Leaving out set_master would lose the change.
             edit_net(d, [](network_settings& n) {
                 protocol::params p = n.master();
                 p.set_addr(0);
                 n.set_master(p);
             });
         },
         L"Значение сетевого номера", "network", any_item, L"net_number"},
        {"controller's address",
         [](Device& d) {
             edit_net(d, [](network_settings& n) {
                 protocol::params p = n.master();
                 p.set_tcp_host({});
                 n.set_master(p);
             });
         },
         L"Не задан TCP/IP адрес", "network", any_item, L"ip_addr"},
        {"first byte of the MAC address",
         [](Device& d) {
             // The first byte is 1, whose lowest bit is set; in Ethernet that bit marks a group
             // address, which a single device cannot have as its own.
             edit_net(d, [](network_settings& n) { n.links().set_mac_addr(s_mac_address({1, 2, 3, 4, 5, 6})); });
         },
         L"Недопустимый первый байт MAC-адреса", "network", any_item, L"mac_addr"},
        {"mask", [](Device& d) { edit_net(d, [](network_settings& n) { n.set_tcp_mask({}); }); }, L"Не задана маска",
         "network", any_item, L"ip_mask"},
        {"gateway", [](Device& d) { edit_net(d, [](network_settings& n) { n.set_tcp_gate({}); }); }, L"Не задан шлюз",
         "network", any_item, L"ip_gate"},
        {"time server",
         [](Device& d) {
             // The time server is put to use before its address is emptied, so the address is
             // missing for a service that is switched on.
             edit_net(d, [](network_settings& n) {
                 n.set_use_sntp(true);
                 n.set_sntp_ip({});
             });
         },
         L"Не задан sntp сервер", "network", any_item, L"sntp_ip"},
        {"time zone past its byte", [](Device& d) { edit_net(d, [](network_settings& n) { n.set_time_zone(200); }); },
         L"Значение поля \"Часовой пояс (UTC)\" (200)", "network", any_item, L"time_zone"},
    };
    // The row is added only when the caller says the layout has the setting; elsewhere there would
    // be no net_sync field for it to lead to.
    if (sync)
        rows.push_back({"time synchronisation",
                        [](Device& d) { edit_net(d, [](network_settings& n) { n.set_time_sync(7); }); },
                        L"Синхронизация времени устройств должна быть кратна", "network", any_item, L"net_sync"});
    return rows;
}

// Modbus entries of an external analog module: the bus address and the network link.
template <class Device>
std::vector<navigate_walk::step<Device>> modbus_steps()
{
    // Modbus is allowed in the modification before the input's entry is reached through modbus().
    // The address is 0 in both rows and the link type decides what is wrong: on RS-485 the bus
    // address, on Ethernet the IP device that nothing here sets.
    auto entry = [](Device& d, modbus_chan::net_type_t type) {
        modif m = d.mod();
        m.set_ext_modbus(true);
        d.set_mod(m);
        input& in = d.inps()[4][0];
        in.set_enabled(true);
        in.modbus()->set_net_type(type);
        in.modbus()->set_net_addr(0);
    };
    const int key = channel::as_inp(4, 0).number();
    std::vector<navigate_walk::step<Device>> rows = {
        {"bus address of a Modbus entry", [entry](Device& d) { entry(d, modbus_chan::rs485); },
         L"Значение поля \"Адрес на шине\"", "inputs", key, L"net_addr"},
        {"network link of a Modbus entry", [entry](Device& d) { entry(d, modbus_chan::ethernet); },
         L"IP-устройство не задано", "inputs", key, L"net_link"},
    };
    // Where Modbus inputs come before the entry with byte orders: an order it cannot hold.
    auto const& gates = Device().profile().gates;
    // The row needs a firmware that has Modbus inputs but not yet the byte orders, so it exists
    // only where the first gate is lower than the second. Where the two are equal no such version
    // exists, and the row is left out.
    if (gates.ext_modbus < gates.modbus_entry)
        rows.push_back({"byte order below the Modbus entry's gate",
                        [old = gates.ext_modbus](Device& d) {
                            // The version is put exactly at the lower gate, the oldest with Modbus
                            // inputs, before Modbus is allowed. The entry is then given a byte
                            // order that such a version cannot hold, and the message is expected
                            // on that field.
                            modif m = d.mod();
                            auto v = m.ver();
                            v.major = old.major;
                            v.minor = old.minor;
                            m.set_ver(v);
                            m.set_ext_modbus(true);
                            d.set_mod(m);
                            input& in = d.inps()[4][0];
                            in.set_enabled(true);
                            in.modbus()->set_byteorder(protocol_byteorder_definition::be2);
                        },
                        L"Для версии процессора младше", "inputs", key, L"byteorder"});
    return rows;
}

// Formula records on a table function or FRQ lead to the formula.
template <class Device>
std::vector<navigate_walk::step<Device>> formula_steps()
{
    using K = calc_type_definition;
    return {
        {"table function on a channel of another kind",
         [](Device& d) {
             // P2 in the formula is the channel at index 1, made here of the formula kind, so TBL
             // is asked of a channel that has no table. The input is switched on so that I1.1, the
             // other argument, is a working channel.
             calc(d, 1, K::fml);
             calc(d, 0, K::fml).set_formula(calc_formula(L"TBL(P2;I1.1)"));
             analog(d);
         },
         L"Расчетный канал", "calcs", 0, L"formula"},
        {"FRQ twice",
         [](Device& d) {
             calc(d, 0, K::fml).set_formula(calc_formula(L"FRQ(I1.1;I1.1)+FRQ(I1.1;I1.1)"));
             analog(d);
         },
         L"Функция FRQ", "calcs", 0, L"formula"},
        {"channel of a formula",
         [](Device& d) {
             // Called only to switch the channel off. Formulas count channels from 1, so the last
             // one, index count() - 1, is written as P followed by count(): with 8 channels, index
             // 7 would be P8.
             off_channel(d);
             calc(d, 0, K::fml).set_formula(calc_formula(L"P" + std::to_wstring(calc_inputs::count()) + L"+1"));
         },
         L"Формула: ", "calcs", 0, L"formula"},
    };
}

// The rows every module of the family has, after its outputs' rows: inputs, calculated
// channels and formulas, regulators, stages, the moto-hours counter and the modification.
template <class Device>
std::vector<navigate_walk::step<Device>> family_steps(std::vector<navigate_walk::step<Device>> rows)
{
    // The caller's output rows come in by value and stay first; each table is copied in after them
    // in the order listed. Settings, schemes, network and Modbus rows are not added here, so a
    // caller whose module has them must append them itself.
    for (auto part : {input_steps<Device>(), calc_steps<Device>(), formula_steps<Device>(), regulator_steps<Device>(),
                      stage_steps<Device>()})
        rows.insert(rows.end(), part.begin(), part.end());
    rows.push_back(moto_step<Device>());
    rows.push_back(modif_step<Device>());
    return rows;
}

} // namespace navigate_compact53
