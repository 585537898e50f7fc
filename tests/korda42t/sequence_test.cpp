// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "kit/walk/channel_rows42.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace sequence_test {

namespace {

TEST(korda42t_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<page_traits>(rich_config(2), reference_rows::with_channels42(reference_rows::family42));
}

} // namespace

} // namespace sequence_test
} // namespace k42t_test
