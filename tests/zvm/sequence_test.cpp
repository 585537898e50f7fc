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

// With no input boards a lamp or the sound has no input to name: its formula empties with them.
// With the boards back each formula they emptied takes the default the boards give: a lamp's over
// its own input, the sound's over every input.
const std::vector<sequence_walk::kept_form> kept = {
    {"params: count → 0", "outputs/lamp", "fml", sequence_walk::terms_dropped,
     "the inputs the formula named are gone with the boards"},
    {"params: count → 0", "outputs/sound", "fml", sequence_walk::terms_dropped,
     "the inputs the formula named are gone with the boards"},
    {"params: count chosen back", "outputs/lamp", "fml", sequence_walk::own_input_only,
     "the boards back, the lamps they emptied take their default formulas"},
    {"params: count chosen back", "outputs/sound", "fml", sequence_walk::over_inputs_from_first,
     "the boards back, the sound they emptied takes its default formula"},
    {"params: type chosen back", "outputs/lamp", "fml", sequence_walk::own_input_only,
     "the lamps back, they take their default formulas"},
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

} // namespace

} // namespace sequence_test
} // namespace zvm_test
