// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace sequence_test {

namespace {

TEST(korda53lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    forced_display53::walk<traits>(rich_config());
}

} // namespace

} // namespace sequence_test
} // namespace k53lt_test
