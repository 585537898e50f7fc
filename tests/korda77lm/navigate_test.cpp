// Every record of the КОРДА-77.ЛМ model's own validation for the units that have pages, walked
// through the editor window as the validation list does on a double click.
#include "kit/navigate_family46.hpp"
#include "kit/navigate_walk.hpp"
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

// The family's scheme records, where channel 300 is an algorithm block's result here, and those of
// this module: a stage the cyclogram lacks (an error) and an element on an output that is off; each
// selects the element it names.
std::vector<step> msch_steps()
{
    using ek = msch_element_definition;
    std::vector<step> rows;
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

std::vector<step> steps()
{
    std::vector<step> rows = msch_steps();
    navigate_walk::append(
        rows,
        {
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
        });
    return rows;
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
