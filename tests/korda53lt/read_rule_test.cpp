// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits53.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace read_rule_test {

TEST(korda53lt_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    // The layout has signalling outputs only: a type it lacks is written as all ones of the type
    // bits, which a read takes as signalling and names.
    read_rule_probe::expect_rule(rich_config(), [](auto& p, auto const& d) { field_edits::walk_family53(p, d); }, {},
                                 {}, {"output/type"});
}

} // namespace read_rule_test
} // namespace k53lt_test
