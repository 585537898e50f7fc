// Output algorithms and formulas: the controller codes of every kind of channel on each layout of
// the bus boards, both ways, the 54-byte formula image and the texts.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace out_logic_test {

namespace {

using arg = out_algo::block::argument;

// Bus boards 4-6 of the modification; the cur input 0 of a board 9 measures.
korda77 with_bus(unsigned a, unsigned b, unsigned c)
{
    // Slots count from 0 here: a, b and c fill the slots whose inputs start at 49, 57 and 65.
    return with_mod([=](modif& m) {
        m.set_ext_inp(0, a);
        m.set_ext_inp(1, b);
        m.set_ext_inp(2, c);
    });
}

TEST(korda77_out_logic, algorithm_arguments_take_the_codes_of_their_places)
{
    // A bus input owns two neighbouring codes, 49 + 2 * (channel - 49) for L and one more for H:
    // channel 57 gives 65 and 66, channel 65 with H gives 82. A contact input uses just the first
    // of its pair, so channel 59 with H becomes 69 and comes back without the limit. Outputs,
    // timers, networks and blocks take the channel less one, while own input 5 keeps 5.
    struct {
        char const* what;
        korda77 dev;
        arg a;
        unsigned code;
        arg back;
    } const cases[] = {
        {"own input", korda77(), {5}, 5, {5}},
        {"module output W01", korda77(), {98}, 97, {98}},
        {"module output W45", korda77(), {142}, 141, {142}},
        {"timer 1", korda77(), {143}, 142, {143}},
        {"network 1", korda77(), {153}, 152, {153}},
        {"block 3", korda77(), {219}, 218, {219}},
        {"nothing", korda77(), {0, 1, true}, 0, {}},
        {"a lamp has no place", korda77(), {73}, 0, {}},
        {"a missing input", korda77(), {40}, 0, {}},
        {"bus 5 input 0, L", with_bus(9, 9, 9), {57, 1}, 65, {57, 1}},
        {"bus 5 input 0, H", with_bus(9, 9, 9), {57, 2}, 66, {57, 2}},
        {"H of a contact input", with_bus(6, 6, 0), {59, 2}, 69, {59}},
        {"contact board in slot 3", with_bus(0, 0, 1), {72, 2}, 95, {72}},
        {"contact board in slot 1", with_bus(1, 0, 9), {60}, 71, {60}},
        {"board 6 after it", with_bus(1, 0, 9), {65, 2}, 82, {65, 2}},
    };
    // The way back has its own expected column because the trip can lose data: a lamp or a missing
    // input becomes code 0, which reads as no channel.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(algo_code(c.a, c.dev), c.code);
        arg const back = algo_argument(c.code, c.dev);
        EXPECT_EQ(back.channel, c.back.channel);
        EXPECT_EQ(unsigned(back.limits), unsigned(c.back.limits));
    }
    // Codes no channel has read as none.
    EXPECT_EQ(algo_argument(252, korda77()).channel, 0u);
    EXPECT_EQ(algo_argument(255, korda77()).channel, 0u);
}

TEST(korda77_out_logic, algorithms_pack_three_bytes_a_block)
{
    korda77 const d;
    // The short sign "т" is accepted on input and printed in full as "триггер".
    out_algo a = parse_out_algo(L"Алг 1(Вход 05 и не Таймер 1); Алг РЕЗ(не Алг 1 т Сетевой 2)", 18);
    EXPECT_EQ(a.size(), 18u);
    EXPECT_EQ(utf8(a.str()), "Алг 1(Вход 05 и не Таймер 1); Алг РЕЗ(не Алг 1 триггер Сетевой 2)");
    // The buffer starts filled with 0x38, so the zeros expected in bytes 4 and 5 show that pack
    // writes unused blocks too instead of skipping them.
    bytes r(54, 0x38);
    a.pack(r.data(), r.size(), d);
    EXPECT_EQ(bytes(r.begin(), r.begin() + 3), (bytes{0xB9, 5, 142}));
    // Алг РЕЗ is the last of the 18 blocks, hence offset 17 * 3 = 51. Its arguments are block 1,
    // code 216, and network 2, code 153.
    EXPECT_EQ(bytes(r.begin() + 51, r.end()), (bytes{0x7B, 216, 153}));
    EXPECT_EQ(bytes(r.begin() + 3, r.begin() + 6), (bytes{0x38, 0, 0}));
    out_algo back;
    // The count is set before unpacking: 18 blocks of three bytes match the 54 bytes given.
    back.resize(18);
    back.unpack(r.data(), r.size(), d);
    EXPECT_EQ(back, a);

    out_algo big;
    // A count above 36 is cut to 36 without an error.
    big.resize(40);
    EXPECT_EQ(big.size(), 36u);
    EXPECT_TRUE(big.empty());
    // A block beyond the count still prints, under its number.
    out_algo beyond = parse_out_algo(L"Алг 20(Вход 01 или 0)", 18);
    EXPECT_EQ(utf8(beyond.str()), "Алг 20(Вход 01 или 0)");
    // Block 20 lies outside the count of 18, so the algorithm counts as empty although its text is
    // not.
    EXPECT_TRUE(beyond.empty());
    // A text that fails to parse leaves the earlier blocks as they were, and an empty text does
    // not remove block 20 either.
    EXPECT_THROW(beyond.set_str(L"Алг 1(Вход"), out_algo::error);
    EXPECT_EQ(utf8(beyond.str()), "Алг 20(Вход 01 или 0)");
    beyond.set_str(L"");
    EXPECT_EQ(utf8(beyond.str()), "Алг 20(Вход 01 или 0)");
}

// The set places of a packed group.
std::vector<unsigned> places(bytes const& r, unsigned group)
{
    std::vector<unsigned> out;
    // A group is 27 bytes, 216 places, lowest bit first: place 150 of group 1 is bit 6 of byte 27
    // + 18 = 45.
    for (unsigned p = 0; p < 216; ++p)
        if (r[27 * group + p / 8] & (1u << (p % 8)))
            out.push_back(p);
    return out;
}

TEST(korda77_out_logic, formulas_pack_a_place_per_channel_state_or_set_point)
{
    // A place is the algorithm code less one: Таймер 10 has code 151 and place 150, Вход 56↑ has
    // code 64 and place 63. Unlike an algorithm argument, a formula term with a set point on a
    // contact input is dropped whole, so Вход 51↓ leaves its group empty.
    struct {
        char const* what;
        korda77 dev;
        char const* text;
        std::vector<unsigned> group1, group2;
    } const cases[] = {
        {"own inputs, outputs, timers, nets",
         korda77(),
         "(Вход 01 и Вход 24) или (Выход W01 и Таймер 10 и Сетевой 64)",
         {0, 23},
         {96, 150, 214}},
        {"an own input's set point has no place", korda77(), "(Вход 01↓) или (Вход 02)", {}, {1}},
        {"bus set points", with_bus(9, 9, 9), "(Вход 49↓ и Вход 56↑) или (Вход 72↑)", {48, 63}, {95}},
        {"a contact input of board 6", with_bus(6, 0, 0), "(Вход 51) или (Вход 51↓)", {52}, {}},
        {"contact board in slot 1, board 6 beside it", with_bus(1, 0, 9), "(Вход 60) или (Вход 65↑)", {70}, {81}},
        {"contact board in slot 3", with_bus(9, 0, 1), "(Вход 72) или (Вход 49↑)", {94}, {49}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        out_formula const f = parse_out_formula(platform::sys::utf8_to_wide(c.text), formula_type());
        bytes r(54, 0);
        f.pack(r.data(), r.size(), c.dev);
        EXPECT_EQ(places(r, 0), c.group1);
        EXPECT_EQ(places(r, 1), c.group2);
        // Bytes are compared rather than formulas, since a term without a place is already lost in
        // the first pack.
        out_formula back;
        back.unpack(r.data(), r.size(), c.dev);
        bytes again(54, 0);
        back.pack(again.data(), again.size(), c.dev);
        EXPECT_EQ(again, r);
    }
    bytes r(54, 0);
    out_formula const empty;
    empty.pack(r.data(), r.size(), korda77());
    EXPECT_EQ(r, bytes(54, 0));
    EXPECT_EQ(utf8(empty.str()), "(0) или (0)");
    out_formula const d =
        parse_out_formula(L"(Вход 01 к Вход 02) л (Вход 01 к Вход 02)", formula_type(formula_type_definition::d));
    EXPECT_EQ(utf8(d.str()), "(Вход 01 к Вход 02) л (Вход 01 к Вход 02)");
    // Terms print in channel order, not in the order typed, so Таймер 2 moves ahead of Сетевой 3.
    out_formula const marks =
        parse_out_formula(L"(Вход 01 и Вход 02↓) или (Выход W01 и Сетевой 3 и Таймер 2)", formula_type());
    EXPECT_EQ(utf8(marks.str()), "(Вход 01 и Вход 02↓) или (Выход W01 и Таймер 2 и Сетевой 3)");
    EXPECT_EQ(marks[1][129], 0x10);
    EXPECT_THROW(parse_out_formula(L"(Вход 01) или (Вход 02) или (Вход 03)", formula_type()), out_formula::error);
}

} // namespace

} // namespace out_logic_test
} // namespace k77_test
