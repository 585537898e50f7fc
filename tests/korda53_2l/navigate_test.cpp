// Every record of a КОРДА-53.2Л configuration's own validation leads to the field it names.
#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k53l_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda53_2l>;
using navigate_compact53::calc;
using K = calc_type_definition;

// A timed channel of two points, the second at 1 s.
calc_task two_points()
{
    calc_task t;
    t.resize(2);
    t[1].set_time(1);
    return t;
}

// Calculated channels: the family's rows of the formula and the table, and the timed points of the
// coded record, whose value and time lead to the point's duration and a time beyond the record's
// reach to its scale.
std::vector<step> calc_steps()
{
    std::vector<step> rows;
    for (step& s : navigate_compact53::calc_steps<korda53_2l>())
        for (const char* kept : {"initial value", "formula not set", "domain of a table", "value of a table point"})
            if (std::string_view(s.what) == kept)
                rows.push_back(std::move(s));
    navigate_walk::append(rows, {
                                    {"value of a timed point",
                                     [](korda53_2l& d) {
                                         calc_task t = two_points();
                                         t[1].value = 500.f;
                                         calc(d, 1, K::task).set_task(t);
                                     },
                                     L"Значение 2-й точки", "calcs", 1, L"td", "task_points", 2, 2},
                                    {"no time set",
                                     [](korda53_2l& d) {
                                         calc_task t;
                                         t.resize(3);
                                         calc(d, 1, K::task).set_task(t);
                                     },
                                     L"Время должно быть задано", "calcs", 1, L"td", "task_points", 1, 2},
                                    {"time beyond the record",
                                     [](korda53_2l& d) {
                                         calc_task t = two_points();
                                         t[1].code = 300;
                                         t[1].slow = true;
                                         calc(d, 1, K::task).set_task(t);
                                     },
                                     L"Время 2-й точки вне области значений", "calcs", 1, L"td", "task_points", 2, 1},
                                });
    return rows;
}

std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::output_steps<korda53_2l>(L"alarm_num", L"alarm_num");
    for (auto part :
         {navigate_compact53::input_steps<korda53_2l>(), calc_steps(), navigate_compact53::formula_steps<korda53_2l>(),
          navigate_compact53::stage_steps<korda53_2l>(), navigate_compact53::settings_steps<korda53_2l>(),
          navigate_compact53::network_steps<korda53_2l>(true), navigate_compact53::modbus_steps<korda53_2l>()})
        navigate_walk::append(rows, std::move(part));
    rows.push_back(navigate_compact53::moto_step<korda53_2l>());
    rows.push_back(navigate_compact53::modif_step<korda53_2l>());
    // A scheme without a title; the layout has no regulator to put on one.
    rows.push_back(navigate_compact53::scheme_steps<korda53_2l>().front());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53_2l_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(korda53_2l_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53_2l(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda53_2l_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53_2l>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k53l_test
