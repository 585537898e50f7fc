// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits77l.hpp"
#include "kit/read_rule_probe.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace read_rule_test {

TEST(korda77l_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto const walk = [](auto& p, korda77l const& d) { field_edits::walk_korda77l(p, d); };
    // Under КОРБАС the bus kind changes how the lamps' formulas read the external channels: the lamps
    // name what they drop.
    // At some bus kinds an external channel of a controller this program wrote reads otherwise: the
    // next write gives its slave byte (byte 1) another value.
    std::vector<std::string> const readdressed{"communication settings/bus_params/type"};
    // Two delays of whole 5 s the configuration sets in 0,1 s steps: read into a new document, the
    // read names the unit it takes.
    std::vector<std::wstring> const units{
        L"Лампа 16, приоритет 2: задержка отключения 25,0 с хранится в контроллере без масштаба и считана с "
        L"масштабом «0,1»; с масштабом «5» время то же",
        L"Лампа 20, приоритет 2: задержка включения 15,0 с хранится в контроллере без масштаба и считана с "
        L"масштабом «0,1»; с масштабом «5» время то же",
    };
    read_rule_probe::expect_rule(rich_config(modif_of(1, 1, 1), false), walk, {},
                                 {"communication settings/bus_params/type"}, readdressed, units);
    read_rule_probe::expect_rule(rich_config(modif_of(1, 1, 1), true), walk, {}, {}, readdressed, units);
}

} // namespace read_rule_test
} // namespace k77l_test
