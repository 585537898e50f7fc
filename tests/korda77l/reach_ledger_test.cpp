// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits77l.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/reference_rows.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace reach_ledger_test {

namespace {

// Adapts the module's field walk to the shape the ledger test takes. The first parameter is
// generic, so the same lambda serves whatever collector the caller passes, provided walk_korda77l
// accepts it; taken by reference, that collector keeps what the walk adds. The document is const,
// so a walk can't change the configuration through it.
auto const units = [](auto& out, korda77l const& d) { field_edits::walk_korda77l(out, d); };

// What no walk reaches yet, and why.
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({
    {reach_ledger::why::by_hand,
     {
         "field communication settings/bus_params/addr",
         "field communication settings/bus_params/timeout",
         "field communication settings/del_off/delay/value",
         "field communication settings/del_on/delay/value",
         "field communication settings/links/link/ip/1",
         "field communication settings/links/link/ip/2",
         "field communication settings/links/link/ip/3",
         "field communication settings/links/link/ip/4",
         "field communication settings/net_params/addr",
         "field communication settings/net_params/tcp_host/1",
         "field communication settings/net_params/tcp_host/2",
         "field communication settings/net_params/tcp_host/3",
         "field communication settings/net_params/tcp_host/4",
         "field communication settings/net_params/timeout",
         "field communication settings/time_sync",
         "field external channel/dev_num",
         "field external channel/ip",
         "field external channel/korbus/addr",
         "field external channel/korbus/devpos",
         "field external channel/modbus/addr",
         "field external channel/modbus/devpos",
         "field output/Prior1/del_off/value",
         "field output/Prior1/del_on/value",
         "field output/Prior2/del_off/value",
         "field output/Prior2/del_on/value",
         "field output/Prior3/del_off/value",
         "field output/Prior3/del_on/value",
     }},
    {reach_ledger::why::derived,
     {
         "field communication settings/bus_params/path",
         "field communication settings/bus_params/port",
         "field communication settings/bus_params/serial",
         "field communication settings/bus_params/tcp_host/1",
         "field communication settings/bus_params/tcp_host/2",
         "field communication settings/bus_params/tcp_host/3",
         "field communication settings/bus_params/tcp_host/4",
         "field communication settings/bus_params/use_tcp",
         "field communication settings/net_params/path",
         "field communication settings/net_params/port",
         "field communication settings/net_params/serial",
         "field communication settings/net_params/use_tcp",
     }},
    {reach_ledger::why::text,
     {
         "field output/Prior1/alg",
         "field output/Prior1/fml",
         "field output/Prior2/alg",
         "field output/Prior2/fml",
         "field output/Prior3/alg",
         "field output/Prior3/fml",
     }},
});

// Sets the fields the walks reach against those the module has, with `rows` accounting for the
// rest by reason. The entries are full paths with one line for each priority: "field
// output/Prior1/fml" stands under text, while "field output/Prior1/del_on/value" stands under
// by_hand. A path names one field and not a group, so a field added to all three priorities that
// no walk reaches needs three lines. Each rich_config() is a separate call, so these arguments
// share no document object.
REACH_LEDGER_TEST(korda77l_reach_ledger, traits, rich_config(), units, rich_config(), rich_config(),
                  reference_rows::family77, rows)

} // namespace

} // namespace reach_ledger_test
} // namespace k77l_test
