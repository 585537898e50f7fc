// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits_model.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace k46_test {
namespace field_edits_test {

namespace {

// The rich configuration with a scheme of every element kind and commands on a contact channel.
std::unique_ptr<korda46t> with_every_kind()
{
    auto d = std::make_unique<korda46t>(rich_config());
    field_edits::add_every_element(*d, 1);
    int const contact = kit::channel(*d->inps()[2][3]).number();
    field_edits::add_every_command(*d, 20, unsigned(contact), 1, unsigned(kit::channel::as_calc(2).number()));
    return d;
}

} // namespace

TEST(korda46t_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda46t", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_model(r, *with_every_kind());
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda46t_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_model(named, *with_every_kind());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k46_test
