// Every record of a КОРДА-53.ТТ 1.00 configuration's own validation leads to the field it names.
#include "kit/navigate_compact53.hpp"
#include "family53/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace k53tt_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda53tt>;

// The family's rows that name what this layout has.
std::vector<step> kept(std::vector<step> rows, std::initializer_list<const char*> names)
{
    // The result keeps the order of rows, not that of names. A row whose text no name equals is
    // left out, and a name that equals no row adds nothing and raises no failure, so the names
    // here must match the family's texts letter for letter.
    std::vector<step> out;
    for (step& s : rows)
        for (const char* name : names)
            if (std::string_view(s.what) == name)
                out.push_back(std::move(s));
    return out;
}

// The rows of the general block with its own port.
std::vector<step> own_steps()
{
    // A row holds its own title, the function that spoils a document, the text its validation
    // record is looked up by, the page's tab, the item to select there and the field the record
    // must lead to. The general page has no list of items, hence any_item.
    return {
        {"network number of the port", navigate_walk::with_general<korda53tt>([](general& g) {
             // The port's settings are copied, changed and set back as a whole, so only the
             // network number differs from what the document had.
             protocol::params port = g.net_params();
             port.set_addr(40);
             g.set_net_params(port);
         }),
         L"Значение сетевого номера", "general", navigate_walk::any_item, L"net_number"},
        {"display brightness", navigate_walk::with_general<korda53tt>([](general& g) { g.set_light_level(20); }),
         L"Значение яркости индикатора", "general", navigate_walk::any_item, L"light_level"},
        {"backlight delay", navigate_walk::with_general<korda53tt>([](general& g) { g.set_light_delay(2000); }),
         L"Время отключения подсветки индикатора", "general", navigate_walk::any_item, L"light_delay"},
    };
}

// A loop on PWM outputs: a board of relays with four PWM outputs, loop 1 on the first of them.
regulator& pwm_loop(korda53tt& d)
{
    // The modification goes in before the outputs are set up: board slot 1 must be the relay board
    // when its outputs 0 to 3 are turned on and made PWM.
    modif m = d.mod();
    m.set_int_outs(1, output_module_definition::relay10);
    d.set_mod(m);
    for (unsigned k = 0; k < 4; ++k) {
        d.outs()[1][k].set_enabled(true);
        d.outs()[1][k].set_type(out_type_definition::pwm);
    }
    // The input the loop measures, named below by set_chan(1), has to be on, or the loop would
    // refer to a channel that is switched off.
    d.inps()[0][0].set_enabled(true);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_pwm(true);
    r.set_chan(1);
    // References in a loop count from 1 and 0 stands for "not set", while number() counts from 0,
    // hence the + 1. The rows below rely on this when they write 0 to get a "не задан" record.
    r.set_out1(unsigned(channel::as_out(1, 0).number() + 1));
    return r;
}

// The same with a differential valve, its two outputs and both limit switches set.
regulator& valve_loop(korda53tt& d)
{
    // Output 1 is already set by pwm_loop, so only the second output is added here, on the next
    // output of the same board.
    regulator& r = pwm_loop(d);
    r.set_valve(regulator_valve_definition::diff);
    r.set_out2(unsigned(channel::as_out(1, 1).number() + 1));
    // Both limit switches and the position point to channel 1, the input pwm_loop has already
    // switched on, so no other input is needed. Rows that spoil one of these start from a valve
    // with all of them set.
    r.set_lim1(1);
    r.set_lim2(1);
    r.set_pos_chan(1);
    return r;
}

// A loop on a current output: the board of current outputs, loop 1 on the first analog output.
regulator& current_loop(korda53tt& d)
{
    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    // As in pwm_loop, the measured input is switched on before the loop refers to it.
    d.inps()[0][0].set_enabled(true);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_pwm(false);
    r.set_chan(1);
    // The analog output has its own numbering through as_aout, and is stored counting from 1 like
    // the other references.
    r.set_aout(unsigned(channel::as_aout(0, 0).number() + 1));
    return r;
}

// Makes a step's function that changes one coefficient group of one loop. Both indices count from
// 0: on_group(1, 0, f) is the outer loop's first group, which the message calls "Группа
// коэффициентов 1".
template <class F>
std::function<void(korda53tt&)> on_group(unsigned slot, unsigned group, F f)
{
    // Everything is captured by value because the function runs long after on_group has returned.
    // The group is edited as a copy and put back, so its other coefficients stay as they were.
    return [=](korda53tt& d) {
        regulator& r = d.regs()[slot];
        regulator::coeff_group g = r.cgroup(group);
        f(g);
        r.set_cgroup(group, g);
    };
}

// The loop records the family's rows leave out: both loops' coefficients, the task channel, the
// PWM settings, the valve with two outputs and the special algorithm.
std::vector<step> loop_steps()
{
    // The same field names occur in more than one block of the loop's page: Kp, for one, is in the
    // inner loop, the outer loop and the special algorithm. These selectors tell which block's
    // field a row means.
    const std::string inner = "[name='int_loop']", outer = "[name='ext_loop']", sa = "[name='SA']";
    // The outer loop of a cascade lives in the next slot, regs()[1], and needs a channel of its
    // own. Its rows still select item 0, since the page shows both loops under the first one, and
    // tell them apart by the outer selector.
    const auto cascade = [](korda53tt& d) {
        regulator& r = pwm_loop(d);
        r.set_casc(true);
        d.regs()[1].set_chan(1);
    };
    // Runs the builder first and the damage second. The order matters: pwm_loop writes out1, so a
    // row that sets out1 to 0 before it would have its fault overwritten.
    const auto with = [](auto first, auto then) {
        return [=](korda53tt& d) {
            first(d);
            then(d);
        };
    };
    // Builds on current_loop itself, so these rows need no with(). The algorithm is chosen first,
    // then its coefficients are copied, spoilt by f and set back together.
    const auto sa_loop = [](int alg, auto f) {
        return [=](korda53tt& d) {
            regulator& r = current_loop(d);
            r.set_alg(::kit::enum_of<regulator_alg_definition>(unsigned(alg)));
            regulator::alg_coeff_group a = r.alg_coeff();
            f(a);
            r.set_alg_coeff(a);
        };
    };
    return {
        {"Umax of the outer loop",
         with(cascade, [](korda53tt& d) { d.regs()[1].set_Umax(150.f); }),
         L"Umax внешнего контура",
         "regs",
         0,
         L"Umax",
         {},
         0,
         2,
         outer},
        {"Ко of the first group",
         with(current_loop, on_group(0, 0, [](auto& g) { g.Ko = 20000.f; })),
         L"Группа коэффициентов 1: Ко",
         "regs",
         0,
         L"Ko",
         {},
         0,
         2,
         inner},
        {"Кп of the outer loop's second group",
         with(cascade, on_group(1, 1, [](auto& g) { g.Kp = -1.f; })),
         L"Группа коэффициентов 2: Кп",
         "regs",
         0,
         L"Kp",
         {},
         0,
         2,
         outer},
        {"Ти of the outer loop's first group",
         with(cascade, on_group(1, 0, [](auto& g) { g.Ti = 0.f; })),
         L"Группа коэффициентов 1: Ти",
         "regs",
         0,
         L"Ti",
         {},
         0,
         2,
         outer},
        {"Тд of a PID loop",
         with(current_loop,
              [](korda53tt& d) {
                  // The loop is made PID before its Тд is spoilt, as the row is about that type.
                  // on_group only returns a function, so the trailing (d) is what applies it;
                  // group index 1 is the message's group 2.
                  d.regs()[0].set_type(regulator_type_definition::pid);
                  on_group(0, 1, [](auto& g) { g.Td = -1.f; })(d);
              }),
         L"Группа коэффициентов 2: Тд",
         "regs",
         0,
         L"Td",
         {},
         0,
         2,
         inner},
        {"task channel",
         with(current_loop,
              [](korda53tt& d) {
                  // The channel is picked inside the function, from the document as current_loop
                  // has left it, rather than when the table is built.
                  d.regs()[0].set_task(regulator_task_definition::function);
                  d.regs()[0].set_task_chan(navigate_compact53::off_channel(d));
              }),
         L"Канал задания", "regs", 0, L"task_chan"},
        {"switching rate", with(pwm_loop, [](korda53tt& d) { d.regs()[0].set_Fon(0.f); }), L"Fвкл", "regs", 0, L"Fon"},
        {"shortest switching time over the longest",
         with(pwm_loop,
              [](korda53tt& d) {
                  // Both limits are written, 60 against 40, so the record does not depend on a new
                  // loop's defaults.
                  d.regs()[0].set_PVmin(60);
                  d.regs()[0].set_PVmax(40);
              }),
         L"ПВmin должно быть меньше ПВmax", "regs", 0, L"PVmin"},
        {"longest switching time", with(pwm_loop, [](korda53tt& d) { d.regs()[0].set_PVmax(150); }), L"ПВmax", "regs",
         0, L"PVmax"},
        {"plus output of the valve", with(valve_loop, [](korda53tt& d) { d.regs()[0].set_out1(0); }),
         L"Выход+ не задан", "regs", 0, L"out1"},
        {"minus output of the valve", with(valve_loop, [](korda53tt& d) { d.regs()[0].set_out2(0); }),
         L"Выход- не задан", "regs", 0, L"out2"},
        {"one limit switch of two", with(valve_loop, [](korda53tt& d) { d.regs()[0].set_lim2(0); }),
         L"Должны быть заданы оба концевика", "regs", 0, L"lim1"},
        {"lower limit switch", with(valve_loop, [](korda53tt& d) { d.regs()[0].set_lim2(0); }),
         L"Нижний концевик не задан", "regs", 0, L"lim2"},
        {"valve position", with(valve_loop, [](korda53tt& d) { d.regs()[0].set_pos_chan(0); }),
         L"Положение клапана не задано", "regs", 0, L"pos_chan"},
        {"valve travel time", with(valve_loop, [](korda53tt& d) { d.regs()[0].set_Tx(regulator::travel(0, false)); }),
         L"Tхода должно быть ненулевым", "regs", 0, L"tx_val"},
        {"D1 of the special algorithm", sa_loop(1, [](auto& a) { a.D1 = 20000.f; }), L"Специальный алгоритм: D1",
         "regs", 0, L"D1"},
        {"D1 over D2",
         sa_loop(2,
                 [](auto& a) {
                     // 50 against 10 breaks the rule the message states; equal values would
                     // satisfy it.
                     a.D1 = 50.f;
                     a.D2 = 10.f;
                 }),
         L"Специальный алгоритм: D1 должен быть меньше или равен D2", "regs", 0, L"D1"},
        {"D2 of the special algorithm", sa_loop(1, [](auto& a) { a.D2 = 20000.f; }), L"Специальный алгоритм: D2",
         "regs", 0, L"D2"},
        {"Ко of the special algorithm",
         sa_loop(3, [](auto& a) { a.Ko = 0.f; }),
         L"Специальный алгоритм: Ко должен быть ненулевым",
         "regs",
         0,
         L"Ko",
         {},
         0,
         2,
         sa},
        {"Кп of the special algorithm",
         sa_loop(1, [](auto& a) { a.Kp = -1.f; }),
         L"Специальный алгоритм: Кп",
         "regs",
         0,
         L"Kp",
         {},
         0,
         2,
         sa},
        {"Ти of the special algorithm",
         sa_loop(2, [](auto& a) { a.Ti = 0.f; }),
         L"Специальный алгоритм: Ти",
         "regs",
         0,
         L"Ti",
         {},
         0,
         2,
         sa},
    };
}

// Joins the family's shared rows with this layout's own into the one list that is walked. Lists
// that also name things this layout lacks pass through kept; the others are taken whole.
std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::output_steps<korda53tt>();
    // The braces hold vectors of one type, built in the order written, and each is appended in
    // turn, so the place of a row in the list follows from this order.
    for (auto part :
         {kept(navigate_compact53::input_steps<korda53tt>(),
               {"scale of an analog input", "set point outside the scale", "coefficient m", "coefficient n",
                "filter time of an analog input", "hysteresis", "group number of an input's forced indication"}),
          navigate_compact53::calc_steps<korda53tt>(),
          // No FRQ in this language.
          kept(navigate_compact53::formula_steps<korda53tt>(),
               {"table function on a channel of another kind", "channel of a formula"}),
          navigate_compact53::regulator_steps<korda53tt>(), loop_steps(), navigate_compact53::stage_steps<korda53tt>(),
          own_steps(), navigate_compact53::trend_steps<korda53tt>(),
          kept(navigate_compact53::iface_steps<korda53tt>(L"Позиция 2: канал"),
               {"title of a trend group", "trend of a trend group", "empty group of trends", "empty group of bars"})})
        navigate_walk::append(rows, part);
    // These two give a single step each, not a list, so they are pushed directly.
    rows.push_back(navigate_compact53::moto_step<korda53tt>());
    rows.push_back(navigate_compact53::modif_step<korda53tt>());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53tt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// The factory hands out a default document, so whatever a row needs beyond that, such as boards,
// switched-on inputs or outputs, has to be set by the row's own function.
TEST_P(korda53tt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53tt(); });
}

// The parts are cut from one call of steps() and walked over another, so steps() has to return the
// same rows in the same order every time.
INSTANTIATE_TEST_SUITE_P(page, korda53tt_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53tt>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k53tt_test
