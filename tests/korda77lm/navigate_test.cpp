// Every record of the КОРДА-77.ЛМ model's own validation for the units that have pages, walked
// through the editor window as the validation list does on a double click.
#include "kit/navigate_walk.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace {

using step = navigate_walk::step<korda77lm>;

// The fieldset of priority p (from 1) on the lamps page.
std::string priority(int p)
{
    return "fieldset[name='prior_group']:nth-child(" + std::to_string(p) + ")";
}

// A step's change of the network settings.
template <class F>
std::function<void(korda77lm&)> with_net(F f)
{
    return [f](korda77lm& d) {
        network_settings s = d.net();
        f(s);
        d.set_net(s);
    };
}

// A step's change of the general settings.
template <class F>
std::function<void(korda77lm&)> with_gen(F f)
{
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
    return [f](korda77lm& d) {
        modif m = d.mod();
        m.set_ext_inp(0, ext_kind(5));
        d.set_mod(m);
        auto& in = dynamic_cast<analog_input&>(*d.inps()[5][0]);
        in.set_enabled(true);
        f(in);
    };
}

std::vector<step> steps()
{
    return {
        {"a brightness out of range", with_gen([](general& g) { g.set_light_level(13); }),
         L"Значение яркости индикатора", "general", navigate_walk::any_item, L"light_level"},
        {"no backlight time", with_gen([](general& g) { g.set_light_delay(0); }),
         L"Время отключения подсветки индикатора", "general", navigate_walk::any_item, L"light_delay"},
        {"an acknowledgement input that switches itself off",
         [](korda77lm& d) {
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
             g.set_sound_chan(124);
             d.set_gen(g);
         },
         L"Для канала", "general", navigate_walk::any_item, L"sound_chan"},

        {"a second motor-hours counter",
         [](korda77lm& d) {
             for (unsigned i : {2u, 7u}) {
                 auto& in = dynamic_cast<discrete_input&>(*d.inps()[0][i]);
                 in.set_enabled(true);
                 in.set_moto(true);
             }
         },
         L"Счетчик моточасов уже задан для канала", "inputs", 7, L"moto"},
        {"a discrete input's switch-on delay too long",
         [](korda77lm& d) {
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

        {"a switch-on text that does not parse",
         [](korda77lm& d) {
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

class korda77lm_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda77lm_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda77lm(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda77lm_navigate, ::testing::ValuesIn(navigate_walk::parts<korda77lm>(steps())),
                         navigate_walk::part_name);

} // namespace
} // namespace k77lm_test
