// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "rich_config.hpp"

#include "kit/field_edits42.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {

TEST(korda42vt_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    {
        field_edits::run r("korda42vt", field_edits::known_failures, field_edits::derived_fields);
        field_edits::walk_family42(r, rich_config<korda42vt>(mount_definition::board));
        r.settle();
    }
    {
        field_edits::run r("korda42vtm", field_edits::known_failures, field_edits::derived_fields);
        field_edits::walk_family42(r, rich_config<korda42vtm>(mount_definition::board));
        r.settle();
    }
}

} // namespace k42vt_test
