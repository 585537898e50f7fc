// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace kmtt_test {

TEST(korda_mt_t_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda_mt_t", field_edits::known_failures, field_edits::derived_fields);
    // An output switched off by a formula of its own, so that the walk has a second condition's
    // text to change.
    auto d = std::make_unique<korda_mt_t>(rich_config());
    output& o = d->outs()[2];
    o.set_enabled(true);
    o.set_type(out_type_definition::discrete);
    o.set_fml(d->outs()[0].fml(0), 1);
    field_edits::walk_model(r, *d);
    r.settle();
}

} // namespace kmtt_test
