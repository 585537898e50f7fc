// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits77nf.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace read_rule_test {

TEST(korda77nf_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    read_rule_probe::expect_rule(rich_config(), [](auto& p, korda77nf const& d) { field_edits::walk_korda77nf(p, d); });
}

} // namespace read_rule_test
} // namespace nf_test
