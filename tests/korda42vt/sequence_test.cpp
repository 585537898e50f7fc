// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/walk/channel_rows42.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace sequence_test {

namespace {

// The screen elements past a count lowered are written as the document holds them and saved as
// empty: the controller shows only the elements the count holds.
const std::vector<sequence_walk::failed_form> failed = {
    {"iface: count lowered", "the document saved and reopened writes other bytes",
     "the elements past the count are written as held and not saved; the controller shows only those counted"},
};

TEST(korda42vt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<page_traits<korda42vt>>(rich_config<korda42vt>(mount_definition::board),
                                                reference_rows::with_channels42(reference_rows::family42), {}, failed);
    sequence_walk::walk<page_traits<korda42vtm>>(rich_config<korda42vtm>(mount_definition::board),
                                                 reference_rows::with_channels42(reference_rows::family42), {}, failed);
}

} // namespace

} // namespace sequence_test
} // namespace k42vt_test
