// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows_nf.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"outputs/output, fml", "this module's output saves no fml of its own"},
    {"outputs/output, alg", "this module's output saves no alg of its own"},
    {"outputs/output, formula1/fml", "this module's output keeps no formula1"},
    {"outputs/output, formula1/alg", "this module's output keeps no formula1"},
    {"outputs/output, formula2/fml", "this module's output keeps no formula2"},
    {"outputs/output, formula2/alg", "this module's output keeps no formula2"},
    {"outputs/output, Prior1/fml", "this module's output keeps no priorities"},
    {"outputs/output, Prior1/alg", "this module's output keeps no priorities"},
    {"outputs/output, Prior2/fml", "this module's output keeps no priorities"},
    {"outputs/output, Prior2/alg", "this module's output keeps no priorities"},
    {"outputs/output, Prior3/fml", "this module's output keeps no priorities"},
    {"outputs/output, Prior3/alg", "this module's output keeps no priorities"},
};

TEST(korda77nf_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(), reference_rows::with_valve_channels(reference_rows::family77), {},
                                empty);
}

} // namespace

} // namespace sequence_test
} // namespace nf_test
