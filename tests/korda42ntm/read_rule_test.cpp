// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits42.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace read_rule_test {

TEST(korda42ntm_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    // Whether a load writes a trend's display limits only the configuration holds.
    read_rule_probe::expect_rule(
        rich_config(), [](auto& p, korda42ntm const& d) { field_edits::walk_family42(p, d); }, {}, {}, {},
        {L"Тренды 1, 4, 7: флаг «Использовать при загрузке» контроллер не хранит, он считан снятым: пределы "
         L"индикации, считанные из контроллера, при записи переданы не будут"});
}

} // namespace read_rule_test
} // namespace k42_test
