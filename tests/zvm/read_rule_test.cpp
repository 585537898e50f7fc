// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits_zvm.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace read_rule_test {

TEST(zvm_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    // From a single controller's configuration, a controller written at another network mode reads
    // its external channels otherwise: the next write changes their bytes.
    for (auto m : {net_mode_definition::single, net_mode_definition::slave, net_mode_definition::master})
        read_rule_probe::expect_rule(
            rich_config(m), [](auto& p, auto const& d) { field_edits::walk_zvm(p, d); }, {}, {},
            m == net_mode_definition::single ? std::vector<std::string>{"general/net/mode"}
                                             : std::vector<std::string>{});
}

} // namespace read_rule_test
} // namespace zvm_test
