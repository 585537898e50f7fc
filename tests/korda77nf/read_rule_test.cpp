// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits77nf.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace read_rule_test {

TEST(korda77nf_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    // A single switch's output leaves its other switch and squeeze ticks to the document it is read
    // into, and the read says so: outputs 2 and 3 of the configuration, and output 1 on one switch.
    std::vector<std::wstring> const single = {
        L"Выход 2: при управлении одним концевиком («Концевик открытия») контроллер не хранит концевик закрытия и "
        L"«Концевик с удержанием»; они оставлены, как были в документе: концевик закрытия «нет», удержание не "
        L"отмечено",
        L"Выход 3: при управлении одним концевиком («Концевик закрытия») контроллер не хранит концевик открытия и "
        L"«Концевик с удержанием»; они оставлены, как были в документе: концевик открытия «нет», удержание не "
        L"отмечено",
    };
    read_rule_probe::expect_rule(
        rich_config(), [](auto& p, korda77nf const& d) { field_edits::walk_korda77nf(p, d); }, {}, {},
        {"output/single_term"}, single);
}

} // namespace read_rule_test
} // namespace nf_test
