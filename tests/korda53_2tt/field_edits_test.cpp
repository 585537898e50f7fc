// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits53.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace field_edits_test {

TEST(korda53_2tt_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda53_2tt", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_family53(r, rich_config(::korda53_2tt::firmware::v2_08));
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda53_2tt_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_family53(named, rich_config(::korda53_2tt::firmware::v2_08));
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k53tt_test
