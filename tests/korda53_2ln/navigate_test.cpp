#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace {

using step = navigate_walk::step<korda53_2ln>;

// Every record of the module's validation leads to the field it names, on the unit's page. An
// algorithm without a result block is reported with the cause of the group number, and leads there.
std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::family_steps<korda53_2ln>(
        navigate_compact53::output_steps<korda53_2ln>(L"alarm_num", L"alarm_num"));
    for (auto part :
         {navigate_compact53::settings_steps<korda53_2ln>(), navigate_compact53::network_steps<korda53_2ln>(),
          navigate_compact53::scheme_steps<korda53_2ln>(), navigate_compact53::modbus_steps<korda53_2ln>()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

TEST(navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk<traits>(steps(), [] { return korda53_2ln(); });
}

} // namespace
} // namespace k53_test
