// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/reference_rows.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace sequence_test {

namespace {

// With no input boards a lamp or the sound has no input to name: its formula empties with them,
// and comes back with them.
const std::vector<sequence_walk::expected_failure> kept = {
    {.where = "params: count → 0",
     .what = "outputs/lamp/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "the inputs the formula named are gone with the boards",
     .when = sequence_walk::terms_dropped},
    {.where = "params: count → 0",
     .what = "outputs/sound/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "the inputs the formula named are gone with the boards",
     .when = sequence_walk::terms_dropped},
};

TEST(zvm_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::master), reference_rows::family77, kept);
}

// A slave's formulas name the entries of the network it reads.
TEST(zvm_slave_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::slave), reference_rows::family77, kept);
}

// An autonomous unit's formulas name its inputs only.
TEST(zvm_single_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::single), reference_rows::family77, kept);
}

} // namespace

} // namespace sequence_test
} // namespace zvm_test
