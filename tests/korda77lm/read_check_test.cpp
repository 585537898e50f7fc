// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace read_check_test {

// A priority lit by an algorithm keeps no formula kind: a kind the controller holds there is named
// by its field. A scheme count past the list's eight reads as eight and is named with both values.
TEST(korda77lm_read_check, a_formula_kind_under_an_algorithm_and_a_scheme_count_past_the_list_are_named)
{
    korda77lm const d = rich_config();
    ASSERT_TRUE(d.lmps()[1].is_algo(0));
    // Byte 156 of the lamp's first priority: its archive bit; byte 157 beside it holds the kind.
    unsigned const flags = read_rows::moved_at(d, [](korda77lm& m) {
        lamp& l = m.lmps()[1];
        l.set_arch(0, !l.is_arch(0));
    });
    unsigned const count = d.profile().msch_count;
    read_rows::expect_named(
        d, {
               {"kind 2 under an algorithm",
                [&](read_rows::bytes& m) { m[flags + 1] = (unsigned char)((m[flags + 1] & ~3) | 2); },
                {d.lmps()[1].name() + L": в контроллере поле «Вид условия» (1) задано числом 2; при записи будет 0"}},
               {"scheme count FF",
                [&](read_rows::bytes& m) { m[count] = 0xFF; },
                {L"Мнемосхемы: байт 0 — в контроллере FF, при записи будет 08"}},
           });
}

} // namespace read_check_test
} // namespace k77lm_test
