// A read names every byte the next write would change: a formula's term on a place the
// modification gives no input drops at the next write, and the read says so.
#include "helpers.hpp"

#include "kit/read_rows.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace read_check_test {

TEST(korda77_read_check, a_formula_term_on_a_place_no_input_of_the_modification_has_is_named)
{
    korda77 const d = rich_config();
    unsigned const w = d.outs().pure_outs_start();
    // The first output's record, from its delay's byte 2; its first formula is packed from byte 5.
    unsigned const rec = read_rows::moved_at(d, [w](korda77& m) { m.outs()[w].set_del_on(out_delay(5, false)); }) - 2;
    std::wstring const named = d.outs()[w].name() + L": байт ";
    read_rows::expect_named(d, {
                                   // The twelve contact inputs of the first bus board take one place each: the second
                                   // place of the first of them is none of theirs.
                                   {"the second place of a contact input on a bus board",
                                    [&](read_rows::bytes& m) { m[rec + 5 + 6] |= 0x02; },
                                    {named + L"11 — в контроллере "}},
                               });
}

} // namespace read_check_test
} // namespace k77_test
