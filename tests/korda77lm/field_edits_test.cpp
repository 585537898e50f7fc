// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits_known.hpp"
#include "kit/field_edits_lamps77.hpp"
#include "kit/field_edits_model.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace k77lm_test {
namespace field_edits_test {

namespace {

// The rich configuration with the items it leaves out: a scheme of every element kind, a universal
// input carrying a contact input, a manual channel with a list.
std::unique_ptr<korda77lm> with_every_kind()
{
    auto d = std::make_unique<korda77lm>(rich_config());
    field_edits::add_every_element(*d, 98);
    field_edits::carry_contact(dynamic_cast<analog_input&>(*d->inps()[5][4]));
    field_edits::hand_with_constants(d->calcs()[2]);
    return d;
}

} // namespace

TEST(korda77lm_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda77lm", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_model(r, *with_every_kind());
    field_edits::walk_lamps77(
        r, rich_config(), [](auto& d) -> auto& { return d.lmps(); });
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda77lm_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_model(named, *with_every_kind());
    field_edits::walk_lamps77(
        named, rich_config(), [](auto& d) -> auto& { return d.lmps(); });
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k77lm_test
