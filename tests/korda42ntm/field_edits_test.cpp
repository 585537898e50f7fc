// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits42.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace field_edits_test {

namespace {

// The own board of universal inputs: they take the kinds the rich configuration's boards lack
// (thermocouple, four-wire resistance thermometer, pneumatic).
korda42ntm with_universal_inputs()
{
    korda42ntm d = rich_config();
    modif m = d.mod();
    m.set_int_inps(0, 30);
    d.set_mod(m);
    // Its input/output channel measures, as one that may emulate a contact input.
    auto& inout = static_cast<analog_input&>(d.inps()[0][1]);
    inout.set_analog_out(false);
    inout.set_curr_calibr(curr_calibration(curr_calibration::value_type(1)));
    inout.set_enabled(true);
    return d;
}

} // namespace

TEST(korda42ntm_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda42ntm", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_family42(r, rich_config());
    field_edits::walk_inputs42(r, with_universal_inputs());
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda42ntm_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_family42(named, rich_config());
    field_edits::walk_inputs42(named, with_universal_inputs());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k42_test
