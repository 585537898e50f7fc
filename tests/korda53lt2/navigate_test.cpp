// Every record of the configuration's own validation leads to the field it names.
#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace lt_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<device_t>;
using navigate_compact53::any_item;

// The rows of the family's tables that name what these controllers have: no pulse boards, time
// programmes, timers, network parameters, stages or regulators.
template <class Rows>
std::vector<step> kept(Rows rows, std::initializer_list<char const*> names)
{
    std::vector<step> out;
    for (step& s : rows)
        for (char const* n : names)
            if (std::string_view(s.what) == n)
                out.push_back(std::move(s));
    return out;
}

// A trend group slot and an analog cell on an output of board 2 that is switched off, and an output
// without a code in the older numbering below the wide-outputs gate.
std::vector<step> channel_steps()
{
    int const w3 = channel::as_out(2, 0).number();
    return {
        {"output switched off in a bar group",
         [w3](device_t& d) {
             d.ifaces().bar_screens.resize(1);
             d.ifaces().bar_screens[0].set_pos(L"Котел");
             d.ifaces().bar_screens[0][1] = unsigned(w3) + 1;
         },
         L"Выход W3.01 отключен", "iface", any_item, L"td", "data", 2, 1},
        {"trend on an output switched off",
         [w3](device_t& d) {
             trend& t = d.trends()[1];
             t.set_enabled(true);
             t.set_chan(unsigned(w3));
         },
         L"Выход W3.01 отключен", "trends", 1, L"chan"},
    };
}

std::vector<step> steps()
{
    // The group number and the missing result block share their cause: both lead to the group number.
    std::vector<step> rows = navigate_compact53::output_steps<device_t>(L"alarm_num", L"alarm_num");
    rows = kept(std::move(rows), {"group number of a forced indication", "empty bracket of the on formula",
                                  "on algorithm without a result block", "channel of an on algorithm"});
    navigate_walk::append(
        rows, kept(navigate_compact53::input_steps<device_t>(),
                   {"scale of an analog input", "set point outside the scale", "coefficient m", "coefficient n",
                    "filter time of an analog input", "hysteresis", "group number of an input's forced indication"}));
    navigate_walk::append(rows,
                          kept(navigate_compact53::calc_steps<device_t>(),
                               {"initial value", "formula not set", "domain of a table", "value of a table point"}));
    navigate_walk::append(rows, navigate_compact53::formula_steps<device_t>());
    navigate_walk::append(
        rows, kept(navigate_compact53::settings_steps<device_t>(),
                   {"display brightness", "backlight time", "acknowledge channel that disconnects itself",
                    "inverted buzzer channel", "device of an external channel", "scale of an external channel",
                    "unit of a trend", "channel of a trend", "scale of a trend", "title of a trend group",
                    "trend of a trend group", "place of a bar group", "empty group of trends", "empty group of bars",
                    "empty group of alarms"}));
    navigate_walk::append(rows, navigate_compact53::network_steps<device_t>(true));
    navigate_walk::append(rows, navigate_compact53::modbus_steps<device_t>());
    navigate_walk::append(rows, channel_steps());
    rows.push_back(navigate_compact53::moto_step<device_t>());
    rows.push_back(navigate_compact53::modif_step<device_t>());
    rows.push_back(navigate_compact53::scheme_steps<device_t>().front());
    return rows;
}

// The walk runs in parts of a few steps each.
class lt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(lt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return device_t(); });
}

INSTANTIATE_TEST_SUITE_P(page, lt_navigate, ::testing::ValuesIn(navigate_walk::parts<device_t>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace lt_test
