// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits77nf.hpp"
#include "kit/walk/channel_rows_nf.hpp"
#include "kit/walk/ledger_walks.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace reach_ledger_test {

namespace {

// The output parameter is generic, so this one callable serves whatever collector type a walk
// passes in. The configuration arrives by const reference: the walk names its fields and cannot
// edit it through this parameter.
auto const units = [](auto& out, korda77nf const& d) { field_edits::walk_korda77nf(out, d); };

// What no walk reaches yet, and why.
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({
    {reach_ledger::why::by_hand,
     {
         "field general/dels_off/delay/value",
         "field general/dels_on/delay/value",
         "field general/net_params/addr",
         "field general/net_params/timeout",
         "field output/auto_chan",
         "field output/auto_close",
         "field output/auto_open",
         "field output/error",
         "field output/local_close",
         "field output/local_open",
         "field output/local_stop",
         "field output/term_close",
         "field output/term_open",
     }},
    {reach_ledger::why::derived,
     {
         "field general/net_params/path",
         "field general/net_params/port",
         "field general/net_params/serial",
         "field general/net_params/tcp_host/1",
         "field general/net_params/tcp_host/2",
         "field general/net_params/tcp_host/3",
         "field general/net_params/tcp_host/4",
         "field general/net_params/use_tcp",
     }},
});

// Each rich_config() returns a new configuration by value, so the three arguments share no state
// and a change to one cannot show up in another. The reference rows are the family77 set extended
// with valve channels, the same set the sequence test walks.
REACH_LEDGER_TEST(korda77nf_reach_ledger, traits, rich_config(), units, rich_config(), rich_config(),
                  reference_rows::with_valve_channels(reference_rows::family77), rows)

} // namespace

} // namespace reach_ledger_test
} // namespace nf_test
