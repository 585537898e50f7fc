// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/hold_walk53.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows53.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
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
         "control «params» widget:select-dropdown#1",
     }},
    {reach_ledger::why::by_hand,
     {
         "field analog output/chan",
         "field bar screen/bar",
         "field general/shift_len",
         "field general/time_sync",
         "field signalling screen/analog",
         "field trend screen/offset",
         "field trend screen/scale",
         "field trend screen/trend",
     }},
    {reach_ledger::why::text,
     {
         "field bar screen/name",
         "field signalling screen/name",
         "field trend screen/name",
     }},
    {reach_ledger::why::derived,
     {
         "field analog input/vlt/square",
         "field calculated channel/task/last point/time/hour",
         "field calculated channel/task/last point/time/minute",
         "field calculated channel/task/last point/time/second",
         "field calculated channel/task/last point/value",
         "field calculated channel/task/loop",
         "field calculated channel/task/point count",
         "field calculated channel/task/point/time/hour",
         "field calculated channel/task/point/time/minute",
         "field calculated channel/task/point/time/second",
         "field calculated channel/task/point/value",
         "field calculated channel/task/start",
         "field calculated channel/task/stop",
         "field output/formula2/alg",
         "field output/formula2/fml",
         "field output/formula2/is_algo",
     }},
    {reach_ledger::why::not_kept,
     {
         "field bar screen/orient",
         "field general/ack_chan",
         "field general/blocks",
         "field general/blocks_confirm",
         "field general/bus_params/addr",
         "field general/bus_params/baud",
         "field general/bus_params/byteorder",
         "field general/bus_params/parity",
         "field general/bus_params/stopbits",
         "field general/bus_params/timeout",
         "field general/bus_params/type",
         "field general/button/1/enabled",
         "field general/button/1/mode",
         "field general/button/1/text",
         "field general/button/1/tumbler",
         "field general/button/3/enabled",
         "field general/button/3/mode",
         "field general/button/3/text",
         "field general/button/3/tumbler",
         "field general/double_msch",
         "field general/links",
         "field general/links/link/addr",
         "field general/links/link/ip/1",
         "field general/links/link/ip/2",
         "field general/links/link/ip/3",
         "field general/links/link/ip/4",
         "field general/links/mac_addr/1",
         "field general/links/mac_addr/2",
         "field general/links/mac_addr/3",
         "field general/links/mac_addr/4",
         "field general/links/mac_addr/5",
         "field general/links/mac_addr/6",
         "field general/net_mode",
         "field general/real_measure",
         "field general/reg_setup",
         "field general/sntp_ip/1",
         "field general/sntp_ip/2",
         "field general/sntp_ip/3",
         "field general/sntp_ip/4",
         "field general/sound_chan_",
         "field general/tcp_gate/1",
         "field general/tcp_gate/2",
         "field general/tcp_gate/3",
         "field general/tcp_gate/4",
         "field general/tcp_mask/1",
         "field general/tcp_mask/2",
         "field general/tcp_mask/3",
         "field general/tcp_mask/4",
         "field general/thick_trends",
         "field general/time_zone",
         "field general/use_sntp",
         "field output/mem_block",
         "field signalling screen/large",
         "field trend screen/is12",
         "field trend screen/is_horz",
     }},
    {reach_ledger::why::names_nothing,
     {
         "reference calcs/calc_input/task/start",
         "reference calcs/calc_input/task/stop",
     }},
};
// The list to compare with is built from the family's shared rows, handed over by address, and
// own_rows. Both objects have namespace scope, and such objects are initialised from top to bottom
// within a file, so own_rows has to stay above this line; below it, the call would read a vector
// not yet constructed. Rows are grouped by reason and not by screen: for the bar screen, "bar"
// stands under by_hand, "name" under text and "orient" under not_kept. Within a reason the rows
// run in byte order, so "point count" precedes "point/time/hour", because a space sorts before a
// slash.
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({&ledger_rows53::every}, own_rows);

// The three rich_config() calls build three separate but equal configurations, so a change made to
// one does not show in the others. The with_channels53 argument needs its outer parentheses: the
// preprocessor does not treat angle brackets as grouping, so the comma between the two template
// arguments would split it into two macro arguments. The units call has a single template argument
// and needs none. A change in rich_config alters the input of this test as well as that of the
// record and report tests, so the reasons in own_rows have to be looked at again with it.
REACH_LEDGER_TEST(korda53lt_reach_ledger, traits, hold_walk53::with_scheme(rich_config()),
                  hold_walk53::units<traits::device>(), rich_config(),
                  forced_display53::with_forced_displays(rich_config()),
                  (reference_rows::with_channels53<::kit::family53::channel, ::kit::family53::family_device>(
                      reference_rows::family53)),
                  rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k53lt_test
