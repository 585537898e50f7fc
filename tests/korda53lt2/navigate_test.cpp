// Every record of the configuration's own validation leads to the field it names: inputs, calculated
// channels and their formulas, outputs on their one slot, the general and network settings, the
// external channels, trends and groups, Modbus entries, the modification and the schemes.
#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace lt_test {
namespace {

using step = navigate_walk::step<device_t>;

// The rows of the kit's lists whose records this layout gives, by what they test.
std::vector<step> kept(std::vector<step> rows, std::initializer_list<std::string_view> names)
{
    std::vector<step> out;
    for (step& s : rows)
        for (std::string_view n : names)
            if (std::string_view(s.what) == n)
                out.push_back(std::move(s));
    return out;
}

std::vector<step> steps()
{
    // One slot: the formula and the channels of the algorithm lead to formula1; an algorithm without
    // its result block gives the cause of the group number, and leads there.
    std::vector<step> rows = kept(navigate_compact53::output_steps<device_t>(L"alarm_num", L"alarm_num"),
                                  {"group number of a forced indication", "empty bracket of the on formula",
                                   "on algorithm without a result block", "channel of an on algorithm"});
    for (auto part : {navigate_compact53::input_steps<device_t>(),
                      kept(navigate_compact53::calc_steps<device_t>(),
                           {"initial value", "formula not set", "domain of a table", "value of a table point"}),
                      navigate_compact53::formula_steps<device_t>(), navigate_compact53::general_steps<device_t>(),
                      navigate_compact53::trend_steps<device_t>(), navigate_compact53::iface_steps<device_t>(),
                      kept(navigate_compact53::settings_steps<device_t>(),
                           {"device of an external channel", "scale of an external channel"}),
                      navigate_compact53::network_steps<device_t>(true), navigate_compact53::modbus_steps<device_t>()})
        navigate_walk::append(rows, std::move(part));
    rows.push_back(navigate_compact53::moto_step<device_t>());
    rows.push_back(navigate_compact53::modif_step<device_t>());
    rows.push_back(navigate_compact53::scheme_steps<device_t>().front());
    return rows;
}

class lt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(lt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return of_version(gates.newest); });
}

INSTANTIATE_TEST_SUITE_P(page, lt_navigate, ::testing::ValuesIn(navigate_walk::parts<device_t>(steps())),
                         navigate_walk::part_name);

} // namespace
} // namespace lt_test
