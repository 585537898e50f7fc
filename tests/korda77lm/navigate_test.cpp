// Every record of the КОРДА-77.ЛМ model's own validation for the units that have pages, walked
// through the editor window as the validation list does on a double click.
#include "kit/navigate_family46.hpp"
#include "kit/navigate_walk.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <array>

namespace k77lm_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda77lm>;

// The fieldset of priority p (from 1) on the lamps page.
std::string priority(int p)
{
    // nth-child counts from 1 and counts all sibling elements, so p hits the right fieldset while
    // the priority groups stand first in their parent. The model numbers priorities from 0: a
    // fault put in formula index 2 is looked for under priority(3).
    return "fieldset[name='prior_group']:nth-child(" + std::to_string(p) + ")";
}

// A step's change of the network settings.
template <class F>
std::function<void(korda77lm&)> with_net(F f)
{
    // f is captured by value because the returned function is called after with_net has returned;
    // a reference to the parameter would dangle by then.
    return [f](korda77lm& d) {
        // s is a copy, so the change reaches the model only through set_net. A step that edits the
        // settings any other way would leave d as it was and find no record.
        network_settings s = d.net();
        f(s);
        d.set_net(s);
    };
}

// Channel number of output index 0. The outputs page selects by channel, not by index, so a fault
// on d.outs()[9] is expected at item 122 + 9 = 131.
constexpr int first_out = 122;

// Leaves the output without any formula. The step on output 12 depends on that for its missing
// formula record; steps about something else start from formula_set. The result refers into d, so
// a caller can chain further changes but must not keep it longer than the model.
output& enabled_output(korda77lm& d, unsigned n, out_type_definition::value_type type)
{
    output& o = d.outs()[n];
    o.set_enabled(true);
    o.set_type(type);
    return o;
}

// The switch-on formula of output n names input Д1.01, so that only the record looked for is left.
output& formula_set(korda77lm& d, unsigned n, out_type_definition::value_type type)
{
    // Formula index 0 is the switch-on one and 1 the switch-off one. Just index 0 is filled here,
    // so a discrete output made this way still lacks its switch-off formula, which is the very
    // record the step on output 47 expects.
    output& o = enabled_output(d, n, type);
    out_formula f;
    f.set_chan(0, 0, out_formula::STATE_BIT, 0);
    o.set_fml(f, 0);
    return o;
}

// Switches the command on and leaves the rest at its defaults, so that what a step sets afterwards
// is its one deviation from a plain command.
command& enabled_command(korda77lm& d, unsigned n)
{
    command& c = d.cmds()[n];
    c.set_enabled(true);
    return c;
}

// Sets what the command acts on but not the target number. The output and screen steps use it as
// it is and expect the record for a missing value; the lamp and stage steps add set_ev_num.
command& acting(korda77lm& d, unsigned n, cmd_event_type_definition::value_type e)
{
    command& c = enabled_command(d, n);
    c.set_event_type(e);
    return c;
}

// Gives a stage a length and, on request, points with a command. With the default of no points the
// stage still draws the record for missing control points, which the step on stage 4 looks for.
stage& timed_stage(korda77lm& d, unsigned n, unsigned points = 0)
{
    stage& s = d.cycle()[n];
    s.set_enabled(true);
    // A stage whose duration is empty gets a record of its own, as the step on stage 0 shows, so
    // the helper gives a length and that step takes it away again.
    s.set_duration({0, 1, 0});
    s.set_point_cnt(points);
    // Command number 0 stands for no command and is reported, so the points start with 1; the step
    // on stage 1 puts one of them back to 0.
    for (unsigned i = 0; i < points; ++i)
        s[i].command_num = 1;
    return s;
}

// Enables external channel n and gives it the type with code 0, built from the code and not from a
// named value. External channel n has the channel number 98 + n, which is how formulas and
// commands refer to it.
extern_chan& analog_extern(korda77lm& d, unsigned n)
{
    extern_chan& c = d.exts()[n];
    c.set_enabled(true);
    c.set_type(tagged_enum<extern_chan_type_definition>(0));
    return c;
}

std::vector<step> output_steps()
{
    using T = out_type_definition;
    // A row holds a title, the change made to the model, the text looked for, then the page, the
    // item and the field the record must lead to. The text can be a fragment of the message, such
    // as "Алгоблок Алг РЕЗ: ", which leaves out what follows the colon.
    return {
        {"an external board beyond the eighth", [](korda77lm& d) { formula_set(d, 9, T::signal).set_butt(9); },
         L"Значение поля \"Номер внешнего табло\" должно быть от 1 до 8", "outputs", first_out + 9, L"butt"},
        {"a signal output without its formula", [](korda77lm& d) { enabled_output(d, 12, T::signal); },
         L"Формула срабатывания: Формула не задана", "outputs", first_out + 12, L"formula1"},
        {"a regulating output without its switch-off formula", [](korda77lm& d) { formula_set(d, 47, T::discrete); },
         L"Формула отключения: Формула не задана", "outputs", first_out + 47, L"formula2"},
        {"a switch-off text that does not parse",
         [](korda77lm& d) { formula_set(d, 20, T::discrete).set_invalid_formula(L"(x", 1); },
         L"Синтаксическая ошибка в формуле отключения", "outputs", first_out + 20, L"formula2"},
        {"a switch-on formula on an inactive external channel",
         [](korda77lm& d) {
             // The switch-on formula itself has to name the inactive channel, so formula_set with
             // its input Д1.01 is no use here. Channel 98 is exts()[0], which this step leaves
             // disabled.
             out_formula f;
             f.set_chan(0, 98, out_formula::STATE_BIT, 0);
             enabled_output(d, 3, T::signal).set_fml(f, 0);
         },
         L"Формула срабатывания: Внешний канал", "outputs", first_out + 3, L"formula1"},
        {"a switch-off block on an inactive external channel",
         [](korda77lm& d) {
             // The switch-on formula is filled first so that the record comes from the switch-off
             // side. The blocks are copied, the last one, reported as РЕЗ, is pointed at channel
             // 99, and the copy is put back. An output takes the formula index as the last
             // argument, whereas a lamp takes it first.
             output& o = formula_set(d, 30, T::discrete);
             out_algo a = o.alg(1);
             a[a.size() - 1].args[0].channel = 99;
             o.set_algo(true, 1);
             o.set_alg(a, 1);
         },
         L"Алгоблок Алг РЕЗ: ", "outputs", first_out + 30, L"formula2"},
    };
}

std::vector<step> command_steps()
{
    using ev = cmd_event_type_definition;
    // Numbering differs between fields. next_cmd counts from 1, so command index 4 with next
    // command 5 runs itself. ev_num counts from 0: 2 is reported as lamp 03, 6 as stage 7, and 24
    // is the sound.
    return {
        {"a command that runs itself next", [](korda77lm& d) { enabled_command(d, 4).set_next_cmd(5); },
         L" Значение поля \"Следующая команда\" создает бесконечный цикл", "commands", 4, L"next_cmd"},
        {"a cause channel that is inactive",
         [](korda77lm& d) {
             // The cause is set to a channel event along with the channel it refers to. Channel 98
             // is exts()[0], disabled in this step.
             command& c = enabled_command(d, 0);
             c.set_cause_type(cmd_cause_type_definition::chanon);
             c.set_cs_chan(98);
         },
         L"Внешний канал", "commands", 0, L"cs_chan"},
        {"set points switched on a discrete input",
         [](korda77lm& d) { acting(d, 7, ev::input).set_detail_inp_type(cmd_detail_inp_definition::limon); },
         L"Для действия", "commands", 7, L"inp_ev_num"},
        {"an output action without an active output", [](korda77lm& d) { acting(d, 2, ev::output); },
         L"В поле \"Канал\" не задано значение", "commands", 2, L"out_ev_num"},
        {"a lamp that is inactive", [](korda77lm& d) { acting(d, 9, ev::lamp).set_ev_num(24); }, L"Звук неактивен",
         "commands", 9, L"lamp_ev_num"},
        {"a lamp priority that is inactive",
         [](korda77lm& d) {
             // The lamp itself must be on, otherwise the record would be about the lamp, as in the
             // step before, and not about its priority. Priority II stays off because no
             // set_fenabled call is made.
             d.lmps()[2].set_enabled(true);
             command& c = acting(d, 10, ev::lamp);
             c.set_ev_num(2);
             c.set_lamp_prior(cmd_lamp_prior_definition::prior_2);
         },
         L"Лампа 03 II приоритет неактивен", "commands", 10, L"lamp_ev_num"},
        {"a scheme screen without a scheme", [](korda77lm& d) { acting(d, 11, ev::screen); },
         L"В поле \"Номер экрана\" не задано значение", "commands", 11, L"scr_ev_num"},
        {"a stage that is inactive", [](korda77lm& d) { acting(d, 12, ev::cycle).set_ev_num(6); },
         L"Стадия 7 неактивна", "commands", 12, L"cycl_ev_num"},
    };
}

std::vector<step> stage_steps()
{
    // The items here are stage indexes from 0. Rows about a point go on with the table's name, its
    // row and its column. Table rows count points from 1, like the messages: a fault in point
    // index 2 is expected in row 3 and reported as point 3.
    return {
        {"a repeat count above 99", [](korda77lm& d) { timed_stage(d, 3).set_step_count(120); },
         L"Количество повторений должно быть", "cycle", 3, L"step_count"},
        {"a stage without length", [](korda77lm& d) { timed_stage(d, 0).set_duration({}); },
         L"Длительность стадии должна быть", "cycle", 0, L"duration"},
        {"a next stage that is inactive", [](korda77lm& d) { timed_stage(d, 5).set_next(2); },
         L"Переход на следующую стадию", "cycle", 5, L"next"},
        {"a point without a command", [](korda77lm& d) { timed_stage(d, 1, 3)[2].command_num = 0; },
         L"В точке 3 не задана команда", "cycle", 1, L"td", "point_tbl", 3, 4},
        {"an event point without an output",
         [](korda77lm& d) { timed_stage(d, 2, 2)[1].type = event_point_type_definition::event; },
         L"В точке 2 не задан выход", "cycle", 2, L"td", "point_tbl", 2, 3},
        {"a time point past the stage's end",
         [](korda77lm& d) {
             // The time equals the stage's own duration of {0, 1, 0}, so this is the boundary
             // case: a point exactly at the end already counts as past it.
             timed_stage(d, 19, 2)[0].time = {0, 1, 0};
         },
         L"Точка 1 значение времени превышает длину стадии", "cycle", 19, L"time_td", "point_tbl", 1, 2},
        {"a stage without points", [](korda77lm& d) { timed_stage(d, 4); }, L"Не заданы точки управления", "cycle", 4,
         L""},
    };
}

std::vector<step> extern_steps()
{
    // Items are indexes into exts(), from 0. The device number also starts at 0, so set_devnum(7)
    // names the device reported as 8, the last of the eight.
    return {
        {"an inactive external device among the eight", [](korda77lm& d) { analog_extern(d, 6).set_devnum(7); },
         L"Внешнее устройство 8 неактивно", "exts", 6, L"devnum"},
        {"a coefficient m beyond 99", [](korda77lm& d) { analog_extern(d, 1).set_m(150); },
         L"Поправочный коэффициент m", "exts", 1, L"m"},
        {"a coefficient n beyond 99", [](korda77lm& d) { analog_extern(d, 2).set_n(-150); },
         L"Поправочный коэффициент n", "exts", 2, L"n"},
        {"a crossed scale", [](korda77lm& d) { analog_extern(d, 23).set_sc(scale(100, 0)); },
         L"Нижний предел шкалы должен быть меньше", "exts", 23, L"Umin"},
        {"a negative zero binding", [](korda77lm& d) { analog_extern(d, 0).set_zero_value(-5); },
         L"Привязка к минимуму не может быть отрицательной", "exts", 0, L"zero_value"},
        {"a set point off the scale",
         [](korda77lm& d) { analog_extern(d, 4).set_lim(limit_definition::H, limit(true, 5000)); }, L"Уставка H ",
         "exts", 4, L"lim"},
        {"a rising rate without its time",
         [](korda77lm& d) {
             // Limit HS is the one the message calls V+, as LS is V- on the analog inputs. It is
             // switched on with a rate of 1, so the zero time belongs to a set point in use.
             extern_chan& c = analog_extern(d, 5);
             c.set_lim(limit_definition::HS, limit(true, 1));
             c.set_speed_up(0);
         },
         L"Поле времени уставки V+", "exts", 5, L"speed_up"},
    };
}

// The family's scheme records, where channel 300 is an algorithm block's result here, and those of
// this module: a stage the cyclogram lacks (an error) and an element on an output that is off; each
// selects the element it names.
std::vector<step> msch_steps()
{
    using ek = msch_element_definition;
    // The item of an element is (scheme index + 1) * 1000 + element index + 1: scheme 1, element 0
    // gives 2001, and scheme 0, element 2 gives 1003.
    std::vector<step> rows;
    // The family's row is dropped by the text of its title. If that title is reworded there, the
    // row slips back in and stands beside the module's own row on channel 400. Moving the rows out
    // is fine because the looped-over list is a temporary.
    for (step& s : navigate_family46::msch_steps<korda77lm>())
        if (std::string_view(s.what) != "element on a channel that does not exist")
            rows.push_back(std::move(s));
    navigate_walk::append(rows, {
                                    {"element on a channel that does not exist",
                                     [](korda77lm& d) { navigate_family46::element(d, 1, 1, ek::value, 400); },
                                     L"У элемента", "msch", 2002, L""},
                                    {"element on a stage beyond the cyclogram",
                                     [](korda77lm& d) { navigate_family46::element(d, 1, 0, ek::cyclestage, 20); },
                                     L"Стадия 20 не существует", "msch", 2001, L""},
                                    {"element on an output that is off",
                                     [](korda77lm& d) { navigate_family46::element(d, 0, 2, ek::gauge, 122); },
                                     L"У элемента Стрелочный индикатор 3", "msch", 1003, L""},
                                });
    return rows;
}

// Declared ahead because steps() calls it and the long list is defined after steps().
std::vector<step> page_steps();

// A step's change of the general settings.
template <class F>
std::function<void(korda77lm&)> with_gen(F f)
{
    // Works as with_net does, with f held by value and the settings copied, changed and put back
    // whole through set_gen.
    return [f](korda77lm& d) {
        general g = d.gen();
        f(g);
        d.set_gen(g);
    };
}

// A step's change of the first input of a universal temperature module in bus slot 0 (input 50).
template <class F>
std::function<void(korda77lm&)> with_bus_input(F f)
{
    // Prepares the bus module and then hands f the input itself. The input is a reference into the
    // model, so f's changes take effect at once and nothing has to be put back.
    return [f](korda77lm& d) {
        // The modification is set before the input is fetched, because the kind of module in the
        // slot decides what stands at inps()[5][0]. The cast below is to a reference, so it throws
        // std::bad_cast if that input is not an analog one.
        modif m = d.mod();
        m.set_ext_inp(0, ext_kind(5));
        d.set_mod(m);
        auto& in = dynamic_cast<analog_input&>(*d.inps()[5][0]);
        in.set_enabled(true);
        f(in);
    };
}

// Called once to cut the list into parts and again inside the tests to walk them, so it must give
// the same rows in the same order on each call. Rows that depended on outside state could shift
// between the two.
std::vector<step> steps()
{
    std::vector<step> rows = output_steps();
    navigate_walk::append(rows, command_steps());
    navigate_walk::append(rows, stage_steps());
    navigate_walk::append(rows, extern_steps());
    navigate_walk::append(rows, page_steps());
    navigate_walk::append(rows, msch_steps());
    return rows;
}

std::vector<step> page_steps()
{
    // The general and network pages show one set of settings and no numbered list, hence any_item.
    // On the lamps page and for an input's limits the same field name occurs more than once, so
    // those rows end with a selector that picks the right group.
    return {
        {"a brightness out of range", with_gen([](general& g) { g.set_light_level(13); }),
         L"Значение яркости индикатора", "general", navigate_walk::any_item, L"light_level"},
        {"no backlight time", with_gen([](general& g) { g.set_light_delay(0); }),
         L"Время отключения подсветки индикатора", "general", navigate_walk::any_item, L"light_delay"},
        {"an acknowledgement input that switches itself off",
         [](korda77lm& d) {
             // set_self belongs to discrete inputs, hence the cast. The input is inps()[0][4],
             // while ack_chan counts from 1, so 5 names the same input, shown in the message as
             // Д1.05.
             auto& in = dynamic_cast<discrete_input&>(*d.inps()[0][4]);
             in.set_enabled(true);
             in.set_self(true);
             general g = d.gen();
             g.set_ack_chan(5);
             d.set_gen(g);
         },
         L"Для канала Вход Д1.05, дублирующего кнопку квитирования", "general", navigate_walk::any_item, L"ack_chan"},
        {"an inverted buzzer output",
         [](korda77lm& d) {
             d.outs()[1].set_enabled(true);
             d.outs()[1].set_invers(true);
             general g = d.gen();
             // Counted from 1 like the acknowledgement channel: outs()[1] has channel 122 + 1 =
             // 123, so the setting holds 124.
             g.set_sound_chan(124);
             d.set_gen(g);
         },
         L"Для канала", "general", navigate_walk::any_item, L"sound_chan"},

        {"a second motor-hours counter",
         [](korda77lm& d) {
             // One counter alone is accepted, so two inputs are marked. The record falls on the
             // later one, which is why the row expects item 7 and not 2.
             for (unsigned i : {2u, 7u}) {
                 auto& in = dynamic_cast<discrete_input&>(*d.inps()[0][i]);
                 in.set_enabled(true);
                 in.set_moto(true);
             }
         },
         L"Счетчик моточасов уже задан для канала", "inputs", 7, L"moto"},
        {"a discrete input's switch-on delay too long",
         [](korda77lm& d) {
             // The enabling and the delay are reached through the common input pointer, so no cast
             // to discrete_input is needed here.
             d.inps()[0][3]->set_enabled(true);
             d.inps()[0][3]->set_del_on(30.f);
         },
         // Both delays share one cause: the page and the input, no field, as on the family's pages.
         L"Задержка включения должна быть в диапазоне", "inputs", 3, L""},
        {"an analog input's switch-off delay too long", with_bus_input([](analog_input& in) { in.set_del_off(30.f); }),
         L"Задержка отключения должна быть в диапазоне", "inputs", 50, L""},
        {"a negative binding to the minimum", with_bus_input([](analog_input& in) { in.set_zero_value(-1.f); }),
         L"Привязка к минимуму не может быть отрицательной", "inputs", 50, L"zero_value"},
        {"a filter too long", with_bus_input([](analog_input& in) { in.set_filter(30); }),
         L"Время фильтрации должно быть в диапазоне", "inputs", 50, L"filter_time"},
        {"a thermocouple scale below absolute zero",
         with_bus_input([](analog_input& in) { in.set_sc(scale(-300.f, 100.f)); }),
         L"Значение нижнего предела шкалы не должны быть меньше -273,15", "inputs", 50, L"low"},
        {"a set point beyond the scale",
         with_bus_input([](analog_input& in) {
             // The scale is fixed at 0 to 100 first, so that 150 lies above it whatever the
             // default scale is. The selector at the end of the row picks the HH line among the
             // limits.
             in.set_sc(scale(0.f, 100.f));
             in.set_lim(limit_kind(limit_definition::HH), limit(true, 150.f));
         }),
         L"Уставка HH",
         "inputs",
         50,
         L"lim",
         {},
         0,
         2,
         "[name='limits'] .limit:nth-child(7)"},
        {"a hand hysteresis too wide", with_bus_input([](analog_input& in) {
             in.set_hyster(true);
             in.set_hyster_value(7.f);
         }),
         L"Значение гистерезиса", "inputs", 50, L"hyster_value"},
        {"a falling rate over no time", with_bus_input([](analog_input& in) {
             // Limit LS is switched on with a rate of 5 so that its time is in use; 0 lies just
             // under the lower bound of 1 that the message names.
             in.set_sc(scale(0.f, 100.f));
             in.set_lim(limit_kind(limit_definition::LS), limit(true, 5.f));
             in.set_speed_down(0);
         }),
         L"Поле времени уставки V- должна быть в пределах от 1 до 60", "inputs", 50, L"speed_down"},

        {"a КОРБАС address out of range", with_net([](network_settings& s) { s.set_netnum_kor(0); }),
         L"Значение сетевого номера протокола КОРБАС", "network", navigate_walk::any_item, L"net_number_korbus"},
        {"a MODBUS address out of range", with_net([](network_settings& s) { s.set_netnum_mod(0); }),
         L"Значение сетевого номера протокола MODBUS", "network", navigate_walk::any_item, L"net_number_modbus"},
        {"a synchronisation period off the step", with_net([](network_settings& s) { s.set_time_sync(7); }),
         L"Синхронизация времени устройств должна быть кратна 5", "network", navigate_walk::any_item, L"net_sync"},
        {"no controller address on the LAN", with_net([](network_settings& s) {
             // Two copies are nested here: the master's parameters inside the network settings. m
             // has to go back into s, and with_net then puts s back into the model.
             protocol::params m = s.master();
             m.set_tcp_host({});
             s.set_master(m);
         }),
         L"Не задан TCP/IP адрес", "network", navigate_walk::any_item, L"ip_addr"},
        {"a group MAC address", with_net([](network_settings& s) {
             // The lowest bit of the first byte marks a group address in Ethernet, and 0x01 has it
             // set. The other five bytes play no part in the record, which names the first byte.
             s.set_mac_addr(s_mac_address(std::array<unsigned char, 6>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
         }),
         L"Недопустимый первый байт MAC-адреса", "network", navigate_walk::any_item, L"mac_addr"},
        {"no subnet mask", with_net([](network_settings& s) { s.set_tcp_mask({}); }), L"Не задана маска", "network",
         navigate_walk::any_item, L"ip_mask"},
        // The network page has no field for it.
        {"a byte order the controller does not carry", with_net([](network_settings& s) {
             protocol::params m = s.master();
             m.set_byteorder(protocol::params::byteorder_t(protocol_byteorder_definition::le2));
             s.set_master(m);
         }),
         L"Порядок байтов", ""},
        // Neither the network page nor the external devices page takes it.
        {"an external device's address out of range",
         [](korda77lm& d) {
             // The devices are edited in a copy, so entry 3 changes in the model only with
             // set_ext_dev.
             extern_devices devs = d.ext_dev();
             devs[3].set_enabled(true);
             devs[3].set_addr(0);
             d.set_ext_dev(devs);
         },
         L"Значение сетевого номера протокола", ""},

        {"a switch-on text that does not parse",
         [](korda77lm& d) {
             // Both the lamp and its priority are switched on before the bad text is stored. Index
             // 0 is the first priority, hence priority(1) in the row.
             d.lmps()[3].set_enabled(true);
             d.lmps()[3].set_fenabled(0, true);
             d.lmps()[3].set_invalid_formula(L"(x", 0);
         },
         L"Синтаксическая ошибка в формуле срабатывания",
         "lamps",
         3,
         L"formula",
         {},
         0,
         2,
         priority(1)},
        {"the third priority's text that does not parse",
         [](korda77lm& d) {
             // Lamp 24 is the one that records call Звук. The text at index 2 is reported here
             // with the wording for a switch-off formula, yet its field still sits in the third
             // fieldset.
             d.lmps()[24].set_enabled(true);
             d.lmps()[24].set_fenabled(2, true);
             d.lmps()[24].set_invalid_formula(L"(x", 2);
         },
         L"Синтаксическая ошибка в формуле отключения",
         "lamps",
         24,
         L"formula",
         {},
         0,
         2,
         priority(3)},
        {"a priority without its formula",
         [](korda77lm& d) {
             // The third priority is switched on and given no formula, which is enough for the
             // record.
             d.lmps()[6].set_enabled(true);
             d.lmps()[6].set_fenabled(2, true);
         },
         L"III Приоритет: Формула срабатывания не задана",
         "lamps",
         6,
         L"formula",
         {},
         0,
         2,
         priority(3)},
        {"a block beyond the lamp's twenty",
         [](korda77lm& d) {
             // Block numbers in messages count from 1, so FIRST_RESULT + 24 reads as Алг 25,
             // beyond the twenty. Index 1 is the second priority, as both the message and
             // priority(2) say. The blocks are edited in a copy that set_alg puts back.
             lamp& l = d.lmps()[1];
             l.set_enabled(true);
             l.set_fenabled(1, true);
             l.set_algo(1, true);
             out_algo a = l.alg(1);
             a[0].args[0].channel = lamp::FIRST_RESULT + 24;
             l.set_alg(1, a);
         },
         L"В Приоритете 2 Алг 25 не существует",
         "lamps",
         1,
         L"formula",
         {},
         0,
         2,
         priority(2)},
    };
}

// Holds no state of its own; a test learns which part of the list to walk from GetParam().
class korda77lm_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda77lm_navigate, every_record_leads_to_its_field)
{
    // The factory supplies a default model. The rows count on that state, since many of them
    // expect outputs, channels, lamps or stages they do not mention to be switched off.
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda77lm(); });
}

// The list is split into parts so that a failure points to a smaller group of rows. part_name
// supplies the test names, which googletest requires to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(page, korda77lm_navigate, ::testing::ValuesIn(navigate_walk::parts<korda77lm>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k77lm_test
