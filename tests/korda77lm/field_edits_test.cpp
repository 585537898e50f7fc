// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/field_edits_known.hpp"
#include "kit/field_edits_lamps77.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {

TEST(korda77lm_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda77lm", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_model(r, rich_config());
    field_edits::walk_lamps77(
        r, rich_config(), [](auto& d) -> auto& { return d.lmps(); });
    r.settle();
}

} // namespace k77lm_test
