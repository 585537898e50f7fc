/*
 * Builds rows for a walk through a device's faulty settings: each row pairs a function that brings
 * a device into one bad state with the message text that goes with it and the page, item and field
 * it belongs to. Building the rows touches no device; the change happens when a row's function is
 * called with one. Small helpers switch on and prepare an input, output, regulator, stage or
 * command in place and return a reference, and the row then spoils one setting through it. The
 * network settings and the firmware version are instead copied, edited and set back. shared_steps
 * joins the common groups, while rows for optional features stay separate for a module to append.
 */
#pragma once
// The navigate walk's rows that the КОРДА-46 modules share: analog inputs and calculated channels
// of each kind with their points.

#include "kit/navigate_walk.hpp"
#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/discrete_input.hpp"
#include "model/extern_chan.hpp"
#include "model/general.hpp"
#include "model/mimic.hpp"
#include "model/output.hpp"
#include "model/regulators.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace navigate_family46 {

using namespace ::kit;

// Analog inputs a and b of the internal board; the page's list keys them by channel number.
template <class Device>
analog_input& analog(Device& d, unsigned i, analog_input_definition::value_type type)
{
    // Position i on board 0 must hold an analog input: the cast of any other kind of channel gives
    // null, and the result is dereferenced at once. The caller picks a and b to suit the board of
    // its module.
    auto& in = *dynamic_cast<analog_input*>(d.inps()[0][i]);
    // set_type runs only on a real change of kind. An input that already has the kind wanted is
    // not put through it again, so its other settings are left as they are.
    if (in.type().value() != type)
        in.set_type(type);
    // The rows below set their bad value on the returned reference, so the input has to be in use
    // by then.
    in.set_enabled(true);
    return in;
}

// The first n discrete inputs of the device's boards, in board order.
template <class Device>
std::vector<discrete_input*> discrete_inputs(Device& d, unsigned n)
{
    // The result can be shorter than n when the boards hold fewer discrete inputs, and it is empty
    // for n = 0. Callers should loop over what they get, not index up to n.
    std::vector<discrete_input*> found;
    // The count is carried across boards: with n = 2 and one discrete input on board 0, the search
    // goes on to board 1 for the second. Once n are found the inner loop ends at once on the
    // boards that remain. Positions holding another kind of input give null from the cast and are
    // passed over.
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size() && found.size() < n; ++i)
            if (auto* in = dynamic_cast<discrete_input*>(d.inps()[m][i]))
                found.push_back(in);
    return found;
}

// Calculated channel i, switched on, of the kind given and on a scale of 0 to 100. The scale is
// written on each call, so a row that needs another one must set it on the returned reference
// afterwards, as the two domain rows do. Values such as 500 or 5000 in the rows are out of range
// because of this scale.
template <class Device>
calc_input& calc(Device& d, unsigned i, calc_type_definition::value_type type)
{
    auto& c = d.calcs()[i];
    c.set_enabled(true);
    c.set_type(type);
    c.set_sc(scale(0, 100));
    return c;
}

// Calculated channel i as a hand-input list of the values given, named by letter.
template <class Device>
void hand_list(Device& d, unsigned i, std::initializer_list<float> values)
{
    // The constants are filled in a local object and handed to the channel in one go at the end.
    // The list is resized first because the loop writes by index.
    calc_const k;
    k.set_list_only(true);
    k.resize(unsigned(values.size()));
    unsigned n = 0;
    // Each item gets a one-letter name, the letter in the literal moved on by n, so three values
    // get three letters in a row and no two names are alike. The values go in unchecked and in the
    // order given, which lets the rows pass a list that is out of range or out of order.
    for (float x : values) {
        k[n] = {std::wstring(1, wchar_t(L'А' + n)), x};
        ++n;
    }
    // calc puts the channel into the hand kind before the constants are set on it, and gives it
    // the 0 to 100 scale the list values are held against.
    calc(d, i, calc_type_definition::hand).set_const(k);
}

// Analog inputs and calculated channels of each kind. Inputs a and b take the kind given; current inputs and thermocouples only where the board has them.
template <class Device>
std::vector<navigate_walk::step<Device>> channel_steps(unsigned a, unsigned b, analog_input_definition::value_type kind,
                                                       bool current)
{
    // The row's lambdas take a and kind by copy, since they run after this function has returned.
    // The fields go by position: title, change, message text, page, item, field, and for a cell of
    // a table also the table's name and its row and column. Item numbers here are positions from
    // 0, while table rows count from 1.
    std::vector<navigate_walk::step<Device>> rows = {
        {"filter time of an input", [a, kind](Device& d) { analog(d, a, kind).set_filter(30); }, L"Время фильтрации",
         "inputs", int(a), L"filter_time"},
        {"coefficient m", [a, kind](Device& d) { analog(d, a, kind).set_m(200); }, L"Поправочный коэффициент m",
         "inputs", int(a), L"m"},
        {"coefficient n", [a, kind](Device& d) { analog(d, a, kind).set_n(-200); }, L"Поправочный коэффициент n",
         "inputs", int(a), L"n"},
        {"set point LL off the scale",
         [a, kind](Device& d) { analog(d, a, kind).set_lim(limit_definition::LL, limit(true, 5000)); }, L"Уставка LL",
         "inputs", int(a), L"lim"},
        {"set point HH below H",
         [a, kind](Device& d) {
             // Both set points must be switched on, as the message is about their order: HH at 40
             // lies below H at 50. Setting HH alone would leave nothing to compare it with.
             scaled_input& in = analog(d, a, kind);
             in.set_lim(limit_definition::H, limit(true, 50));
             in.set_lim(limit_definition::HH, limit(true, 40));
         },
         L"Уставка HH должна быть больше", "inputs", int(a), L"lim"},
        {"time of the falling rate",
         [a, kind](Device& d) {
             // The time of the falling rate belongs to set point LS. The row switches LS on with a
             // valid-looking value of 1 and then gives it a time of 0, so that the time is what is
             // wrong.
             scaled_input& in = analog(d, a, kind);
             in.set_lim(limit_definition::LS, limit(true, 1));
             in.set_speed_down(0);
         },
         L"Поле времени уставки V-", "inputs", int(a), L"speed_down"},
        {"set point LT of an input off the scale",
         [a, kind](Device& d) { analog(d, a, kind).set_lim(limit_definition::LT, limit(true, 5000)); }, L"Уставка LT",
         "inputs", int(a), L"lim"},
        {"hysteresis of an input",
         [a, kind](Device& d) {
             // The value is paired with the hysteresis switch, so the row turns hysteresis on
             // before it sets the 10 that the message is about.
             scaled_input& in = analog(d, a, kind);
             in.set_hyster(true);
             in.set_hyster_value(10);
         },
         L"Значение гистерезиса", "inputs", int(a), L"hyster_value"},
        {"negative zero binding of an input", [a, kind](Device& d) { analog(d, a, kind).set_zero_value(-5); },
         L"Привязка к минимуму не может быть отрицательной", "inputs", int(a), L"zero_value"},
        {"on delay of an input", [a, kind](Device& d) { analog(d, a, kind).set_del_on(30); },
         L"Задержка включения должна быть", "inputs", int(a), L""},
        {"second operating-hours counter",
         [](Device& d) {
             // One counter is allowed and two inputs claim it, so the device needs at least two
             // discrete inputs for this row. Which positions they take depends on the boards and
             // is found when the row runs, so the row names no fixed item.
             for (discrete_input* in : discrete_inputs(d, 2)) {
                 in->set_enabled(true);
                 in->set_moto(true);
             }
         },
         L"Счетчик моточасов уже задан для канала", "inputs", navigate_walk::any_item, L"moto"},
        {"table point",
         [](Device& d) {
             // Index 2 is the third point, hence the 3 in the message and in the table row. The
             // table is resized to 4 first, so the bad point has neighbours on both sides and is
             // neither the first nor the last.
             calc_table t;
             t.resize(4);
             t[2] = 200000;
             calc(d, 1, calc_type_definition::tbl).set_table(t);
         },
         L"Значение 3-й точки", "calcs", 1, L"td", "table_points", 3},
        {"hand-input list item",
         [](Device& d) {
             // The second value, 500, is above the 100 that calc sets as the top of the scale,
             // while 0 and 50 are inside it. The row therefore points at place 2 of the list.
             hand_list(d, 2, {0, 500, 50});
         },
         L"Значение 2-го пункта", "calcs", 2, L"td", "const_tbl", 2},
        {"formula with a syntax error",
         [](Device& d) { calc(d, 0, calc_type_definition::fml).set_formula(calc_formula(L"I1 +")); },
         L"Ошибка в формуле", "calcs", 0, L"formula"},
        {"domain of a table crossed", [](Device& d) { calc(d, 1, calc_type_definition::tbl).set_sc(scale(100, 0)); },
         L"Нижний предел области определения", "calcs", 1, L"xmin"},
        {"upper domain of a table with too many digits",
         [](Device& d) { calc(d, 1, calc_type_definition::tbl).set_sc(scale(0, 1234567)); },
         L"Значение верхнего предела области определения", "calcs", 1, L"xmax"},
        {"step of a hand-input channel",
         [](Device& d) {
             // The step is the one constant changed here, and it is set to 0. No list is given,
             // unlike in the rows that go through hand_list.
             calc_const k;
             k.set_step_val(0);
             calc(d, 2, calc_type_definition::hand).set_const(k);
         },
         L"Шаг изменения", "calcs", 2, L"const_step"},
        {"hand-input list out of order",
         [](Device& d) {
             // Both values lie within 0 to 100, so the order is the one thing wrong with this
             // list: 10 comes after 50. The row has no field, as the message concerns the list as
             // a whole.
             hand_list(d, 2, {50, 10});
         },
         L"Значения списка должны монотонно возрастать", "calcs", 2, L""},
        {"set point HT of a formula channel off the scale",
         [](Device& d) {
             // The channel gets a well-formed formula first, so that a missing formula is not the
             // fault under test. The set point of 5000 then stands out against the scale of 0 to
             // 100.
             auto& c = calc(d, 0, calc_type_definition::fml);
             c.set_formula(calc_formula(L"I1"));
             c.set_lim(limit_definition::HT, limit(true, 5000));
         },
         L"Уставка HT", "calcs", 0, L"lim"},
        {"initial value of a formula channel",
         [](Device& d) {
             // As with the set point, a valid formula comes first; the initial value of 500 is
             // then above the scale's upper end of 100.
             auto& c = calc(d, 0, calc_type_definition::fml);
             c.set_formula(calc_formula(L"I1"));
             c.set_init_value(500);
         },
         L"Начальное значение", "calcs", 0, L"init"},
    };
    // Input b is used in these rows alone, so with current false its number does not matter. They
    // make b a current input whatever kind was given for a.
    if (current) {
        // The pair passed to set_oversize is a scale object used for the two tolerances, low
        // first: (2, 1) has the lower one at 2, and (1, 2) has the upper one at 2. Each row keeps
        // the other tolerance at 1.
        const navigate_walk::step<Device> tolerances[] = {
            {"lower tolerance of a current input",
             [b](Device& d) { analog(d, b, analog_input_definition::cur).set_oversize(scale(2, 1)); },
             L"Нижний допуск по шкале", "inputs", int(b), L"oversize_low"},
            {"upper tolerance of a current input",
             [b](Device& d) { analog(d, b, analog_input_definition::cur).set_oversize(scale(1, 2)); },
             L"Верхний допуск по шкале", "inputs", int(b), L"oversize_high"},
        };
        rows.insert(rows.end(), std::begin(tolerances), std::end(tolerances));
    }
    // The row makes sense for a thermocouple, which measures temperature: -300 is below absolute
    // zero, about -273 degrees Celsius. For another kind of input such a lower limit would not be
    // wrong for this reason, so the row is left out.
    if (kind == analog_input_definition::tp)
        rows.push_back({"scale below absolute zero",
                        [a, kind](Device& d) { analog(d, a, kind).set_sc(scale(-300, 100)); },
                        L"Значение нижнего предела шкалы не должны", "inputs", int(a), L"low"});
    return rows;
}

// The analog output of the board (input i), where the module has one.
template <class Device>
std::vector<navigate_walk::step<Device>> aout_steps(unsigned i)
{
    return {
        {"coefficient Km of the analog output",
         [i](Device& d) {
             // The analog output sits among the inputs of board 0 and is reached as an
             // analog_input of kind aout. Its coefficient is therefore set with set_m, although
             // the field is called Km on the page.
             analog_input& o = analog(d, i, analog_input_definition::aout);
             o.set_m(150);
         },
         L"Поправочный коэффициент Km", "inputs", int(i), L"Km"},
        {"source of the analog output inactive",
         [i](Device& d) { analog(d, i, analog_input_definition::aout).set_analog_out_chan(300); },
         L"В поле \"Аналоговый канал\"", "inputs", int(i), L"chan"},
    };
}

// Time-function channels, where the module has them.
template <class Device>
std::vector<navigate_walk::step<Device>> task_steps()
{
    // Wraps an edit of a time function into a row's change. The inner function builds a fresh
    // calc_task of two points on each call, lets f spoil it and then sets it on channel 3, so f
    // may touch t[0] and t[1] and no further point. f is held by copy because the row outlives
    // this function.
    auto task = [](auto f) {
        return [f](Device& d) {
            calc_task t;
            t.resize(2);
            f(t);
            calc(d, 3, calc_type_definition::task).set_task(t);
        };
    };
    return {
        {"value of a time-function point", task([](calc_task& t) { t[1].value = 500; }), L"Значение 2-й точки", "calcs",
         3, L"td", "task_points", 2},
        {"time of a time-function point", task([](calc_task& t) {
             // The first point, index 0, is the one changed, so the row names table row 1, and
             // column 1 for its time. The value row above names row 2 for t[1] and gives no
             // column.
             t[0].time = {13, 0, 0};
         }),
         L"Время 1-й точки", "calcs", 3, L"td", "task_points", 1, 1},
        {"start and stop on one channel", task([](calc_task& t) {
             // Neither number is the fault by itself; the two fields must not name the same
             // channel. The row leads to the start field of the pair.
             t.set_start(2);
             t.set_stop(2);
         }),
         L"В полях Старт и Стоп", "calcs", 3, L"task_start"},
    };
}

// Output i, switched on and of the type given. It sets neither trigger, and the rows for a formula
// that is not set count on this: they call it and add nothing. Slot 0 holds the on trigger and
// slot 1 the off trigger.
template <class Device>
output& out(Device& d, unsigned i, out_type_definition::value_type type)
{
    output& o = d.outs()[i];
    o.set_enabled(true);
    o.set_type(type);
    return o;
}

// An output whose trigger in slot is an algorithm with block 1 on input I02.
template <class Device>
void algo_on_input(Device& d, out_type_definition::value_type type, unsigned slot)
{
    // The output is prepared first, then the algorithm is built apart and set. set_algo makes the
    // slot use an algorithm instead of a formula and set_alg fills it; both must get the same
    // slot, or the blocks would land in the trigger that is not switched over.
    output& o = out(d, 0, type);
    out_algo a;
    a.resize(4);
    // Index 0 is block 1. Its first argument takes channel 2 and a mask with one bit set, the one
    // for set point H; further set points would be added to the mask with a bitwise or.
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    o.set_algo(true, slot);
    o.set_alg(a, slot);
}

// Outputs with both triggers; the delays and the result block have no field and select the output.
template <class Device>
std::vector<navigate_walk::step<Device>> output_steps()
{
    // On the outputs page an item is the channel's place among all channels, so the device's
    // output 0 is item FIRST_OUT, not 0.
    const int first = channel::FIRST_OUT;
    return {
        {"external display number", [](Device& d) { out(d, 0, out_type_definition::signal).set_butt(3); },
         L"Значение поля \"Номер внешнего табло\"", "outputs", first, L"butt"},
        {"on formula not set", [](Device& d) { out(d, 0, out_type_definition::signal); },
         L"Формула срабатывания: Формула не задана", "outputs", first, L"formula1"},
        {"off formula not set", [](Device& d) { out(d, 0, out_type_definition::discrete); },
         L"Формула отключения: Формула не задана", "outputs", first, L"formula2"},
        {"channel of an on algorithm", [](Device& d) { algo_on_input(d, out_type_definition::signal, 0); }, L"Алгоблок",
         "outputs", first, L"formula1"},
        {"channel of an off algorithm",
         [](Device& d) {
             // The algorithm goes into slot 1, the off trigger. The on trigger in slot 0 gets a
             // formula of its own, so that an empty on formula does not add a second fault to the
             // same output.
             algo_on_input(d, out_type_definition::discrete, 1);
             out_formula on;
             on.set_chan(0, 0, 1 << limit_definition::H, 0);
             d.outs()[0].set_fml(on, 0);
         },
         L"Алгоблок", "outputs", first, L"formula2"},
        {"on delay out of range", [](Device& d) { out(d, 0, out_type_definition::signal).set_del_on(7000); },
         L"Задержка включения должна быть", "outputs", first, L""},
        {"on algorithm without a result block",
         [](Device& d) {
             // The algorithm is switched on for the on trigger but no blocks are set, so it has no
             // result block. algo_on_input is not used here since it would also bring in a block
             // with a channel.
             output& o = out(d, 0, out_type_definition::signal);
             o.set_algo(true, 0);
         },
         L"В формуле срабатывания не задан алгоблок РЕЗ", "outputs", first, L""},
    };
}

using navigate_walk::with_general;

// Turns an edit of the network settings into a change of the device. f works on a local copy,
// which has no effect on the device until set_net writes it back, so leaving out that last call
// would make the row do nothing.
template <class Device, class F>
std::function<void(Device&)> with_network(F f)
{
    return [f](Device& d) {
        network_settings n = d.net();
        f(n);
        d.set_net(n);
    };
}

// The general settings and the network page; neither has a list.
template <class Device>
std::vector<navigate_walk::step<Device>> settings_steps()
{
    using navigate_walk::any_item;
    return {
        {"brightness", with_general<Device>([](general& g) { g.set_light_level(20); }), L"Значение яркости индикатора",
         "general", any_item, L"light_level"},
        {"backlight delay", with_general<Device>([](general& g) { g.set_light_delay(0); }),
         L"Время отключения подсветки индикатора", "general", any_item, L"light_delay"},
        {"shift start", with_general<Device>([](general& g) { g.set_shift_start(200); }),
         L"Значение поля \"Время начала смены\"", "general", any_item, L"shift_begin"},
        {"KORBUS network number", with_network<Device>([](network_settings& n) { n.set_netnum_kor(40); }),
         L"Значение сетевого номера протокола КОРБАС", "network", any_item, L"net_number_korbus"},
        {"MODBUS network number", with_network<Device>([](network_settings& n) { n.set_netnum_mod(0); }),
         L"Значение сетевого номера протокола MODBUS", "network", any_item, L"net_number_modbus"},
        {"time synchronisation", with_network<Device>([](network_settings& n) { n.set_time_sync(80); }),
         L"Период синхронизации времени устройств", "network", any_item, L"net_sync"},
        {"TCP/IP address", with_network<Device>([](network_settings& n) {
             // The master parameters are themselves copied out of the settings, so two steps back
             // are needed: p into n here, and n into the device in with_network. Without
             // set_master the emptied address would be lost.
             protocol::params p = n.master();
             p.set_tcp_host({});
             n.set_master(p);
         }),
         L"Не задан TCP/IP адрес", "network", any_item, L"ip_addr"},
        {"network mask", with_network<Device>([](network_settings& n) { n.set_tcp_mask({}); }), L"Не задана маска",
         "network", any_item, L"ip_mask"},
        {"gateway", with_network<Device>([](network_settings& n) { n.set_tcp_gate({}); }), L"Не задан шлюз", "network",
         any_item, L"ip_gate"},
        {"SNTP server", with_network<Device>([](network_settings& n) {
             // Both changes go into the same copy, so the device receives them together: SNTP in
             // use and no server address. The row does not rely on SNTP having been switched on
             // before.
             n.set_use_sntp(true);
             n.set_sntp_ip({});
         }),
         L"Не задан sntp сервер", "network", any_item, L"sntp_ip"},
        {"time zone past its byte", with_network<Device>([](network_settings& n) { n.set_time_zone(200); }),
         L"Значение поля \"Часовой пояс (UTC)\" (200)", "network", any_item, L"time_zone"},
    };
}

// The channels that duplicate the acknowledge button and the sounder, where the page has them.
template <class Device>
std::vector<navigate_walk::step<Device>> alarm_channel_steps()
{
    using navigate_walk::any_item;
    return {
        {"acknowledge channel", with_general<Device>([](general& g) { g.set_ack_chan(300); }),
         L"Значение поля \"Кнопка квитирования\"", "general", any_item, L"ack_chan"},
        {"sounder channel", with_general<Device>([](general& g) { g.set_sound_chan(30); }),
         L"Значение поля \"Пьезоизлучаетель\"", "general", any_item, L"sound_chan"},
        {"inverted output under the sounder",
         [](Device& d) {
             // with_general returns a function, which is called on d at once because the row also
             // has to change an output. Channel numbers count from 1, so output 0, inverted in the
             // line above the call, is channel FIRST_OUT + 1. Were the two numbers to differ, the
             // sounder would name an output that is not inverted.
             out(d, 0, out_type_definition::signal).set_invers(true);
             with_general<Device>([](general& g) { g.set_sound_chan(channel::FIRST_OUT + 1); })(d);
         },
         L"Для канала", "general", any_item, L"sound_chan"},
    };
}

// The first regulator, switched on, on analog input a of the internal board.
template <class Device>
regulator& loop(Device& d, unsigned a, analog_input_definition::value_type kind)
{
    // The input is switched on first so that the regulator has a live variable. Its position a
    // counts from 0 but set_chan takes a number from 1, so a = 0 becomes channel 1. No output is
    // set, which is what the "output not set" row relies on.
    analog(d, a, kind);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_chan(a + 1);
    return r;
}

// The second regulator as the outer loop of the first one's cascade, on the same input.
template <class Device>
regulator& outer_loop(Device& d, unsigned a, analog_input_definition::value_type kind)
{
    // The call to loop prepares the input and the first regulator, and the cascade scheme brings
    // in the second as its outer loop. The second is not switched on here. The reference returned
    // is to the second, so rows built on it spoil the outer loop and leave the inner one alone.
    loop(d, a, kind).set_schema(schema_type_definition::cascad);
    regulator& r = d.regs()[1];
    r.set_chan(a + 1);
    return r;
}

// Lets the rows write a coefficient group as four numbers in the order Ko, Kp, Ti, Td. The order
// matters, as all four are plain floats and a swap would still compile.
inline regulator::coeff_group coeffs(float Ko, float Kp, float Ti, float Td)
{
    return {Ko, Kp, Ti, Td};
}

// Regulators, where the module has them, on analog input a: the loop fields of both panels, the
// task and the ratio fields. A channel out of the record's range has no field and selects the loop.
template <class Device>
std::vector<navigate_walk::step<Device>> regulator_steps(
    unsigned a, analog_input_definition::value_type kind = analog_input_definition::tp)
{
    using st = schema_type_definition;
    using step = navigate_walk::step<Device>;
    using make = std::function<void(regulator&)>;
    // The first loop, the outer loop of its cascade, the second loop on its own.
    auto on = [a, kind](make f) { return [a, kind, f](Device& d) { f(loop(d, a, kind)); }; };
    // f gets the second regulator, yet these rows keep item 0: the outer loop is shown within the
    // first regulator, in a panel of its own.
    auto outer = [a, kind](make f) { return [a, kind, f](Device& d) { f(outer_loop(d, a, kind)); }; };
    // Works on the second regulator without touching the first, so no cascade is set up and its
    // fields belong to item 1. It repeats the steps of loop because loop is fixed to the first
    // regulator.
    auto second = [a, kind](make f) {
        return [a, kind, f](Device& d) {
            analog(d, a, kind);
            regulator& r = d.regs()[1];
            r.set_enabled(true);
            r.set_chan(a + 1);
            f(r);
        };
    };
    // A field of a loop panel, whose two panels name their fields alike.
    auto in_panel = [](const char* panel) {
        // Makes a row builder for one panel. The same field name, such as Ko or chan, occurs in
        // both panels, so the name alone would not tell them apart and the row also carries the
        // panel's selector in scope. The pointer to the selector is kept as it is, which holds for
        // string literals since they last as long as the program.
        return [panel](const char* what, std::function<void(Device&)> f, std::wstring text, std::wstring field,
                       int item = 0) {
            step s{what, std::move(f), std::move(text), "regs", item, std::move(field)};
            s.scope = panel;
            return s;
        };
    };
    const auto inner = in_panel("[name='int_loop']");
    const auto outer_field = in_panel("[name='ext_loop']");
    // Both limits are set and the restriction is switched on, so a row chooses its fault by the
    // two numbers: (50, 10) crosses them, while (0, 5000) keeps them in order but puts the upper
    // one off the scale.
    auto restricted = [](float low, float high) {
        return [low, high](regulator& r) {
            r.set_restrict_task(true);
            r.set_min_task(low);
            r.set_max_task(high);
        };
    };
    // Sets the scheme and then runs f, for fields that belong to one scheme: the task channel to
    // prog, the ratio channel to ratio, the reference channel to indirect.
    auto schema = [](st::value_type k, make f) {
        return [k, f](regulator& r) {
            r.set_schema(k);
            f(r);
        };
    };
    // Coefficient groups are indexed from 0 but named from 1 in the messages, so set_cgroup(0,
    // ...) goes with group 1. Each of these rows spoils one number and keeps the rest ordinary:
    // coeffs(1, -1, 10, 0) has a bad Kp alone, and coeffs(1, 1, 0, 0) a bad Ti.
    const step rows[] = {
        {"output not set", on([](regulator&) {}), L"Выход не задан", "regs", 0, L"out"},
        inner("variable not set", on([](regulator& r) { r.set_chan(0); }), L"Переменная  не задана", L"chan"),
        inner("Umin", on([](regulator& r) { r.set_Umin(150); }), L"Umin ", L"Umin"),
        inner("Umax", on([](regulator& r) { r.set_Umax(150); }), L"Umax ", L"Umax"),
        inner("dead zone", on([](regulator& r) { r.set_dead_space(-1); }), L"Значение Зоны нечувствительности",
              L"dead_space"),
        inner("filter time", on([](regulator& r) { r.set_Tf(30); }), L"Время фильтрации ", L"Tf"),
        {"task channel of a programmed loop", on(schema(st::prog, [](regulator& r) { r.set_task_chan(300); })),
         L"Канал функции задания", "regs", 0, L"task_chan"},
        inner("Ko of group 1 zero", on([](regulator& r) { r.set_cgroup(0, coeffs(0, 1, 10, 0)); }),
              L"Группа коэффициентов 1 : ", L"Ko"),
        inner("Ko of group 2", on([](regulator& r) { r.set_cgroup(1, coeffs(20000, 1, 10, 0)); }),
              L"Группа коэффициентов 2: Ко", L"Ko"),
        inner("Kp of group 1", on([](regulator& r) { r.set_cgroup(0, coeffs(1, -1, 10, 0)); }),
              L"Группа коэффициентов 1: Кп", L"Kp"),
        inner("Ti of group 2", on([](regulator& r) { r.set_cgroup(1, coeffs(1, 1, 0, 0)); }),
              L"Группа коэффициентов 2: Ти", L"Ti"),
        inner("Td of group 1", on([](regulator& r) { r.set_cgroup(0, coeffs(1, 1, 10, -1)); }),
              L"Группа коэффициентов 1: Тд", L"Td"),
        inner("rate of change", on([](regulator& r) {
                  // The limit on the rate is switched on together with its value of 0, since the
                  // number is of interest only while the limit is in use.
                  r.set_is_max_delta(true);
                  r.set_max_delta(0);
              }),
              L"Максимальная скорость изменения", L"max_delta"),
        inner("task limits crossed", on(restricted(50, 10)), L"Минимальное значение должно быть меньше", L"min_task"),
        inner("upper task limit off the scale", on(restricted(0, 5000)), L"Максимальное значение ограничения задания",
              L"max_task"),
        {"second variable of a ratio loop", on(schema(st::ratio, [](regulator& r) { r.set_ratio_chan(300); })),
         L"Канал переменной 2", "regs", 0, L"ratio_chan"},
        {"reference of an indirect loop", on(schema(st::indirect, [](regulator& r) { r.set_ratio_ref_chan(300); })),
         L"Канал косвенного пересчета", "regs", 0, L"ratio_ref_chan"},
        {"direct channel of an indirect loop",
         [a, kind](Device& d) {
             // The direct channel is written to the second regulator, although the row leads to
             // the field of the first one, item 0. A change to regs()[0] here would not be the
             // same fault.
             loop(d, a, kind).set_schema(st::indirect);
             d.regs()[1].set_ratio_dir_chan(300);
         },
         L"Канал прямого пересчета", "regs", 0, L"ratio_dir_chan"},
        outer_field("outer variable not set", outer([](regulator& r) { r.set_chan(0); }),
                    L"Переменная внешнего контура не задана", L"chan"),
        outer_field("outer Umax", outer([](regulator& r) { r.set_Umax(150); }), L"Umax внешнего контура", L"Umax"),
        outer_field("outer Ko zero", outer([](regulator& r) { r.set_cgroup(1, coeffs(0, 1, 10, 0)); }),
                    L"Группа коэффициентов 2 внешнего контура: ", L"Ko"),
        outer_field("outer Ti", outer([](regulator& r) { r.set_cgroup(0, coeffs(1, 1, 0, 0)); }),
                    L"Группа коэффициентов 1: Ти", L"Ti"),
        inner("second loop on its own", second([](regulator& r) { r.set_Umax(150); }), L"Umax ", L"Umax", 1),
        {"output out of the record's range", on([](regulator& r) { r.set_out(400); }), L"Значение поля \"Выход\"",
         "regs", 0, L""},
    };
    return {std::begin(rows), std::end(rows)};
}

// The pulse-width and valve-drive outputs of korda46t's loops.
template <class Device>
std::vector<navigate_walk::step<Device>> drive_steps(unsigned a)
{
    using ok = regulator_out_type_definition;
    // Prepares the first loop on a thermocouple and sets the kind of its output before f runs, so
    // f can spoil a field that belongs to that kind. The function returned holds a, k and f by
    // copy.
    auto kind = [a](ok::value_type k, auto f) {
        return [a, k, f](Device& d) {
            regulator& r = loop(d, a, analog_input_definition::tp);
            r.set_out_type(k);
            f(r);
        };
    };
    // Holding kind by reference is sound because rim is called while the table is being built,
    // when kind still exists. What it returns is kind's own closure with copies inside, so no row
    // keeps the reference.
    auto rim = [&kind](auto f) { return kind(ok::rim, f); };
    // An edit that does nothing. A drive loop with nothing filled in lacks several channels at
    // once, so the rows that use it start from one and the same state and differ in the message
    // and field they are after.
    auto none = [](regulator&) {};
    navigate_walk::step<Device> rows[] = {
        {"switching period", kind(ok::pwm, [](regulator& r) { r.set_Fon(0); }), L"Период включения", "regs", 0, L"Fon"},
        {"least on time", kind(ok::pwm, [](regulator& r) { r.set_PVmin(150); }), L"Минимальное время включения", "regs",
         0, L"PVmin"},
        {"most on time", kind(ok::pwm, [](regulator& r) { r.set_PVmax(150); }), L"Максимальное время включения", "regs",
         0, L"PVmax"},
        {"drive output +", rim(none), L"Выход+ не задан", "regs", 0, L"out1"},
        {"drive output -", rim(none), L"Выход- не задан", "regs", 0, L"out2"},
        {"upper limit switch", rim(none), L"Верхний концевик не задан", "regs", 0, L"lim1"},
        {"lower limit switch", rim([](regulator& r) { r.set_lim1(3); }), L"Нижний концевик не задан", "regs", 0,
         L"lim2"},
        {"valve position", rim(none), L"Положение клапана не задано", "regs", 0, L"pos_chan"},
        {"stop channel", rim(none), L"Не задан канал стопа", "regs", 0, L"stop_chan"},
        {"stop time", rim([](regulator& r) { r.set_stopt(30); }), L"Время стопа", "regs", 0, L"stopt"},
        {"valve travel time", rim([](regulator& r) { r.set_Tx(0); }), L"Время хода клапана", "regs", 0, L"tx_val"},
    };
    return {std::begin(rows), std::end(rows)};
}

// The first stage, switched on, not endless and with a duration of {0, 1, 0}. It gives the stage
// neither points nor events, which the rows "no points" and "no starting event" count on.
template <class Device>
stage& timed_stage(Device& d)
{
    stage& s = d.cycle()[0];
    s.set_enabled(true);
    s.set_infinite(false);
    s.set_duration({0, 1, 0});
    return s;
}

// The first stage, timed, with n points.
template <class Device>
stage& with_points(Device& d, unsigned n)
{
    // The points come from resize and get no command, output or time here, so a row fills in just
    // what it needs. The reference is to the stage in the device, and points written through it
    // stay there.
    stage& s = timed_stage(d);
    s.resize(n);
    return s;
}

// Stages of the cyclogram and their points.
template <class Device>
std::vector<navigate_walk::step<Device>> stage_steps()
{
    // Table rows and messages count points from 1. In "point without a command" two points are
    // made and the one at index 0 is given a command, so the one without is index 1, named as
    // point 2. The cell's column follows the row number: 2 for the time, 3 for the output, 4 for
    // the command.
    return {
        {"repeat count", [](Device& d) { timed_stage(d).set_step_count(120); }, L"Количество повторений должно быть",
         "cycle", 0, L"step_count"},
        {"stage length", [](Device& d) { timed_stage(d).set_duration({}); }, L"Длительность стадии должна быть",
         "cycle", 0, L"duration"},
        {"next stage inactive", [](Device& d) { timed_stage(d).set_next(2); }, L"Переход на следующую стадию", "cycle",
         0, L"next"},
        {"point without a command", [](Device& d) { with_points(d, 2)[0].command_num = 1; },
         L"В точке 2 не задана команда", "cycle", 0, L"td", "point_tbl", 2, 4},
        {"event point without an output",
         [](Device& d) {
             // The point gets a command so that its missing output is the fault, not a missing
             // command.
             stage::point& p = with_points(d, 1)[0];
             p.type = event_point_type_definition::event;
             p.command_num = 1;
         },
         L"В точке 1 не задан выход", "cycle", 0, L"td", "point_tbl", 1, 3},
        {"time point past the stage's end",
         [](Device& d) {
             // The stage lasts {0, 1, 0} and its second point is set at {0, 2, 0}, twice as far,
             // so it falls after the end.
             with_points(d, 2)[1].time = {0, 2, 0};
         },
         L"Точка 2 значение времени превышает длину стадии", "cycle", 0, L"time_td", "point_tbl", 2, 2},
        {"next stage beyond the last", [](Device& d) { timed_stage(d).set_next(30); },
         L"Значение поля \"Следующая стадия\"", "cycle", 0, L"next"},
        {"no points", [](Device& d) { timed_stage(d); }, L"Не заданы точки управления", "cycle", 0, L""},
        {"no starting event", [](Device& d) { timed_stage(d); }, L"Запускающее событие не задано", "cycle", 0, L""},
        {"no stopping event of an endless stage",
         [](Device& d) {
             // The second stage is set up by hand, as timed_stage works on the first one and makes
             // it finite. It is the item at index 1 in the list.
             stage& s = d.cycle()[1];
             s.set_enabled(true);
             s.set_infinite(true);
         },
         L"Останавливающее  событие не задано", "cycle", 1, L""},
    };
}

// Trend i switched on, watching channel chan on the scale given.
template <class Device>
void watching(Device& d, unsigned i, unsigned chan, const scale& sc = scale(0, 100))
{
    // Nothing is checked on the way: a channel of 300 or a scale with equal ends goes in as given.
    // Index i counts from 0, whereas a group refers to the same trend as i + 1.
    trend& t = d.trends()[i];
    t.set_enabled(true);
    t.set_chan(chan);
    t.set_sc(sc);
}

// Place p of trend group g holds trend number t.
template <class Device>
void placed(Device& d, unsigned g, unsigned p, unsigned t)
{
    // The list of groups grows when g is past its end and is never cut, so groups already filled
    // stay. For g = 2 in an empty list it becomes 3 long, and groups 0 and 1 are made on the way.
    if (d.trend_group().size() <= g)
        d.trend_group().resize(g + 1);
    d.trend_group()[g][p] = t;
}

// Trends and trend groups; a group's record on one of its places leads to the place's trend.
template <class Device>
std::vector<navigate_walk::step<Device>> trend_steps()
{
    // A place in a group is indexed from 0 and its table row counts from 1: the inactive trend at
    // place 0 is row 1, and the trend that does not exist at place 2 is row 3.
    return {
        {"trend scale", [](Device& d) { watching(d, 1, 2, scale(10, 10)); }, L"Нижний предел шкалы не должен совпадать",
         "trends", 1, L"low"},
        {"inactive trend of a group", [](Device& d) { placed(d, 2, 0, 5); }, L"Тренд 5 неактивен", "trends_groups", 2,
         L"td", "data", 1, 1},
        {"trend on a channel that does not exist", [](Device& d) { watching(d, 0, 300); },
         channel(300).global_name() + L" не существует", "trends", 0, L"chan"},
        {"group place of a trend that does not exist", [](Device& d) { placed(d, 0, 2, 200); },
         L"Тренд №200 не существует", "trends_groups", 0, L"td", "data", 3, 1},
        {"group of a trend with too wide a scale",
         [](Device& d) {
             // The trend is index 3 and the group names it as 4, so the two calls mean the same
             // trend. Its scale of 0 to 20000 is set before the trend is put into the group.
             watching(d, 3, 2, scale(0, 20000));
             placed(d, 0, 1, 4);
         },
         L"Пределы запоминания трендов", "trends_groups", 0, L"td", "data", 1, 1},
    };
}

template <class Device>
command& enabled_command(Device& d)
{
    // This is command number 1 where another command refers to it. The row for a loop uses that:
    // with set_next_cmd(1) the command names itself as the next one.
    command& c = d.cmds()[0];
    c.set_enabled(true);
    return c;
}

// Commands: the next command, the cause channel, the actions on an input, an output, a screen and
// a stage; a input a of the kind given carries the set point.
template <class Device>
std::vector<navigate_walk::step<Device>> command_steps(unsigned a, analog_input_definition::value_type kind)
{
    using ev = cmd_event_type_definition;
    // The channel's name is taken from the model and not written out, so the expected text follows
    // the model's way of naming. The cause row and the input action row share it, as both use 300.
    const std::wstring missing = channel(300).global_name() + L" не существует";
    // Sets the kind of action before f runs, because what the number given to set_ev_num refers
    // to, an input, an output or a stage, depends on that kind.
    auto on_event = [](ev::value_type e, auto f) {
        return [e, f](Device& d) {
            command& c = enabled_command(d);
            c.set_event_type(e);
            f(c);
        };
    };
    return {
        {"cause channel that does not exist",
         [](Device& d) {
             // The cause is made one that concerns a channel, so that the channel number 300 has a
             // meaning for it. The next row leaves the cause type alone, as 70000 is meant to be
             // refused as a number.
             command& c = enabled_command(d);
             c.set_cause_type(cmd_cause_type_definition::chanon);
             c.set_cs_chan(300);
         },
         missing, "commands", 0, L"cs_chan"},
        {"cause channel past its record", [](Device& d) { enabled_command(d).set_cs_chan(70000); },
         L"Значение поля \"Канал\" (70000)", "commands", 0, L"cs_chan"},
        {"next command past its byte", [](Device& d) { enabled_command(d).set_next_cmd(300); },
         L"Значение поля \"Следующая команда\" (300)", "commands", 0, L"next_cmd"},
        {"input of an input action that does not exist", on_event(ev::input, [](command& c) { c.set_ev_num(300); }),
         missing, "commands", 0, L"inp_ev_num"},
        {"set-point value off the channel's scale",
         [a, kind](Device& d) {
             // The scale is set here so that the outcome does not depend on the range the input
             // had: 500 is then above the upper end of 100. The command names the input by its
             // position a, not by a + 1 as the regulators do.
             analog(d, a, kind).set_sc(scale(0, 100));
             command& c = enabled_command(d);
             c.set_event_type(ev::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::limval);
             c.set_ev_num(a);
             c.set_ev_value(500);
         },
         L"Устанавливаемое число выходит за пределы", "commands", 0, L"lim_val"},
        {"output action without an active output", on_event(ev::output, [](command&) {}),
         L"В поле \"Канал\" не задано значение", "commands", 0, L"out_ev_num"},
        {"scheme of a screen action that does not exist",
         on_event(ev::screen, [](command& c) { c.set_detail_scr_type(cmd_detail_scr_definition::tomnemo); }),
         L"В поле \"Номер экрана\" не задано значение", "commands", 0, L"scr_ev_num"},
        {"next command in a loop", [](Device& d) { enabled_command(d).set_next_cmd(1); },
         L" Значение поля \"Следующая команда\" создает бесконечный цикл", "commands", 0, L"next_cmd"},
        {"inactive stage of a cycle event",
         [](Device& d) {
             // Stages are numbered from 0 in the command and from 1 in the message, so 2 is
             // reported as stage 3.
             command& c = enabled_command(d);
             c.set_event_type(cmd_event_type_definition::cycle);
             c.set_ev_num(2);
         },
         L"Стадия 3 неактивна", "commands", 0, L"cycl_ev_num"},
    };
}

template <class Device>
extern_chan& enabled_extern(Device& d)
{
    // No external device is chosen or switched on here, and the row "inactive external device"
    // depends on that: it calls this helper and changes nothing more.
    extern_chan& c = d.exts()[0];
    c.set_enabled(true);
    return c;
}

// External channels of analog kind.
template <class Device>
std::vector<navigate_walk::step<Device>> extern_steps()
{
    return {
        {"coefficient m of an external channel", [](Device& d) { enabled_extern(d).set_m(150); },
         L"Поправочный коэффициент m", "exts", 0, L"m"},
        {"inactive external device", [](Device& d) { enabled_extern(d); }, L"Внешнее устройство 1 неактивно", "exts", 0,
         L"devnum"},
        {"negative zero binding", [](Device& d) { enabled_extern(d).set_zero_value(-5); },
         L"Привязка к минимуму не может быть отрицательной", "exts", 0, L"zero_value"},
        {"coefficient n of an external channel", [](Device& d) { enabled_extern(d).set_n(-150); },
         L"Поправочный коэффициент n", "exts", 0, L"n"},
        {"scale of an external channel crossed", [](Device& d) { enabled_extern(d).set_sc(scale(100, 0)); },
         L"Нижний предел шкалы должен быть меньше", "exts", 0, L"Umin"},
        {"set point L of an external channel off the scale",
         [](Device& d) { enabled_extern(d).set_lim(limit_definition::L, limit(true, 5000)); }, L"Уставка L ", "exts", 0,
         L"lim"},
        {"set point H of an external channel off the scale",
         [](Device& d) { enabled_extern(d).set_lim(limit_definition::H, limit(true, 5000)); }, L"Уставка H ", "exts", 0,
         L"lim"},
        {"time of the rising rate of an external channel",
         [](Device& d) {
             // The counterpart of the falling rate on an input: HS is the set point of the rising
             // rate, so it is switched on before its time is set to 0.
             extern_chan& c = enabled_extern(d);
             c.set_lim(limit_definition::HS, limit(true, 1));
             c.set_speed_up(0);
         },
         L"Поле времени уставки V+", "exts", 0, L"speed_up"},
    };
}

// Element i of scheme m, of the kind and channel given, in a row of its own so that no two meet.
template <class Device>
msch_element& element(Device& d, unsigned m, unsigned i, msch_element_definition::value_type kind, unsigned chan)
{
    // Schemes and elements are added as needed and never removed, so a row may call this several
    // times on one scheme. Asking for element 2 of scheme 1 in an empty device also makes scheme 0
    // and elements 0 and 1.
    if (d.mschs().size() <= m)
        d.mschs().resize(m + 1);
    msch& s = d.mschs()[m];
    if (s.size() <= i)
        s.resize(i + 1);
    // Each element is 20 high and the tops are 60 apart, so element 0 covers 0 to 20 and element 1
    // covers 60 to 80, with a gap of 40. Every call lays out the whole scheme anew, which undoes
    // an earlier move; a row that wants to shift an element must do so after its last call.
    for (unsigned k = 0; k < s.size(); ++k) {
        s[k].set_left(0);
        s[k].set_top(int(k) * 60);
        s[k].set_width(20);
        s[k].set_height(20);
    }
    msch_element& e = s[i];
    e.set_type(kind);
    e.set_chan(chan);
    return e;
}

// Mimic schemes: a record on an element selects the element in the list; one on the scheme the
// scheme; those of the list have no item.
template <class Device>
std::vector<navigate_walk::step<Device>> msch_steps()
{
    using ek = msch_element_definition;
    // The item number is a thousand for each scheme, counted from 1, plus the element, also from
    // 1. Scheme index 1 is 2000 and its element index 2 is 2003; the first element of the first
    // scheme is 1001.
    const int scheme_1 = 2000;
    return {
        {"element on a channel that does not exist", [](Device& d) { element(d, 1, 1, ek::value, 300); }, L"У элемента",
         "msch", scheme_1 + 2, L""},
        {"element on an inactive stage", [](Device& d) { element(d, 1, 2, ek::cyclestage, 2); }, L"У элемента", "msch",
         scheme_1 + 3, L""},
        {"element on an inactive command", [](Device& d) { element(d, 0, 0, ek::command, 3); }, L"У элемента", "msch",
         1001, L""},
        {"elements that meet",
         [](Device& d) {
             // The move comes last because the second call would put the tops back. With its top
             // at 50, element 0 covers 50 to 70 and meets element 1, which covers 60 to 80.
             element(d, 1, 1, ek::value, 1);
             element(d, 1, 0, ek::value, 1).set_top(50);
         },
         L"Значение 1 и Значение 2 пересекаются", "msch", scheme_1, L""},
        {"too many elements",
         [](Device& d) {
             // The call makes sure that scheme 1 exists before it is indexed; its single element
             // is then joined by others until there are 60.
             element(d, 1, 0, ek::none, 0);
             d.mschs()[1].resize(60);
         },
         L"Количество элементов превышает", "msch", scheme_1, L""},
        {"too many schemes",
         [](Device& d) {
             // The fault needs both the number of schemes and the double setting. d.gen() is
             // copied into g, so the flag reaches the device only through set_gen.
             d.mschs().resize(6);
             auto g = d.gen();
             g.set_double_msch(true);
             d.set_gen(g);
         },
         L"Количество мнемосхем превышает", "", navigate_walk::any_item, L""},
    };
}

// Mimic schemes of the layout of four schemes, two when large, on a module without stages or
// commands: channel 20 names no input of its boards.
template <class Device>
std::vector<navigate_walk::step<Device>> small_msch_steps()
{
    using ek = msch_element_definition;
    // Items are numbered as in msch_steps: 2000 for the scheme at index 1, with the element's
    // number added.
    const int scheme_1 = 2000;
    return {
        {"element on a channel that does not exist", [](Device& d) { element(d, 1, 1, ek::value, 300); }, L"У элемента",
         "msch", scheme_1 + 2, L""},
        {"element on an input the boards lack", [](Device& d) { element(d, 0, 0, ek::value, 20); }, L"У элемента",
         "msch", 1001, L""},
        {"elements that meet",
         [](Device& d) {
             element(d, 1, 1, ek::value, 1);
             element(d, 1, 0, ek::value, 1).set_top(50);
         },
         L"Значение 1 и Значение 2 пересекаются", "msch", scheme_1, L""},
        {"too many elements",
         [](Device& d) {
             element(d, 1, 0, ek::none, 0);
             d.mschs()[1].resize(60);
         },
         L"Количество элементов превышает", "msch", scheme_1, L""},
        {"three schemes when large",
         [](Device& d) {
             // Three schemes are one more than the 2 named in the message, and that limit applies
             // with the double setting on. The setting is changed in a copy and written back.
             d.mschs().resize(3);
             general g = d.gen();
             g.set_double_msch(true);
             d.set_gen(g);
         },
         L"Количество мнемосхем превышает 2", "", navigate_walk::any_item, L""},
    };
}

// A formula on a table channel where a value is wanted: the record (cause 0) selects the channel.
template <class Device>
navigate_walk::step<Device> table_calc_step()
{
    return {"formula on a table channel",
            [](Device& d) {
                // Channels are named from 1, so Р2 in the formula is the channel at index 1, which
                // is why that one becomes a table here. Were it of another kind, the formula would
                // be acceptable.
                calc(d, 1, calc_type_definition::tbl);
                calc(d, 0, calc_type_definition::fml).set_formula(calc_formula(L"Р2+1"));
            },
            L"Расчетный канал Р2 должен быть не табличным",
            "calcs",
            0,
            L""};
}

// A control element on a regulator switched off, where the module has regulators.
template <class Device>
navigate_walk::step<Device> control_element_step()
{
    // The row does not switch a regulator off; it counts on the device having it off already. The
    // control is element 1 of scheme 0, hence item 1002, and an element 0 is made along with it.
    return {"element on a regulator switched off",
            [](Device& d) { element(d, 0, 1, msch_element_definition::control, 118); },
            L"У элемента",
            "msch",
            1002,
            L""};
}

// Commands on the first regulator, where the module has regulators.
template <class Device>
std::vector<navigate_walk::step<Device>> regulator_command_steps()
{
    using cont = cmd_detail_cont_definition;
    // Sets the event to the regulator kind, then the action, then lets f fill in the details,
    // which belong to that action. The regulator is not switched on, and the first row needs just
    // that.
    auto on_loop = [](cont::value_type action, auto f) {
        return [action, f](Device& d) {
            command& c = enabled_command(d);
            c.set_event_type(cmd_event_type_definition::cont);
            c.set_detail_cont_type(action);
            f(c);
        };
    };
    return {
        {"regulator of a command switched off", on_loop(cont::set_mode, [](command&) {}), L"Регулятор неактивен",
         "commands", 0, L""},
        {"coefficient Ko of a command zero",
         on_loop(cont::set_coeff,
                 [](command& c) {
                     // The command must say which coefficient it sets before the 0 can be judged
                     // as a value of Ko.
                     c.set_cont_coeff_type(cmd_cont_coeff_definition::ko_);
                     c.set_ev_value(0);
                 }),
         L"Значение коэффициента Ко должно быть", "commands", 0, L"cont_ev_value"},
        {"ban of mode P",
         on_loop(cont::ban_mode, [](command& c) { c.set_cont_mode_type(cmd_cont_mode_definition::mode_r); }),
         L"Режим Р не будет запрещен", "commands", 0, L"cont_mode"},
        control_element_step<Device>(),
    };
}

// The trends' memory overrun, a record of the whole list: it leads to the first trend.
template <class Device>
navigate_walk::step<Device> trend_memory_step()
{
    return {"trend memory overrun",
            [](Device& d) {
                // The memory is shared by the trends, so every one of them gets the same length
                // and period, however many the device has. The row changes neither their channels
                // nor whether they are switched on.
                for (unsigned i = 0; i < d.trends().size(); ++i) {
                    trend& t = d.trends()[i];
                    t.set_length(trend_length_definition::y1);
                    t.set_period(trend_period_definition::ms500);
                }
            },
            L"Память трендов превышена",
            "trends",
            0,
            L""};
}

// The document at firmware `old`.
template <class Device>
void at_version(Device& d, modif::version old)
{
    // The version is changed in a copy of the mod record and written back, so the other data of
    // the record stays as it was.
    modif m = d.mod();
    m.set_ver(old);
    d.set_mod(m);
}

// A screen action that goes to a regulator, on a firmware `old` that has it not, leads to the
// action's kind; where the module has regulators.
template <class Device>
navigate_walk::step<Device> toreg_version_step(modif::version old)
{
    // The same version goes into the device and into the message, where its text is made when the
    // row is built. The lambda keeps its own copy for the later call. The caller must give a
    // version from before the action came in, or there is nothing to report.
    return {"screen action to a regulator before its firmware",
            [old](Device& d) {
                at_version(d, old);
                command& c = enabled_command(d);
                c.set_event_type(cmd_event_type_definition::screen);
                c.set_detail_scr_type(cmd_detail_scr_definition::toreg);
            },
            L"В версии " + old.str() + L" отсутствует действие 'Перейти в регулятор'",
            "commands",
            0,
            L"detail_scr_type"};
}

// An icon that draws a fan, on a firmware `old` that has it not, selects the element.
template <class Device>
navigate_walk::step<Device> fan_version_step(modif::version old)
{
    return {"fan of an icon before its firmware",
            [old](Device& d) {
                // The version is set first and the icon after it. The element is the first of
                // scheme 0, so the item is 1001, and the message is expected to name both the
                // version and an element.
                at_version(d, old);
                element(d, 0, 0, msch_element_definition::icon, 1).set_icon(msch_icon_definition::fan);
            },
            L"В версии " + old.str() + L" у элемента",
            "msch",
            1001,
            L""};
}

// The rows of every unit kind the family's modules share.
template <class Device>
std::vector<navigate_walk::step<Device>> shared_steps(
    unsigned a, unsigned b, analog_input_definition::value_type kind = analog_input_definition::tp, bool current = true)
{
    // The kind goes to channel_steps and also to command_steps, so input a is of one kind
    // throughout. With the default thermocouple the row on absolute zero is included. A board
    // without current inputs passes current as false, and b is then unused. A module without
    // stages or commands cannot use this set and has to join the groups it needs itself.
    auto rows = channel_steps<Device>(a, b, kind, current);
    navigate_walk::append(rows, output_steps<Device>());
    navigate_walk::append(rows, settings_steps<Device>());
    navigate_walk::append(rows, stage_steps<Device>());
    navigate_walk::append(rows, trend_steps<Device>());
    navigate_walk::append(rows, command_steps<Device>(a, kind));
    navigate_walk::append(rows, extern_steps<Device>());
    navigate_walk::append(rows, msch_steps<Device>());
    return rows;
}

} // namespace navigate_family46
