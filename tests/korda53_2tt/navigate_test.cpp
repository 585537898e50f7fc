#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace {

using step = navigate_walk::step<korda53_2tt>;

// Every record of the module's validation leads to the field it names, on the unit's page.
std::vector<step> steps()
{
    std::vector<step> rows =
        navigate_compact53::family_steps<korda53_2tt>(navigate_compact53::output_steps<korda53_2tt>());
    for (auto& r : navigate_compact53::scheme_steps<korda53_2tt>())
        rows.push_back(r);
    return rows;
}

TEST(navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk<traits>(steps(), [] { return korda53_2tt(); });
}

} // namespace
} // namespace k53tt_test
