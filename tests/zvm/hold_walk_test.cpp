// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_zvm.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, zvm2 const& d) { field_edits::walk_zvm(out, d); };

HOLD_WALK_TESTS(zvm_hold_walk, traits, rich_config(net_mode_definition::master), units,
                std::vector<hold_walk::held_case<zvm2>>{}, std::vector<hold_walk::held_case<zvm2>>{},
                std::vector<hold_walk::expected_failure>{})

// A slave holds the entries of the network it reads, and its formulas name them. The highest run
// makes the controller a master over the slave's list: a master's list ends at its last entry
// with an address, and the discrete flag of the last entry, which has none, is not kept.
HOLD_WALK_TESTS(zvm_slave_hold_walk, traits, rich_config(net_mode_definition::slave), units,
                std::vector<hold_walk::held_case<zvm2>>{}, std::vector<hold_walk::held_case<zvm2>>{},
                (std::vector<hold_walk::expected_failure>{
                    {"highest", "memory 0xEAC: 40 → 00", hold_walk::check::bytes_back,
                     "a master's list ends at its last entry with an address: the flag past it is not kept"}}))

// An autonomous controller holds no network list, and its formulas name inputs only. The highest
// run makes it a master over the empty slave list it writes, whose entries give their channel
// number less one, FF: a master's list ends at its last entry with an address, so none is kept and
// the read names each of those bytes.
HOLD_WALK_TESTS(zvm_single_hold_walk, traits, rich_config(net_mode_definition::single), units,
                std::vector<hold_walk::held_case<zvm2>>{}, std::vector<hold_walk::held_case<zvm2>>{},
                (std::vector<hold_walk::expected_failure>{
                    {"highest", "memory 0xDAF-0xEAD by 2: FF → 00", hold_walk::check::bytes_back,
                     "a master's list ends at its last entry with an address: the entries past it are not kept"}}))

} // namespace

} // namespace hold_walk_test
} // namespace zvm_test
