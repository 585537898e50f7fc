// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "kit/field_edits42.hpp"
#include "kit/walk/channel_rows42.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows42.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace reach_ledger_test {

namespace {

// Both parameters are deduced, so one lambda serves whatever collector the macro below hands it,
// and the device comes in by const reference, which keeps the walk from changing it through that
// name. The work is done by the family's shared walk. The read rule test runs that same walk over
// rich_config(2), so a change to the walk or to that configuration touches both tests.
auto const units = [](auto& out, auto const& d) { field_edits::walk_family42(out, d); };

// What no walk reaches yet on this module beside the rows its family shares, and why.
std::vector<reach_ledger::rows_for> const own_rows = {
    {reach_ledger::why::derived,
     {
         "field analog input/alarm/led",
         "field analog input/aout_inp/is_analog_out",
         "field analog input/aout_inp/square",
         "field calculated channel/alarm/led",
         "field general/blocks",
         "field general/blocks_confirm",
         "field general/button/enabled",
         "field general/button/tumbler",
     }},
    {reach_ledger::why::by_hand,
     {
         "field calculated channel/task/last point/time/hour",
         "field calculated channel/task/last point/time/minute",
         "field calculated channel/task/last point/time/second",
         "field calculated channel/task/point count",
         "field calculated channel/task/point/time/hour",
         "field calculated channel/task/point/time/minute",
         "field calculated channel/task/point/time/second",
         "field calculated channel/task/start",
         "field calculated channel/task/stop",
         "field regulator/Tf",
         "field regulator/cgroup_num",
         "field regulator/chan",
         "field regulator/curr_params/Km",
         "field regulator/curr_params/Kn",
         "field regulator/curr_params/aout",
         "field regulator/pwm_params/PVmax",
         "field regulator/pwm_params/PVmin",
         "field regulator/pwm_params/Tx",
         "field regulator/pwm_params/lim1",
         "field regulator/pwm_params/lim2",
         "field regulator/pwm_params/out1",
         "field regulator/pwm_params/out2",
         "field regulator/pwm_params/pos_chan",
         "field regulator/pwm_params/stop_chan",
         "field regulator/ratio_chan",
         "field regulator/task_chan",
     }},
    {reach_ledger::why::no_item,
     {
         "field discrete input/alarm/enabled",
         "field discrete input/alarm/led",
         "field discrete input/alarm/self",
         "field discrete input/arch",
         "field discrete input/butt",
         "field discrete input/del_off",
         "field discrete input/del_on",
         "field discrete input/enabled",
         "field discrete input/eu",
         "field discrete input/limit_val",
         "field discrete input/moto",
         "field discrete input/nz",
         "field discrete input/pos",
         "field emulated contact input/alarm/enabled",
         "field emulated contact input/alarm/led",
         "field emulated contact input/alarm/self",
         "field emulated contact input/arch",
         "field emulated contact input/butt",
         "field emulated contact input/del_off",
         "field emulated contact input/del_on",
         "field emulated contact input/enabled",
         "field emulated contact input/eu",
         "field emulated contact input/limit_val",
         "field emulated contact input/moto",
         "field emulated contact input/nz",
         "field emulated contact input/pos",
         "unit discrete input",
         "unit emulated contact input",
     }},
    {reach_ledger::why::names_nothing,
     {
         "reference calcs/calc_input/task/start",
         "reference calcs/calc_input/task/stop",
         "reference regulators/regulator/pwm_params/pos_chan",
         "reference regulators/regulator/pwm_params/stop_chan",
         "reference regulators/regulator/ratio_chan",
         "reference regulators/regulator/task_chan",
     }},
};
// Joins the family's shared rows, passed as a function, with this module's own list. It must stay
// below own_rows: both are namespace-scope objects of one source file, initialized in the order
// they are defined, and a vector read before its turn is not built yet. The leading word is part
// of a row's key: the ratio channel stands under by_hand as "field regulator/ratio_chan" and again
// under names_nothing as "reference regulators/regulator/ratio_chan", for two different reasons.
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({&ledger_rows42::every}, own_rows);

// The macro takes the configuration three times, as separate expressions, so a change of
// configuration has to be made in all three places to keep them in step. A field that gains or
// loses coverage is settled in own_rows above, not here. Rows filed as by_hand have their
// counterpart in tests that set values directly: records_test.cpp sets a loop's Tf, Tx and ratio
// channel itself.
REACH_LEDGER_TEST(korda42t_reach_ledger, page_traits, rich_config(2), units, rich_config(2), rich_config(2),
                  reference_rows::with_channels42(reference_rows::family42), rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k42t_test
