// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/field_edits77.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k77_test {

namespace {

// The rich configuration with a current channel of the bus board that emulates a contact input.
korda77 with_emulated_contact()
{
    korda77 d = rich_config();
    field_edits::emulate_contact(static_cast<analog_input&>(d.inps()[6][1]));
    return d;
}

} // namespace

TEST(korda77_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda77", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_korda77(r, with_emulated_contact());
    r.settle();
}

} // namespace k77_test
