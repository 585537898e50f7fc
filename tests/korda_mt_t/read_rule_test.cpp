// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace kmtt_test {
namespace read_rule_test {

TEST(korda_mt_t_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto const base = std::make_unique<korda_mt_t>(rich_config());
    // A formula whose codes the language reads back otherwise is not compared yet.
    read_rule_probe::expect_rule(*base, [](auto& p, korda_mt_t const& d) { field_edits::walk_model(p, d); });
}

} // namespace read_rule_test
} // namespace kmtt_test
