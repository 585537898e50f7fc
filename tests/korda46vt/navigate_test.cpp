#include "kit/navigate_family46.hpp"
#include "model/module_profile.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda46vt>;

std::vector<step> steps()
{
    auto rows = navigate_family46::shared_steps<korda46vt>(0, 1);
    navigate_walk::append(rows, navigate_family46::alarm_channel_steps<korda46vt>());
    rows.push_back(navigate_family46::trend_memory_step<korda46vt>());
    rows.push_back(navigate_family46::fan_version_step<korda46vt>(::korda46vt::v1_0));
    return rows;
}

// The walk runs in parts of a few steps each.
class korda46vt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda46vt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda46vt(); });
}

// The parts are counted as the tests are registered, before the run's bindings hold: on the
// module's profile.
std::vector<navigate_walk::part> registered_parts()
{
    kit::module_profile_guard const bound(::korda46vt::profile.channels);
    return navigate_walk::parts<korda46vt>(steps());
}

INSTANTIATE_TEST_SUITE_P(page, korda46vt_navigate, ::testing::ValuesIn(registered_parts()), navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k46vt_test
