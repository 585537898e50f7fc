#include "editors/device_editor.hpp"
#include "family46/pages/page_profile.hpp"
#include "helpers.hpp"
#include "kit/navigate_family46.hpp"
#include "kit/page_fixture.hpp"
#include "page_fixture.hpp"
#include "model/module_profile.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace navigate_test {

namespace {

// The module's rows.
std::vector<navigate_walk::step<korda46t>> steps()
{
    auto rows = navigate_family46::shared_steps<korda46t>(1, 2);
    navigate_walk::append(rows, navigate_family46::alarm_channel_steps<korda46t>());
    navigate_walk::append(rows, navigate_family46::regulator_steps<korda46t>(1));
    navigate_walk::append(rows, navigate_family46::drive_steps<korda46t>(1));
    navigate_walk::append(rows, navigate_family46::regulator_command_steps<korda46t>());
    navigate_walk::append(rows, navigate_family46::task_steps<korda46t>());
    navigate_walk::append(rows, navigate_family46::aout_steps<korda46t>(0));
    // Input I01 works as the analog output of the default board.
    rows.push_back({"cause channel on the analog output",
                    [](korda46t& d) {
                        kit::command& c = navigate_family46::enabled_command(d);
                        c.set_cause_type(kit::cmd_cause_type_definition::chanon);
                        c.set_cs_chan(0);
                    },
                    L"Канал Вход I01 не существует", "commands", 0, L"cs_chan"});
    rows.push_back(navigate_family46::trend_memory_step<korda46t>());
    rows.push_back(navigate_family46::toreg_version_step<korda46t>(::korda46t::v1_0));
    rows.push_back(navigate_family46::fan_version_step<korda46t>(::korda46t::v1_0));
    return rows;
}

// The walk runs in parts of a few steps each.
class korda46t_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda46t_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda46t(); });
}

// The parts are counted as the tests are registered, before the run's bindings hold: on the
// module's profile.
std::vector<navigate_walk::part> registered_parts()
{
    kit::module_profile_guard const bound(::korda46t::profile.channels);
    return navigate_walk::parts<korda46t>(steps());
}

INSTANTIATE_TEST_SUITE_P(page, korda46t_navigate, ::testing::ValuesIn(registered_parts()), navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k46_test
