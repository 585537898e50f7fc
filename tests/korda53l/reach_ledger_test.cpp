// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/hold_walk53.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows53.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace reach_ledger_test {

namespace {

// The channels of every class, on the boards of every placement.
korda53l with_channels()
{
    // Starts from a default-constructed device rather than from configured(), so nothing here
    // mounts it or touches its general settings, external channels or timers beyond what
    // add_channels does. A row in the ledger about those units therefore describes their state as
    // constructed, while the input, calculated and output channels carry settings away from their
    // defaults.
    korda53l d;
    // Fits the boards and fills the channels in place. The output logic it writes depends on
    // d.can_nets(), so the logic the walks meet here is the variant matching a default device:
    // network parameters if can_nets() holds, external channels otherwise. The other variant does
    // not occur in this ledger.
    add_channels(d);
    // Handing the device back by value gives each call its own copy of the configuration. The
    // ledger test below calls this three times, so the scheme and the forced displays are added to
    // separate devices and neither shows up in the plain one.
    return d;
}

// What no walk reaches yet on this module beside the rows its family shares, and why.
std::vector<reach_ledger::rows_for> const own_rows = {
    {reach_ledger::why::by_hand,
     {
         "field calculated channel/task/point count",
         "field general/shift_len",
         "field general/time_sync",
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
     }},
    {reach_ledger::why::text,
     {
         "field output/formula2/alg",
         "field output/formula2/fml",
         "field stage/pos",
     }},
    {reach_ledger::why::derived,
     {
         "field analog input/vlt/square",
     }},
    {reach_ledger::why::no_item,
     {
         "field analog output/chan",
         "field analog output/enabled",
         "field bar screen/bar",
         "field bar screen/horz",
         "field bar screen/name",
         "field bar screen/orient",
         "field signalling screen/info",
         "field signalling screen/large",
         "field signalling screen/name",
         "field trend screen/horz",
         "field trend screen/is12",
         "field trend screen/is_horz",
         "field trend screen/name",
         "field trend screen/offset",
         "field trend screen/period",
         "field trend screen/scale",
         "field trend screen/trend",
         "field value screen/analog",
         "field value screen/name",
         "unit analog output",
         "unit bar screen",
         "unit signalling screen",
         "unit trend screen",
         "unit value screen",
     }},
    {reach_ledger::why::not_kept,
     {
         "field calculated channel/task/loop",
         "field calculated channel/task/start",
         "field calculated channel/task/stop",
         "field external channel/scale/high",
         "field external channel/scale/low",
         "field general/ack_chan",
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
         "field stage/maps/1/func",
         "field stage/maps/1/has_target",
         "field stage/maps/1/mode",
         "field stage/maps/1/target",
         "field stage/maps/12/func",
         "field stage/maps/12/has_target",
         "field stage/maps/12/mode",
         "field stage/maps/12/target",
     }},
    {reach_ledger::why::names_nothing,
     {
         "reference cycle/stage/jumps/jump/stage",
         "reference cycle/stage/maps/map/chan",
         "reference ifaces/trends/group/trend",
         "reference inputs/module/input/dsc/alarm/num",
         "reference trends/trend/chan",
     }},
};
// Joins the family's shared rows, passed by address, with this module's own_rows into the one list
// the test is given. It has to stay below own_rows: objects at namespace scope in one source file
// are initialised in order of definition, so placed above it this line would read a vector that is
// not built yet. A new row belongs in own_rows under its reason, spelled in full with its leading
// word and its path. A unit without an item takes several rows, as "unit analog output" goes with
// "field analog output/chan" and "field analog output/enabled".
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({&ledger_rows53::every}, own_rows);

// Gives the ledger three separately built devices: one with a scheme for the hold walk, one with
// the channels alone, and one with forced displays. The reference rows argument stands in its own
// parentheses because the preprocessor does not treat angle brackets as grouping: the comma
// between channel and family_device would otherwise split it into two macro arguments. The units
// argument has a single template parameter and needs none. The last argument is the joined list
// above, so passing own_rows instead would drop the rows shared by the family.
REACH_LEDGER_TEST(korda53l_reach_ledger, traits, hold_walk53::with_scheme(with_channels()),
                  hold_walk53::units<traits::device>(), with_channels(),
                  forced_display53::with_forced_displays(with_channels()),
                  (reference_rows::with_channels53<::kit::family53::channel, ::kit::family53::family_device>(
                      reference_rows::family53)),
                  rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k53old_test
