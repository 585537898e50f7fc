// What a controller holds that the document cannot keep is named by the read.
#include "rich_config.hpp"

#include "kit/field_edits42.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42vt_test {
namespace read_rule_test {

TEST(korda42vt_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto const walk = [](auto& p, auto const& d) { field_edits::walk_family42(p, d); };
    // Whether a load writes a trend's display limits only the configuration holds.
    std::vector<std::wstring> const own = {
        L"Тренды 1, 3, 5, 7: флаг «Использовать при загрузке» контроллер не "
        L"хранит, он считан снятым: пределы индикации, считанные из "
        L"контроллера, при записи переданы не будут"};
    read_rule_probe::expect_rule(rich_config<korda42vt>(mount_definition::board), walk, {}, {}, {}, own);
    read_rule_probe::expect_rule(rich_config<korda42vtm>(mount_definition::board), walk, {}, {}, {}, own);
}

} // namespace read_rule_test
} // namespace k42vt_test
