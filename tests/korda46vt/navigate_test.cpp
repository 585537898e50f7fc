#include "kit/navigate_family46.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace {

using step = navigate_walk::step<korda46vt>;

// Every record of the module's validation leads to the field it names, on the unit's page.
std::vector<step> steps()
{
    auto rows = navigate_family46::shared_steps<korda46vt>(0, 1);
    navigate_walk::append(rows, navigate_family46::alarm_channel_steps<korda46vt>());
    return rows;
}

TEST(navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk<traits>(steps(), [] { return korda46vt(); });
}

} // namespace
} // namespace k46vt_test
