// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/hold_walk53.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows53.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {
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
    {reach_ledger::why::by_hand,
     {
         "field analog output/chan",
         "field general/shift_len",
         "field general/time_sync",
         "field pulse input/clear_chan",
         "field stage/jumps/jump/cause",
         "field stage/jumps/jump/stage",
         "field stage/length/hour",
         "field stage/length/minute",
         "field stage/length/second",
         "field stage/maps/1/chan",
         "field stage/maps/1/point/1/time/hour",
         "field stage/maps/1/point/1/time/minute",
         "field stage/maps/1/point/1/time/second",
         "field stage/maps/1/point/12/time/hour",
         "field stage/maps/1/point/12/time/minute",
         "field stage/maps/1/point/12/time/second",
         "field stage/maps/12/chan",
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
         "field pulse input/pos",
         "field stage/pos",
         "field trend screen/name",
     }},
    {reach_ledger::why::not_kept,
     {
         "field calculated channel/task/loop",
         "field calculated channel/task/start",
         "field calculated channel/task/stop",
         "field general/button/1/enabled",
         "field general/button/1/mode",
         "field general/button/1/text",
         "field general/button/1/tumbler",
         "field general/button/3/enabled",
         "field general/button/3/mode",
         "field general/button/3/text",
         "field general/button/3/tumbler",
         "field general/reg_setup",
         "field stage/maps/1/func",
         "field stage/maps/1/has_target",
         "field stage/maps/1/mode",
         "field stage/maps/1/target",
         "field stage/maps/12/func",
         "field stage/maps/12/has_target",
         "field stage/maps/12/mode",
         "field stage/maps/12/target",
         "field trend screen/horz",
         "field trend screen/is12",
         "field trend screen/is_horz",
     }},
    {reach_ledger::why::derived,
     {
         "field scheme element/control/font",
         "field scheme element/control/is_edit",
     }},
    {reach_ledger::why::names_nothing,
     {
         "reference inputs/module/input/clear_chan",
     }},
};
// Joins two row lists from ledger_rows53, passed by address, with this module's own rows into the
// one list the test below takes. own_rows must stay defined above this line: namespace-scope
// objects in one source file are initialised in the order of their definitions, so moving rows
// higher would read a vector not yet constructed. An own row stands under the reason it is
// unreached, and numbered parts are listed by index 1 and one higher index. For the map point
// times that makes maps 1 and 12, points 1 and 12, and hour, minute and second: 2 * 2 * 3 = 12
// rows under by_hand.
std::vector<reach_ledger::row> const rows =
    reach_ledger::rows_of({&ledger_rows53::every, &ledger_rows53::newer}, own_rows);

REACH_LEDGER_TEST(korda53l2_reach_ledger, traits, hold_walk53::with_scheme(rich_config(::korda53l2::firmware::v3_03)),
                  hold_walk53::units<traits::device>(), rich_config(::korda53l2::firmware::v3_03),
                  forced_display53::with_forced_displays(rich_config(::korda53l2::firmware::v3_03)),
                  (reference_rows::with_channels53<::kit::family53::channel, ::kit::family53::family_device>(
                      reference_rows::family53)),
                  rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k53l2_test
