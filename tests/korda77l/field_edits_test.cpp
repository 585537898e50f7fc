// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/field_edits77l.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k77l_test {

TEST(korda77l_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    // The external channels' records follow the lower bus's protocol.
    for (bool modbus : {false, true}) {
        SCOPED_TRACE(modbus ? "Modbus" : "КОРБАС");
        field_edits::run r("korda77l", field_edits::known_failures, field_edits::derived_fields);
        field_edits::walk_korda77l(r, rich_config(modif_of(1, 1, 1), modbus));
        r.settle();
    }
}

TEST(korda77l_field_edits, every_modification_the_page_gives_is_kept_and_written_and_the_rest_refused)
{
    // Two modules leave no room for a third; one leaves room for either kind.
    for (auto const& m : {modif_of(1, 1, 1), modif_of(0, 1, 0), modif_of(1, 0, 0)})
        field_edits::walk_korda77l_modif(rich_config(m, false));
}

} // namespace k77l_test
