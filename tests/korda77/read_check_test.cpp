// A read names every byte the next write would change: a formula's term on a place the
// modification gives no input, and a formula kind under an algorithm, drop at the next write, and
// the read says so.
#include "helpers.hpp"

#include "kit/read_rows.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace read_check_test {

TEST(korda77_read_check, a_formula_term_on_a_place_no_input_has_and_a_kind_under_an_algorithm_are_named)
{
    korda77 const d = rich_config();
    unsigned const w = d.outs().pure_outs_start();
    // The first output's record, from its delay's byte 2; its first formula is packed from byte 5.
    unsigned const rec = read_rows::moved_at(d, [w](korda77& m) { m.outs()[w].set_del_on(out_delay(5, false)); }) - 2;
    std::wstring const named = d.outs()[w].name() + L": байт ";
    // The second output's first trigger is an algorithm: it keeps no formula kind.
    ASSERT_TRUE(d.outs()[w + 1].is_algo(0));
    unsigned const algo_rec =
        read_rows::moved_at(d, [w](korda77& m) { m.outs()[w + 1].set_del_on(out_delay(5, false)); }) - 2;
    read_rows::expect_named(
        d,
        {
            // The twelve contact inputs of the first bus board take one place each: the second
            // place of the first of them is none of theirs.
            {"the second place of a contact input on a bus board",
             [&](read_rows::bytes& m) { m[rec + 5 + 6] |= 0x02; },
             {named + L"11 — в контроллере "}},
            {"a formula kind under an algorithm",
             [&](read_rows::bytes& m) { m[algo_rec] |= 0x80; },
             {d.outs()[w + 1].name() + L": в контроллере поле «Вид условия»", L"задано числом 2; при записи будет 0"}},
        });
}

} // namespace read_check_test
} // namespace k77_test
