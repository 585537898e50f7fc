// Every record of a КОРДА-53.ЛТ 1.00 configuration's own validation leads to the field it names.
#include "kit/navigate_compact53.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace k53lt_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda53lt>;
using navigate_compact53::calc;
using K = calc_type_definition;

// The family's rows that name what this layout has.
std::vector<step> kept(std::vector<step> rows, std::initializer_list<const char*> names)
{
    // The result keeps the order of the rows, not that of the names. A name that matches no row is
    // passed over silently, so a misspelt one drops its check without a failure. List each name
    // once, since a step is moved out at its first match.
    std::vector<step> out;
    for (step& s : rows)
        for (const char* name : names)
            if (std::string_view(s.what) == name)
                out.push_back(std::move(s));
    return out;
}

// The rows this layout decides: the filter time's limit, input references by the shown module
// number, device numbers without a code, the external channels' scale and the general block of
// its own port.
std::vector<step> own_steps()
{
    // The record of an input is looked up by its channel number, not by slot and position, so the
    // number of the first input is worked out here. Each row below pairs an edit that breaks the
    // device with the text of the record expected, then the page, the item and the field it must
    // lead to.
    const int a = channel::as_inp(0, 0).number();
    return {
        {"filter time of 15 s",
         [](korda53lt& d) {
             // The cast to a reference throws std::bad_cast if the first slot does not hold an
             // analog input, so this row depends on the default boards. The value 15 is the first
             // above the limit of 14.
             auto& in = dynamic_cast<analog_input&>(d.inps()[0][0]);
             in.set_enabled(true);
             in.set_filter(15);
         },
         L"Время фильтрации должно быть в диапазоне [1 .. 14]", "inputs", a, L"filter_time"},
        {"input module the controller has not",
         [](korda53lt& d) { calc(d, 2, K::fml).set_formula(calc_formula(L"i5.1+1")); },
         L"Формула: Вход 05.01 не существует", "calcs", 2, L"formula"},
        {"input beyond its module", [](korda53lt& d) { calc(d, 3, K::fml).set_formula(calc_formula(L"i4.9+1")); },
         L"Формула: Вход 04.09 не существует", "calcs", 3, L"formula"},
        {"device number without a code", [](korda53lt& d) { d.exts()[4].set_devnum(12); },
         L"Номер внешнего устройства 12 недопустим", "exts", 4, L"devnum"},
        {"low end of an external channel's scale",
         [](korda53lt& d) {
             // The scale is reversed, its low end 5 above its high end 1, after the channel has
             // been given device number 3.
             d.exts()[6].set_devnum(3);
             d.exts()[6].set_sc(::kit::scale(5.f, 1.f));
         },
         L"Нижний предел шкалы должен быть меньше верхнего", "exts", 6, L"Umin"},
        {"network number of the port", navigate_walk::with_general<korda53lt>([](general& g) {
             // The port is changed in a local copy, which has no effect on the block until
             // set_net_params hands it back.
             protocol::params port = g.net_params();
             port.set_addr(40);
             g.set_net_params(port);
         }),
         L"Значение сетевого номера", "general", navigate_walk::any_item, L"net_number"},
        {"time synchronisation period", navigate_walk::with_general<korda53lt>([](general& g) { g.set_time_sync(80); }),
         L"Период синхронизации времени устройств", "general", navigate_walk::any_item, L"net_sync"},
        {"display brightness", navigate_walk::with_general<korda53lt>([](general& g) { g.set_light_level(20); }),
         L"Значение яркости индикатора", "general", navigate_walk::any_item, L"light_level"},
        {"backlight delay", navigate_walk::with_general<korda53lt>([](general& g) { g.set_light_delay(2000); }),
         L"Время отключения подсветки индикатора", "general", navigate_walk::any_item, L"light_delay"},
    };
}

// Called once to divide the steps into parts and again in every test that runs a part. It must
// return the same rows in the same order each time, or a part would cover other steps than those
// it was made for.
std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::output_steps<korda53lt>();
    // Each part is taken by value because the elements of an initializer list are const: through a
    // reference the move below would only copy.
    for (auto part : {kept(navigate_compact53::input_steps<korda53lt>(),
                           {"scale of an analog input", "set point outside the scale", "coefficient m", "coefficient n",
                            "hysteresis", "group number of an input's forced indication"}),
                      kept(navigate_compact53::calc_steps<korda53lt>(),
                           {"initial value", "formula not set", "domain of a table", "value of a table point"}),
                      // No FRQ in this language.
                      kept(navigate_compact53::formula_steps<korda53lt>(),
                           {"table function on a channel of another kind", "channel of a formula"}),
                      navigate_compact53::trend_steps<korda53lt>(), own_steps()})
        navigate_walk::append(rows, std::move(part));
    rows.push_back(navigate_compact53::modif_step<korda53lt>());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53lt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(korda53lt_navigate, every_record_leads_to_its_field)
{
    // The walk gets a function that makes a default device, not the rich configuration, so the
    // edits of the steps must work on the default boards.
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53lt(); });
}

// The parts are computed from the list itself, so a step added above is covered without any change
// here.
INSTANTIATE_TEST_SUITE_P(page, korda53lt_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53lt>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k53lt_test
