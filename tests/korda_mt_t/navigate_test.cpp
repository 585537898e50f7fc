#include "kit/navigate_family46.hpp"
#include "model/module_profile.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace navigate_test {

namespace {

// The module's rows: the board's inputs are pneumatic, and the general settings keep no alarm
// channels.
std::vector<navigate_walk::step<korda_mt_t>> steps()
{
    auto rows = navigate_family46::shared_steps<korda_mt_t>(1, 2, analog_input_definition::pn, false);
    navigate_walk::append(rows, navigate_family46::regulator_steps<korda_mt_t>(1, analog_input_definition::pn));
    navigate_walk::append(rows, navigate_family46::regulator_command_steps<korda_mt_t>());
    navigate_walk::append(rows, navigate_family46::task_steps<korda_mt_t>());
    navigate_walk::append(rows, navigate_family46::aout_steps<korda_mt_t>(0));
    rows.push_back(
        {"dead zone too small a share of the scale",
         [](korda_mt_t& d) { navigate_family46::loop(d, 1, analog_input_definition::pn).set_dead_space(0.01f); },
         L"Зона нечувствительности  слишком мала", "regs", 0, L"dead_space"});
    rows.push_back(navigate_family46::trend_memory_step<korda_mt_t>());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda_mt_t_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda_mt_t_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda_mt_t(); });
}

// The parts are counted as the tests are registered, before the run's bindings hold: on the
// module's profile.
std::vector<navigate_walk::part> registered_parts()
{
    kit::module_profile_guard const bound(::korda_mt_t::profile.channels);
    return navigate_walk::parts<korda_mt_t>(steps());
}

INSTANTIATE_TEST_SUITE_P(page, korda_mt_t_navigate, ::testing::ValuesIn(registered_parts()), navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace kmtt_test
