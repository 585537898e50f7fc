#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace {

using step = navigate_walk::step<korda53tt2>;

// Every record of the module's validation leads to the field it names, on the unit's page.
std::vector<step> steps()
{
    return navigate_compact53::family_steps<korda53tt2>(navigate_compact53::output_steps<korda53tt2>());
}

TEST(navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk<traits>(steps(), [] { return korda53tt2(); });
}

} // namespace
} // namespace k53tt2_test
