// Edits that reach past their item, in turn on the rich configuration with an output that shows
// the second scheme: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/reference_rows.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {

namespace {

TEST(korda53lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(forced_display53::showing_scheme(rich_config(), 1), reference_rows::family53);
}

} // namespace

} // namespace k53lt_test
