// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/hold_walk53.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows53.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace reach_ledger_test {

namespace {

// What no walk reaches yet on this module beside the rows its family shares, and why.
std::vector<reach_ledger::rows_for> const own_rows = {
    {reach_ledger::why::untyped,
     {
         "control «iface» off",
         "control «iface» period",
         "control «iface» sc",
     }},
    {reach_ledger::why::no_option,
     {
         "control «regs» out",
         "control «regs» pwm",
     }},
    {reach_ledger::why::no_item,
     {
         "field analog output/chan",
         "field analog output/enabled",
         "unit analog output",
     }},
    {reach_ledger::why::not_kept,
     {
         "field analog input/alarm/led",   "field analog input/stat",
         "field bar screen/orient",        "field calculated channel/alarm/led",
         "field calculated channel/stat",  "field discrete input/alarm/led",
         "field general/ack_net",          "field general/blocks",
         "field general/blocks_confirm",   "field general/button/1/enabled",
         "field general/button/1/mode",    "field general/button/1/text",
         "field general/button/1/tumbler", "field general/button/3/enabled",
         "field general/button/3/mode",    "field general/button/3/text",
         "field general/button/3/tumbler", "field general/net_mode",
         "field general/shift_len",        "field general/shift_start",
         "field general/stat_recalc",      "field general/time_sync",
         "field output/mem_block",         "field trend screen/horz",
         "field trend screen/is12",        "field trend screen/is_horz",
     }},
    {reach_ledger::why::by_hand,
     {
         "field calculated channel/task/last point/time/hour",
         "field calculated channel/task/last point/time/minute",
         "field calculated channel/task/last point/time/second",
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
         "field regulator/pwm_params/Tx/value",
         "field regulator/pwm_params/lim1",
         "field regulator/pwm_params/lim2",
         "field regulator/pwm_params/out1",
         "field regulator/pwm_params/out2",
         "field regulator/pwm_params/pos_chan",
         "field regulator/pwm_params/stop_chan",
         "field regulator/ratio_chan",
         "field regulator/task_chan",
         "field scheme element/control/font",
         "field stage/jumps/jump/cause",
         "field stage/jumps/jump/stage",
         "field stage/length/hour",
         "field stage/length/minute",
         "field stage/length/second",
         "field stage/maps/1/chan",
         "field stage/maps/1/func",
         "field stage/maps/1/point/1/time/hour",
         "field stage/maps/1/point/1/time/minute",
         "field stage/maps/1/point/1/time/second",
         "field stage/maps/1/point/12/time/hour",
         "field stage/maps/1/point/12/time/minute",
         "field stage/maps/1/point/12/time/second",
         "field stage/maps/12/chan",
         "field stage/maps/12/func",
         "field stage/maps/12/point/1/time/hour",
         "field stage/maps/12/point/1/time/minute",
         "field stage/maps/12/point/1/time/second",
         "field stage/maps/12/point/12/time/hour",
         "field stage/maps/12/point/12/time/minute",
         "field stage/maps/12/point/12/time/second",
         "field stage/next",
         "field stage/start/hour",
         "field stage/start/minute",
         "field stage/start/second",
         "field trend screen/offset",
         "field trend screen/scale",
         "field trend screen/trend",
     }},
    {reach_ledger::why::text,
     {
         "field output/formula2/alg",
         "field output/formula2/fml",
         "field stage/pos",
         "field trend screen/name",
     }},
    {reach_ledger::why::derived,
     {
         "field regulator/net_num",
     }},
    {reach_ledger::why::names_nothing,
     {
         "reference calcs/calc_input/task/start",
         "reference calcs/calc_input/task/stop",
         "reference cycle/stage/maps/map/func",
         "reference regulators/regulator/pwm_params/out1",
         "reference regulators/regulator/pwm_params/out2",
         "reference regulators/regulator/pwm_params/pos_chan",
         "reference regulators/regulator/pwm_params/stop_chan",
         "reference regulators/regulator/ratio_chan",
         "reference regulators/regulator/task_chan",
     }},
};
// Joins the rows shared through ledger_rows53 with the module's own. It has to stay below
// own_rows: both are built at start-up in the order they stand in, and placed above it this line
// would read a list not yet constructed. A row needed by this module alone belongs in own_rows,
// under the reason that fits it. The user button fields, for example, stand under not_kept, and
// the general page of this module has no button controls, as pages_test.cpp checks.
std::vector<reach_ledger::row> const rows =
    reach_ledger::rows_of({&ledger_rows53::every, &ledger_rows53::newer, &ledger_rows53::no_pulse_board}, own_rows);

// Every configuration here is made for 4.06, the last version the module's page offers, because
// lower ones switch controls off: the valve indicator is disabled below 3.04 and the SNTP fields
// below 3.06. Keep the versions equal, or the walks and the rows would describe different sets of
// controls. The reference rows are wrapped in an extra pair of parentheses because the
// preprocessor does not treat angle brackets as grouping: the comma between the two template
// arguments would otherwise split them into two macro arguments. The units argument has a single
// template argument and does without.
REACH_LEDGER_TEST(korda53tt2_reach_ledger, traits, hold_walk53::with_scheme(rich_config(::korda53tt2::firmware::v4_06)),
                  hold_walk53::units<traits::device>(), rich_config(::korda53tt2::firmware::v4_06),
                  forced_display53::with_forced_displays(rich_config(::korda53tt2::firmware::v4_06)),
                  (reference_rows::with_channels53<::kit::family53::channel, ::kit::family53::family_device>(
                      reference_rows::family53)),
                  rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k53tt2_test
