// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows.hpp"
#include "model/channel.hpp"
#include "model/model_device.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {
namespace sequence_test {

namespace {

// The acknowledgement button keeps its channel when the discrete inputs go.
const std::vector<sequence_walk::expected_failure> kept = {};

TEST(korda46lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(
        rich_config(), reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46),
        kept);
}

} // namespace

} // namespace sequence_test
} // namespace k46lt_test
