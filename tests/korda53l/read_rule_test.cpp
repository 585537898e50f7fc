// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"
#include "rich_channels.hpp"

#include "kit/field_edits53.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace k53old_test {
namespace read_rule_test {

TEST(korda53l_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto base = std::make_unique<korda53l>();
    add_channels(*base);
    read_rule_probe::expect_rule(*base, [](auto& p, korda53l const& d) { field_edits::walk_family53(p, d); });
}

} // namespace read_rule_test
} // namespace k53old_test
