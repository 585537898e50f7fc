#pragma once
// The navigate walk's rows that the КОРДА-46 modules share: analog inputs and calculated channels
// of each kind with their points.

#include "kit/navigate_walk.hpp"
#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/extern_chan.hpp"
#include "model/general.hpp"
#include "model/output.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <functional>
#include <vector>

namespace navigate_family46 {

using namespace ::kit;

// Analog inputs a and b of the internal board; the page's list keys them by channel number.
template <class Device>
analog_input& analog(Device& d, unsigned i, analog_input_definition::value_type type)
{
    auto& in = *dynamic_cast<analog_input*>(d.inps()[0][i]);
    if (in.type().value() != type)
        in.set_type(type);
    in.set_enabled(true);
    return in;
}

template <class Device>
calc_input& calc(Device& d, unsigned i, calc_type_definition::value_type type)
{
    auto& c = d.calcs()[i];
    c.set_enabled(true);
    c.set_type(type);
    c.set_sc(scale(0, 100));
    return c;
}

// Analog inputs and calculated channels of each kind. Inputs a and b take the kind given; current inputs and thermocouples only where the board has them.
template <class Device>
std::vector<navigate_walk::step<Device>> channel_steps(unsigned a, unsigned b, analog_input_definition::value_type kind,
                                                       bool current)
{
    std::vector<navigate_walk::step<Device>> rows = {
        {"filter time of an input", [a, kind](Device& d) { analog(d, a, kind).set_filter(30); }, L"Время фильтрации",
         "inputs", int(a), L"filter_time"},
        {"coefficient m", [a, kind](Device& d) { analog(d, a, kind).set_m(200); }, L"Поправочный коэффициент m",
         "inputs", int(a), L"m"},
        {"coefficient n", [a, kind](Device& d) { analog(d, a, kind).set_n(-200); }, L"Поправочный коэффициент n",
         "inputs", int(a), L"n"},
        {"table point",
         [](Device& d) {
             calc_table t;
             t.resize(4);
             t[2] = 200000;
             calc(d, 1, calc_type_definition::tbl).set_table(t);
         },
         L"Значение 3-й точки", "calcs", 1, L"td", "table_points", 3},
        {"hand-input list item",
         [](Device& d) {
             calc_const k;
             k.set_list_only(true);
             k.resize(3);
             k[0] = {L"А", 0};
             k[1] = {L"Б", 500};
             k[2] = {L"В", 50};
             calc(d, 2, calc_type_definition::hand).set_const(k);
         },
         L"Значение 2-го пункта", "calcs", 2, L"td", "const_tbl", 2},
        {"initial value of a formula channel",
         [](Device& d) {
             auto& c = calc(d, 0, calc_type_definition::fml);
             c.set_formula(calc_formula(L"I1"));
             c.set_init_value(500);
         },
         L"Начальное значение", "calcs", 0, L"init"},
    };
    if (current) {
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
    if (kind == analog_input_definition::tp)
        rows.push_back({"scale below absolute zero",
                        [a, kind](Device& d) { analog(d, a, kind).set_sc(scale(-300, 100)); },
                        L"Значение нижнего предела шкалы не должны", "inputs", int(a), L"low"});
    return rows;
}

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
    output& o = out(d, 0, type);
    out_algo a;
    a.resize(4);
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    o.set_algo(true, slot);
    o.set_alg(a, slot);
}

// Outputs with both triggers; the delays and the result block have no field and select the output.
template <class Device>
std::vector<navigate_walk::step<Device>> output_steps()
{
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
             output& o = out(d, 0, out_type_definition::signal);
             o.set_algo(true, 0);
         },
         L"В формуле срабатывания не задан алгоблок РЕЗ", "outputs", first, L""},
    };
}

using navigate_walk::with_general;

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
             n.set_use_sntp(true);
             n.set_sntp_ip({});
         }),
         L"Не задан sntp сервер", "network", any_item, L"sntp_ip"},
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
    };
}

// Regulators, where the module has them.
template <class Device>
std::vector<navigate_walk::step<Device>> regulator_steps()
{
    using navigate_walk::any_item;
    return {
        {"Umax of a regulator",
         [](Device& d) {
             d.regs()[0].set_enabled(true);
             d.regs()[0].set_Umax(150);
         },
         L"Umax", "regs", any_item, L"Umax"},
    };
}

template <class Device>
stage& timed_stage(Device& d)
{
    stage& s = d.cycle()[0];
    s.set_enabled(true);
    s.set_infinite(false);
    s.set_duration({0, 1, 0});
    return s;
}

// Stages of the cyclogram and their points.
template <class Device>
std::vector<navigate_walk::step<Device>> stage_steps()
{
    return {
        {"repeat count", [](Device& d) { timed_stage(d).set_step_count(120); }, L"Количество повторений должно быть",
         "cycle", 0, L"step_count"},
        {"stage length", [](Device& d) { timed_stage(d).set_duration({}); }, L"Длительность стадии должна быть",
         "cycle", 0, L"duration"},
        {"next stage inactive", [](Device& d) { timed_stage(d).set_next(2); }, L"Переход на следующую стадию", "cycle",
         0, L"next"},
        {"point without a command",
         [](Device& d) {
             stage& s = timed_stage(d);
             s.resize(2);
             s[0].command_num = 1;
         },
         L"В точке 2 не задана команда", "cycle", 0, L"td", "point_tbl", 2, 4},
    };
}

// Trends and trend groups; a group's record on one of its places leads to the place's trend.
template <class Device>
std::vector<navigate_walk::step<Device>> trend_steps()
{
    return {
        {"trend scale",
         [](Device& d) {
             trend& t = d.trends()[1];
             t.set_enabled(true);
             t.set_chan(2);
             t.set_sc(scale(10, 10));
         },
         L"Нижний предел шкалы не должен совпадать", "trends", 1, L"low"},
        {"inactive trend of a group",
         [](Device& d) {
             d.trend_group().resize(3);
             d.trend_group()[2][0] = 5;
         },
         L"Тренд 5 неактивен", "trends_groups", 2, L"td", "data", 1, 1},
    };
}

template <class Device>
command& enabled_command(Device& d)
{
    command& c = d.cmds()[0];
    c.set_enabled(true);
    return c;
}

// Commands: the next command and a stage that starts them.
template <class Device>
std::vector<navigate_walk::step<Device>> command_steps()
{
    return {
        {"next command in a loop", [](Device& d) { enabled_command(d).set_next_cmd(1); },
         L" Значение поля \"Следующая команда\" создает бесконечный цикл", "commands", 0, L"next_cmd"},
        {"inactive stage of a cycle event",
         [](Device& d) {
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
    };
}

// The rows of every unit kind the family's modules share.
template <class Device>
std::vector<navigate_walk::step<Device>> shared_steps(
    unsigned a, unsigned b, analog_input_definition::value_type kind = analog_input_definition::tp, bool current = true)
{
    auto rows = channel_steps<Device>(a, b, kind, current);
    for (auto& s : output_steps<Device>())
        rows.push_back(std::move(s));
    for (auto& s : settings_steps<Device>())
        rows.push_back(std::move(s));
    for (auto& s : stage_steps<Device>())
        rows.push_back(std::move(s));
    for (auto& s : trend_steps<Device>())
        rows.push_back(std::move(s));
    for (auto& s : command_steps<Device>())
        rows.push_back(std::move(s));
    for (auto& s : extern_steps<Device>())
        rows.push_back(std::move(s));
    return rows;
}

} // namespace navigate_family46
