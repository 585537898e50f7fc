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

TEST(korda77nf_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(), reference_rows::with_valve_channels(reference_rows::family77));
}

} // namespace

} // namespace sequence_test
} // namespace nf_test
