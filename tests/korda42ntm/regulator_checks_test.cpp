// КОРДА-42 regulator validation: texts, causes, sources and the outer loop of a cascade.
#include "helpers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace k42_test {
namespace regulator_checks_test {

// Each case takes the complete loop from with_loop, applies one change and compares the whole
// list, so an extra record or another order fails as well. A record is the source, two numbers and
// the text; the second number tells the cause, for example 2 for the variable.
TEST(regulator_checks42, records)
{
    using f = std::function<void(korda42ntm&)>;
    // Channel setters do not share a base. set_chan(13) is Вход 13 and 0 means none, while
    // set_task_chan(6) is Вход 07 and set_ratio_chan(30) is Выход W01, which is 31 for set_out1. A
    // new case must use the base of its own setter.
    struct {
        char const* what;
        f change;
        std::vector<std::string> records;
    } const cases[] = {
        {"a complete loop", [](korda42ntm&) {}, {}},
        {"two loops on one output",
         [](korda42ntm& d) { d.regs()[1].set_enabled(true), d.regs()[1].set_chan(4), d.regs()[1].set_aout(1); },
         {"Регулятор 2: 1 1 В поле Выход канал Аналоговый выход 01 уже используется в другом регуляторе"}},
        {"loop 1 without a variable",
         [](korda42ntm& d) { d.regs()[0].set_chan(0); },
         {"Регулятор 1: 1 2 Переменная  не задана"}},
        {"the outer loop without a variable",
         [](korda42ntm& d) {
             // Loop 3 serves as the outer loop of loop 1, so its records appear under loop 1. The
             // causes are the usual ones plus 65536: 65538 for its variable, cause 2, and 65540
             // for its Umax, cause 4.
             d.regs()[0].set_schema(schema_type_definition::cascad);
             d.regs()[2].set_Umax(120.f);
         },
         {"Регулятор 1: 1 65538 Переменная внешнего контура не задана",
          "Регулятор 1: 1 65540 Umax внешнего контура должно быть в диапазоне [0 .. 100]"}},
        {"a direct recalculation channel of a disabled loop",
         [](korda42ntm& d) {
             // Indirect setting takes its direct recalculation from loop 3. That loop is not
             // enabled here, yet its channel 5 is still examined and reported under loop 1.
             d.regs()[0].set_task(regulator_task_definition::indirect), d.regs()[0].set_task_chan(3);
             d.regs()[2].set_chan(5);
         },
         {"Регулятор 1: 0 33 Канал прямого пересчета Вход 05 отключен"}},
        {"no output", [](korda42ntm& d) { d.regs()[0].set_aout(0); }, {"Регулятор 1: 1 1 Выход не задан"}},
        {"a discrete variable",
         [](korda42ntm& d) {
             // The contact board is fitted before its input is enabled, since the input tables
             // follow the modification. Its first input is channel 13.
             modif m = d.mod();
             m.set_int_inps(1, 1);
             d.set_mod(m);
             d.inps()[1][0].set_enabled(true);
             d.regs()[0].set_chan(13);
         },
         {"Регулятор 1: 1 2 Канал переменной  Вход 13дискретный"}},
        {"limits, filter and coefficients",
         [](korda42ntm& d) {
             regulator& r = d.regs()[0];
             // Umin 60 above Umax 40 is reported once, under Umin. Tf 16 is one past the limit of
             // 15.
             r.set_Umin(60.f), r.set_Umax(40.f), r.set_Tf(16);
             r.set_type(regulator_type_definition::pid);
             // Index 1 is the second group, named 2 in the texts. Its first value 1 passes; -1,
             // 0.05 and 10000 fall outside the ranges of Кп, Ти and Тд and give causes 12, 14 and
             // 16.
             r.set_cgroup(1, {1.f, -1.f, 0.05f, 10000.f});
         },
         {"Регулятор 1: 1 3 Umin должно быть не больше Umax ",
          "Регулятор 1: 1 5 Tфильтрации  должно быть в диапазоне [0 .. 15]",
          "Регулятор 1: 1 12 Группа коэффициентов 2: Кп должно быть в диапазоне [0 .. 9999]",
          "Регулятор 1: 1 14 Группа коэффициентов 2: Ти должно быть в диапазоне [0,1 .. 999,9]",
          "Регулятор 1: 1 16 Группа коэффициентов 2: Тд должно быть в диапазоне [0 .. 9999]"}},
        {"a set-point channel",
         [](korda42ntm& d) { d.regs()[0].set_task(regulator_task_definition::function), d.regs()[0].set_task_chan(6); },
         {"Регулятор 1: 1 6 Канал задания Вход 07 не существует"}},
        {"correction and special algorithm",
         [](korda42ntm& d) {
             regulator& r = d.regs()[0];
             r.set_Km(100);
             r.set_alg(regulator_alg_definition::sa1);
             // The cause is 17 plus the position of the coefficient, counted from 0: D1 is 5 and
             // exceeds D2, 4, which gives 17, and Ти, the fifth value, is 0 and gives 21.
             r.set_alg_coeff({5.f, 4.f, 1.f, 1.f, 0.f});
         },
         {"Регулятор 1: 1 7 Km должно быть в диапазоне [-99 .. 99]",
          "Регулятор 1: 1 17 Специальный алгоритм: D1 должен быть меньше или равен D2",
          "Регулятор 1: 1 21 Специальный алгоритм: Ти должно быть в диапазоне [0,1 .. 999,9]"}},
        {"special algorithm 3",
         [](korda42ntm& d) {
             // The third coefficient, Ко, is zero, which gives cause 17 + 2 = 19.
             d.regs()[0].set_alg(regulator_alg_definition::sa3), d.regs()[0].set_alg_coeff({0.f, 0.f, 0.f, 1.f, 10.f});
         },
         {"Регулятор 1: 1 19 Специальный алгоритм: Ко должен быть ненулевым"}},
        {"a ratio loop",
         [](korda42ntm& d) { d.regs()[0].set_schema(schema_type_definition::ratio), d.regs()[0].set_ratio_chan(30); },
         {"Регулятор 1: 1 33 Канал переменной 2 Выход W01 отключен"}},
    };
    for (auto const& c : cases) {
        korda42ntm d = with_loop();
        c.change(d);
        EXPECT_EQ(sourced(d), c.records) << c.what;
    }
}

TEST(regulator_checks42, tracking_loops_need_a_current_output)
{
    korda42ntm d = with_loop();
    modif m = d.mod();
    m.set_int_inps(0, 1);
    m.set_int_inps(1, 30);
    d.set_mod(m);
    // Contacts only: no current output, every input discrete.
    d.inps()[1][1].set_enabled(true);
    regulator& r = d.regs()[0];
    r.set_schema(schema_type_definition::track);
    // Channels of the second place start at 13, so 14 is inps()[1][1], the input enabled above.
    r.set_chan(14);
    r.set_out1(0);
    EXPECT_EQ(sourced(d), (std::vector<std::string>{
                              "Регулятор 1: 1 0 Для работы следящего регулятора требуется токовый выход",
                              "Регулятор 1: 1 2 Канал переменной  Вход 14дискретный",
                          }))
        << "no \"Выход не задан\"";
}

TEST(regulator_checks42, pulse_loops)
{
    using f = std::function<void(regulator&)>;
    // A change starts from the differential valve built in the loop below, with Выход+ on 31,
    // Выход- on 32 and the stop on 33. For outputs and stop 0 means none, for limit switches 255.
    // A stop time is kept in tenths: 0.35 as a float lies slightly under 0.35, so 0,3 is nearest,
    // and 1.75 goes up to 1,8.
    struct {
        char const* what;
        f change;
        std::vector<std::string> records;
    } const cases[] = {
        {"a complete differential valve", [](regulator&) {}, {}},
        // The page turns a tracking loop to the current output; its record has no place for both.
        {"a tracking loop",
         [](regulator& r) { r.set_schema(schema_type_definition::track); },
         {"Регулятор 1: 1 0 Для работы следящего регулятора требуется токовый выход"}},
        {"equal pulse limits",
         [](regulator& r) { r.set_PVmin(50), r.set_PVmax(50); },
         {"Регулятор 1: 1 23 ПВmin должно быть меньше ПВmax"}},
        {"one limit switch",
         [](regulator& r) { r.set_lim2(255); },
         {"Регулятор 1: 1 27 Должны быть заданы оба концевика", "Регулятор 1: 0 27 Нижний концевик не задан"}},
        {"no outputs and no stop",
         [](regulator& r) { r.set_out1(0), r.set_out2(0), r.set_stop_chan(0), r.set_lim1(255), r.set_lim2(255); },
         {"Регулятор 1: 1 25 Выход+ не задан", "Регулятор 1: 1 26 Выход- не задан",
          "Регулятор 1: 0 27 Верхний концевик не задан", "Регулятор 1: 0 27 Нижний концевик не задан",
          "Регулятор 1: 0 29 Не задан канал стопа"}},
        {"the same channels",
         [](regulator& r) { r.set_out2(31), r.set_stop_chan(31), r.set_lim2(4), r.set_pos_chan(3); },
         {"Регулятор 1: 1 26 В поле Выход- канал Выход W01 уже используется в другом регуляторе",
          "Регулятор 1: 1 28 В поле Положение клапана канал должен иметь тип Токовый",
          "Регулятор 1: 1 25 Каналы Выход+ и Выход- не должны совпадать",
          "Регулятор 1: 1 25 Каналы Выход+ и Стоп не должны совпадать",
          "Регулятор 1: 1 26 Каналы Выход- и Стоп не должны совпадать",
          "Регулятор 1: 1 2 Каналы Переменная и Положение клапана не должны совпадать",
          "Регулятор 1: 1 27 Каналы Верхний концевик и Нижний концевик не должны совпадать"}},
        {"valve position on an analog output of another scale and range",
         [](regulator& r) { r.set_pos_chan(1); },
         {"Регулятор 1: 0 28 В поле Положение клапана канал должен иметь шкалу 0-100",
          "Регулятор 1: 0 28 В поле Положение клапана канал должен иметь градуировку 4-20 мА"}},
        {"travel and stop times",
         [](regulator& r) { r.set_Tx(4), r.set_stopt(30.f); },
         {"Регулятор 1: 1 31 Время хода клапана должно быть в диапазоне [5 .. 256]",
          "Регулятор 1: 1 30 Время стопа должно быть в диапазоне [0,1 .. 25,5]"}},
        // The record keeps the pulse outputs in a byte from W01 and the stop time in tenths.
        {"a minus output before the outputs",
         [](regulator& r) { r.set_out2(1); },
         {"Регулятор 1: 1 26 В поле Выход- канал Аналоговый выход 01 не может храниться в контроллере"}},
        {"a stop time between tenths",
         [](regulator& r) { r.set_stopt(0.35f); },
         {"Регулятор 1: 1 30 Время стопа 0,35 не может храниться в контроллере: ближайшее значение 0,3"}},
        {"a stop time between tenths without a stop output",
         [](regulator& r) { r.set_stop_chan(0), r.set_stopt(0.35f); },
         {"Регулятор 1: 1 30 Время стопа 0,35 не может храниться в контроллере: ближайшее значение 0,3",
          "Регулятор 1: 0 29 Не задан канал стопа"}},
        {"a one-output valve with a stop output before the outputs and a stop time between tenths",
         [](regulator& r) { r.set_valve(regulator_valve_definition::open), r.set_stop_chan(1), r.set_stopt(1.75f); },
         {"Регулятор 1: 1 29 В поле Стоп канал Аналоговый выход 01 не может храниться в контроллере",
          "Регулятор 1: 1 30 Время стопа 1,75 не может храниться в контроллере: ближайшее значение 1,8"}},
    };
    for (auto const& c : cases) {
        korda42ntm d = with_loop();
        modif m = d.mod();
        m.set_int_inps(0, 46);
        d.set_mod(m);
        for (unsigned i = 0; i < 7; ++i)
            d.inps()[0][i].set_enabled(true);
        // A current input on 0..100 and an analog output channel of another scale and range.
        static_cast<analog_input&>(d.inps()[0][2]).set_sc(::korda42ntm::scale(0.f, 100.f));
        auto& inout = static_cast<analog_input&>(d.inps()[0][1]);
        inout.set_analog_out(true);
        // The scale of 0 to 50 and the calibration below differ from what a valve position wants,
        // 0-100 and 4-20 мА, so the case that selects this input gets two records with cause 28.
        inout.set_sc(::korda42ntm::scale(0.f, 50.f));
        inout.set_curr_calibr(curr_calibration(curr_calibration::value_type(1)));
        d.outs()[0][0].set_type(out_type_definition::pwm);
        regulator& r = d.regs()[0];
        r.set_chan(4);
        r.set_pwm(true);
        r.set_valve(regulator_valve_definition::diff);
        r.set_out1(31);
        r.set_out2(32);
        r.set_stop_chan(33);
        r.set_lim1(4);
        r.set_lim2(5);
        // set_pos_chan counts from 0, so 2 is inps()[0][2], the 0 to 100 current input, while
        // set_chan(4) above is inps()[0][3]. That is why position 3 in the case of the same
        // channels collides with the variable.
        r.set_pos_chan(2);
        // Applied last, so that a case overrides any part of the setup.
        c.change(r);
        EXPECT_EQ(sourced(d), c.records) << c.what;
    }
}

TEST(regulator_checks42, indirect_set_point_needs_firmware_1_01)
{
    for (version const& v : {::korda42ntm::v1_0, ::korda42ntm::v1_1}) {
        korda42ntm d = with_loop();
        modif m = d.mod();
        m.set_ver(v);
        d.set_mod(m);
        d.regs()[0].set_task(regulator_task_definition::indirect);
        d.regs()[0].set_task_chan(3);
        // Loop 3 is completed so that it brings no record of its own: it gets a variable and an
        // output other than loop 1's.
        d.regs()[2].set_enabled(true);
        d.regs()[2].set_chan(4);
        // The second input is turned into an analog output for set_aout(2) to use; output 1 is
        // already taken by loop 1, and sharing it would be reported.
        static_cast<analog_input&>(d.inps()[0][1]).set_analog_out(true);
        d.regs()[2].set_aout(2);
        // Loop 3 is set to indirect too, but the expected list names only loop 1, even on 1.00.
        d.regs()[2].set_task(regulator_task_definition::indirect);
        d.regs()[2].set_task_chan(3);
        std::vector<std::string> expected;
        if (v == ::korda42ntm::v1_0)
            expected.push_back("Регулятор 1: 1 6 Для версии процессора младше 1.01 косвенное задание отсутствует");
        EXPECT_EQ(sourced(d), expected) << v.str();
    }
}

} // namespace regulator_checks_test
} // namespace k42_test
