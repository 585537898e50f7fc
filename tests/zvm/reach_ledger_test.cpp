// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_zvm.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/reference_rows.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace zvm_test {
namespace reach_ledger_test {

namespace {

auto const units = [](auto& out, zvm2 const& d) { field_edits::walk_zvm(out, d); };

// What no walk reaches yet, and why.
std::vector<reach_ledger::row> const rows = reach_ledger::rows_of({
    {reach_ledger::why::by_hand,
     {
         "field input/del_off/value",
         "field input/del_on/value",
         "field output/del_off/value",
         "field output/del_on/value",
     }},
    {reach_ledger::why::text,
     {
         "field output/alg",
         "field output/fml",
     }},
});

// The walks go over a master's configuration and a slave's: each mode's fields and controls count.
TEST(zvm_reach_ledger, every_field_control_option_and_reference_is_reached_by_a_walk_or_named_by_a_row)
{
    reach_ledger::ledger l;
    for (auto const mode : {net_mode_definition::master, net_mode_definition::slave}) {
        auto const d = std::make_unique<zvm2>(rich_config(mode));
        reach_ledger::collect<traits>(l, *d, units, *d, *d, reference_rows::family77);
    }
    reach_ledger::settle(l, "zvm", rows);
}

} // namespace

} // namespace reach_ledger_test
} // namespace zvm_test
