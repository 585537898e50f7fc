// Every record of a КОРДА-53.Л configuration's own validation leads to the field it names.
#include "kit/navigate_compact53.hpp"
#include "family53/iface_groups.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k53old_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda53l>;
using navigate_compact53::calc;
using K = calc_type_definition;

// The family's rows that name what this layout has.
std::vector<step> kept(std::vector<step> rows, std::initializer_list<const char*> names)
{
    // Rows keep the order of the family's list, whatever order the names are given in. A name that
    // no row carries is passed over silently, so a renamed family row drops out of the walk
    // instead of failing it.
    std::vector<step> out;
    for (step& s : rows)
        for (const char* name : names)
            if (std::string_view(s.what) == name)
                out.push_back(std::move(s));
    return out;
}

// The rows this layout decides: the filter time's limit, a lower-case external channel on a box
// controller, a network parameter on a master panel's output.
std::vector<step> own_steps()
{
    const int a = channel::as_inp(0, 0).number();
    return {
        {"filter time of 21 s",
         [](korda53l& d) {
             // The cast is to a reference, so it throws std::bad_cast if the first input of a
             // default configuration is not an analog one.
             auto& in = dynamic_cast<analog_input&>(d.inps()[0][0]);
             in.set_enabled(true);
             in.set_filter(21);
         },
         L"Время фильтрации должно быть в диапазоне [1 .. 20]", "inputs", a, L"filter_time"},
        {"external channel in lower case on a box",
         [](korda53l& d) {
             // The flag is set on a copy of the modification, so the device becomes a box
             // controller only when set_mod takes that copy back.
             modif m = d.mod();
             m.set_box(true);
             d.set_mod(m);
             calc(d, 0, K::fml).set_formula(calc_formula(L"b12+1"));
         },
         L"Ошибка в формуле", "calcs", 0, L"formula"},
        {"network parameter on a master panel",
         [](korda53l& d) {
             output& o = d.outs()[0][0];
             o.set_enabled(true);
             out_formula f;
             // The term stands in the first bracket, hence "Скобка 1" in the message; the field
             // formula1 belongs to slot 0 given to set_fml, not to the bracket.
             f.set_str(L"(Сетевой 6) и (Вход 01.01)");
             o.set_fml(f, 0);
         },
         L"Скобка 1: Сетевой 6 не существует", "outputs", channel::as_out(0, 0).number(), L"formula1"},
        {"network number of the port", navigate_walk::with_general<korda53l>([](general& g) {
             protocol::params port = g.net_params();
             port.set_addr(40);
             g.set_net_params(port);
         }),
         L"Значение сетевого номера", "general", navigate_walk::any_item, L"net_number"},
        {"time synchronisation period", navigate_walk::with_general<korda53l>([](general& g) { g.set_time_sync(80); }),
         L"Период синхронизации времени устройств", "general", navigate_walk::any_item, L"net_sync"},
        {"display brightness", navigate_walk::with_general<korda53l>([](general& g) { g.set_light_level(20); }),
         L"Значение яркости индикатора", "general", navigate_walk::any_item, L"light_level"},
        {"title of a trend group",
         [](korda53l& d) {
             d.ifaces().trend_screens.resize(2);
             // A group's key is its kind times 1000 plus its number from 1, so index 1 of the
             // trend groups is item 1002 and "02" in the message.
             d.ifaces().trend_screens[1].set_pos(L"");
         },
         L"Не задано наименование для Группы трендов 02", "iface", 1002, L"pos"},
        {"trend of a trend group",
         [](korda53l& d) {
             d.ifaces().trend_screens.resize(1);
             d.ifaces().trend_screens[0].set_pos(L"Котел");
             // Index 2 is the third line of the table, so the record is expected at row 3.
             d.ifaces().trend_screens[0][2] = 60;
         },
         L"Тренд №60 не существует", "iface", 1001, L"td", "data", 3},
        {"empty group of bars",
         [](korda53l& d) {
             d.ifaces().bar_screens.resize(1);
             d.ifaces().bar_screens[0].set_pos(L"Котел");
         },
         L"Не задано ни одного канала", "iface", 2001, L"td", "data", 1, 1},
        {"title of a group of analog values",
         [](korda53l& d) {
             d.ifaces().value_screens.resize(1);
             d.ifaces().value_screens[0].set_pos(L"");
             d.ifaces().value_screens[0][0] = 1;
         },
         L"Не задано наименование для Группы аналоговых значений 01", "iface", 3001, L"pos"},
        {"analog value of a column's second row",
         [](korda53l& d) {
             d.ifaces().value_screens.resize(1);
             d.ifaces().value_screens[0].set_pos(L"Котел");
             // Cells run down the columns: with six rows, column 1 and row 1 counted from 0 give
             // index 7, shown at row 2, column 2. The value is the channel number plus one, 494 +
             // 1 = 495 for the first network parameter.
             d.ifaces().value_screens[0][1 * value_group::ROW_COUNT + 1] = unsigned(channel::as_net(0).number() + 1);
         },
         L"Сетевой", "iface", 3001, L"td", "data", 2, 2},
        {"last cell of a signalling group",
         [](korda53l& d) {
             d.ifaces().analog_screens.resize(1);
             d.ifaces().analog_screens[0].set_pos(L"Котел");
             d.ifaces().analog_screens[0][0] = 1;
             // Index 49 is the cell at row 10, column 5, so a lookup with a wrong row or column
             // count would miss it.
             d.ifaces().analog_screens[0][49] = unsigned(channel::as_net(0).number() + 1);
         },
         L"Сетевой", "iface", 4001, L"td", "data", 10, 5},
        {"backlight delay", navigate_walk::with_general<korda53l>([](general& g) { g.set_light_delay(2000); }),
         L"Время отключения подсветки индикатора", "general", navigate_walk::any_item, L"light_delay"},
    };
}

// Called once to cut the list into parts and again in the test body, which applies its part to the
// new list. The rows and their order therefore must not differ between calls.
std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::output_steps<korda53l>(L"alarm_num", L"alarm_num");
    // The elements of a braced list are const, so each part is taken by value; the move below then
    // empties that copy.
    for (auto part : {kept(navigate_compact53::input_steps<korda53l>(),
                           {"scale of an analog input", "set point outside the scale", "coefficient m", "coefficient n",
                            "hysteresis", "group number of an input's forced indication"}),
                      kept(navigate_compact53::calc_steps<korda53l>(),
                           {"initial value", "formula not set", "domain of a table", "value of a table point"}),
                      // No FRQ in this language.
                      kept(navigate_compact53::formula_steps<korda53l>(),
                           {"table function on a channel of another kind", "channel of a formula"}),
                      navigate_compact53::stage_steps<korda53l>(), own_steps()})
        navigate_walk::append(rows, std::move(part));
    rows.push_back(navigate_compact53::moto_step<korda53l>());
    rows.push_back(navigate_compact53::modif_step<korda53l>());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53l_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(korda53l_navigate, every_record_leads_to_its_field)
{
    // The device is passed as a factory, not as an object, so that the walk can start from an
    // unedited configuration.
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53l(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda53l_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53l>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k53old_test
