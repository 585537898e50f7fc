// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits77l.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace field_edits_test {

namespace {

// The rich configuration with an output whose second priority a formula switches.
korda77l with_formula_prior(::korda77l::modif const& m, bool modbus)
{
    korda77l d = rich_config(m, modbus);
    d.outs()[1].set_algo(1, false);
    return d;
}

} // namespace

TEST(korda77l_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    // The external channels' records follow the lower bus's protocol.
    for (bool modbus : {false, true}) {
        SCOPED_TRACE(modbus ? "Modbus" : "КОРБАС");
        field_edits::run r("korda77l", field_edits::known_failures, field_edits::derived_fields);
        field_edits::walk_korda77l(r, with_formula_prior(modif_of(1, 1, 1), modbus));
        r.settle();
    }
}

TEST(korda77l_field_edits, every_modification_the_page_gives_is_kept_and_written_and_the_rest_refused)
{
    // Two modules leave no room for a third; one leaves room for either kind.
    for (auto const& m : {modif_of(1, 1, 1), modif_of(0, 1, 0), modif_of(1, 0, 0)})
        field_edits::walk_korda77l_modif(rich_config(m, false));
}

// A message about a file's value names the field as its page does: every entry of the units the
// walks reach, the modification's too, has a caption.
TEST(korda77l_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_korda77l(named, with_formula_prior(modif_of(1, 1, 1), true));
    named.add("modification", ::korda77l::signal_modif::field_views());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k77l_test
