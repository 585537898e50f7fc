// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits53.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace read_rule_test {

// The bus kind reshapes the external devices' records, whose texts the rule does not compare yet; a
// scheme element's record is laid out by hand and not compared yet.
TEST(korda53_2tt_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    read_rule_probe::expect_rule(rich_config(::korda53_2tt::firmware::v2_08),
                                 [](auto& p, auto const& d) { field_edits::walk_family53(p, d); });
}

} // namespace read_rule_test
} // namespace k53tt_test
