// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits_model.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace k46lt_test {
namespace field_edits_test {

namespace {

// The rich configuration with the items it leaves out: a scheme of every element kind, a current
// input carrying a contact input, an external channel checking all its set points.
std::unique_ptr<korda46lt> with_every_kind()
{
    auto d = std::make_unique<korda46lt>(rich_config());
    field_edits::add_every_element(*d, 0);
    field_edits::carry_contact(*dynamic_cast<analog_input*>(d->inps()[0][2]));
    field_edits::check_every_limit(d->exts()[1]);
    return d;
}

} // namespace

TEST(korda46lt_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda46lt", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_model(r, *with_every_kind());
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda46lt_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_model(named, *with_every_kind());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k46lt_test
