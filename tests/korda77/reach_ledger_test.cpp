// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "timer_rows.hpp"

#include "kit/field_edits77.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/reference_rows.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace reach_ledger_test {

namespace {

// Generic in its first parameter, so it works with whatever collector the ledger macro hands it,
// while the module comes in const and can only be read. It captures nothing and just forwards, so
// what counts as a unit or a field of this module is decided in walk_korda77 alone; a change there
// can call for a change in the rows below.
auto const units = [](auto& out, korda77 const& d) { field_edits::walk_korda77(out, d); };

// What no walk reaches yet, and why.
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({
    {reach_ledger::why::no_option,
     {
         "control «params» widget:select-dropdown#7",
     }},
    {reach_ledger::why::by_hand,
     {
         "field analog input/alarm/led",
         "field analog input/m",
         "field analog input/n",
         "field discrete input/alarm/led",
         "field general/delays_off/delay/value",
         "field general/delays_on/delay/value",
         "field general/light_delay",
         "field general/light_level",
         "field general/net_params/addr",
         "field general/net_params/timeout",
         "field output/del_off/value",
         "field output/del_on/value",
         "field timer/len/value",
     }},
    {reach_ledger::why::derived,
     {
         "field analog input/aout_inp/is_analog_out",
         "field analog input/aout_inp/square",
         "field analog input/lim_change",
         "field general/net_params/path",
         "field general/net_params/port",
         "field general/net_params/serial",
         "field general/net_params/tcp_host/1",
         "field general/net_params/tcp_host/2",
         "field general/net_params/tcp_host/3",
         "field general/net_params/tcp_host/4",
         "field general/net_params/use_tcp",
     }},
    {reach_ledger::why::text,
     {
         "field analog input/pos",
         "field discrete input/limit_val",
         "field discrete input/pos",
         "field general/ext_eu",
         "field output/formula1/alg",
         "field output/formula1/fml",
         "field output/formula2/alg",
         "field output/formula2/fml",
         "field output/pos",
     }},
    {reach_ledger::why::no_item,
     {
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
         "unit emulated contact input",
     }},
});

// Each rich_config() call builds its own module, so the three arguments are equal at the start but
// share no state. with_timers takes the family's rows by value and adds to that copy one for the
// chnum of an enabled timer, together with channel_of, which gives names to channel numbers;
// without it a timer's start channel would have no reference row here. The rows come last and must
// match what rich_config sets: a new item or setting there can bring a listed field within reach
// of a walk.
REACH_LEDGER_TEST(korda77_reach_ledger, traits, rich_config(), units, rich_config(), rich_config(),
                  with_timers(reference_rows::family77), rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k77_test
