// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>
#include "kit/field_edits_lamps77.hpp"

#include <memory>

namespace k77lm_test {
namespace read_rule_test {

TEST(korda77lm_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto const base = std::make_unique<korda77lm>(rich_config());
    // An external channel made discrete leaves lamp 02's algorithm the set points it gives the
    // channel: a controller this program wrote reads without them, and the lamp names them.
    std::vector<std::string> const discrete_at{"external channel/type"};
    read_rule_probe::expect_rule(
        *base,
        [](auto& p, korda77lm const& d) {
            field_edits::walk_model(p, d);
            field_edits::walk_lamps77(
                p, d, [](auto& dev) -> auto& { return dev.lmps(); });
        },
        {}, {}, discrete_at);
}

} // namespace read_rule_test
} // namespace k77lm_test
