// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows.hpp"
#include "model/channel.hpp"
#include "model/model_device.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace sequence_test {

namespace {

// The acknowledgement button keeps its channel when the discrete inputs go.
const std::vector<sequence_walk::kept_form> kept = {
    {"params: discr_inps", "general", "ack_chan",
     [](const device&, const references::reference& was, const references::reference& now) {
         return now.value == was.value && now.target.starts_with("none");
     },
     "the acknowledgement button's channel keeps its number when the discrete inputs go, and validation does "
     "not name a channel that is gone"},
};

// Slots past a count lowered are written as the document holds them and saved as empty: the
// controller uses only the items the count holds.
const std::vector<sequence_walk::failed_form> failed = {
    {"cycle: point_cnt lowered", "the document saved and reopened writes other bytes",
     "the points past the count are written as held and not saved; the controller runs only those counted"},
    {"trends_groups: group_count lowered", "the document saved and reopened writes other bytes",
     "the groups past the count are written as held and not saved; the controller shows only those counted"},
};

TEST(korda46vt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(
        rich_config(), reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46),
        kept, failed);
}

} // namespace

} // namespace sequence_test
} // namespace k46vt_test
