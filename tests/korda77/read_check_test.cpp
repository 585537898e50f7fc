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

// What an algorithm's text cannot hold, the read drops: the kind of a block of two "0" and the
// negation of a "0". The write straight after the read clears it, and so does the document saved
// and reopened.
TEST(korda77_read_check, an_algorithm_block_kind_or_negation_its_text_cannot_hold_is_dropped_at_the_read)
{
    korda77 const d = rich_config();
    unsigned const w = d.outs().pure_outs_start();
    ASSERT_TRUE(d.outs()[w + 1].is_algo(0));
    // The output's first algorithm from byte 5 of its record, three bytes a block; block 2 is empty.
    unsigned const block =
        read_rows::moved_at(d, [w](korda77& m) { m.outs()[w + 1].set_del_on(out_delay(5, false)); }) - 2 + 5 + 3;
    std::wstring const text = d.outs()[w + 1].alg(0).str();
    ::korda77::out_algo beside = d.outs()[w + 1].alg(0);
    beside[1].args[0].channel = 1;
    struct {
        char const* what;
        unsigned char kind, first, second;
        std::wstring read;
    } const cases[] = {
        {"the kind «и» of a block of two 0", 0x01, 0, 0, text},
        {"both negations of a block of two 0", 0xC0, 0, 0, text},
        {"the negation of a 0 beside an input", 0x80, 1, 0, beside.str()},
    };
    held_image::image const base = held_image::written(d);
    for (auto const& c : cases) {
        held_image::image held = base;
        held.mem[block] = c.kind;
        held.mem[block + 1] = c.first;
        held.mem[block + 2] = c.second;
        auto const read = held_image::read_from<korda77>(held);
        EXPECT_EQ(read->outs()[w + 1].alg(0).str(), c.read) << c.what;
        held_image::image const now = held_image::written(*read, &held);
        EXPECT_EQ(now.mem[block], 0) << c.what;
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << c.what;
    }
}

} // namespace read_check_test
} // namespace k77_test
