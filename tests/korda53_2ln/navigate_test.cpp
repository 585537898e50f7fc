#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda53_2ln>;

// Every record of the module's validation leads to the field it names, on the unit's page. An
// algorithm without a result block is reported with the cause of the group number, and leads there.
std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::family_steps<korda53_2ln>(
        navigate_compact53::output_steps<korda53_2ln>(L"alarm_num", L"alarm_num"));
    for (auto part :
         {navigate_compact53::settings_steps<korda53_2ln>(), navigate_compact53::network_steps<korda53_2ln>(true),
          navigate_compact53::scheme_steps<korda53_2ln>(), navigate_compact53::modbus_steps<korda53_2ln>()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53_2ln_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda53_2ln_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53_2ln(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda53_2ln_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53_2ln>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k53_test
