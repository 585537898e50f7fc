// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits42.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace field_edits_test {

namespace {

// The bus board's first current channel emulates a contact input.
korda42tt with_contacts()
{
    korda42tt d = rich_config(8);
    field_edits::emulate_contact(static_cast<analog_input&>(d.inps()[1][0]));
    return d;
}

} // namespace

TEST(korda42tt_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda42tt", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_family42(r, rich_config(8));
    field_edits::walk_inputs42(r, with_contacts());
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda42tt_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_family42(named, rich_config(8));
    field_edits::walk_inputs42(named, with_contacts());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k42tt_test
