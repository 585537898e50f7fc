// Every field of every unit with a field list, edited one at a time on a configuration of each
// connection mode.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits_zvm.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace field_edits_test {

TEST(zvm_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    // One run over the three modes: a known failure is found in one of them.
    field_edits::run r("zvm", field_edits::known_failures, field_edits::derived_fields);
    for (auto m : {net_mode_definition::single, net_mode_definition::slave, net_mode_definition::master})
        field_edits::walk_zvm(r, rich_config(m));
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(zvm_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    for (auto m : {net_mode_definition::single, net_mode_definition::master})
        field_edits::walk_zvm(named, rich_config(m));
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace zvm_test
