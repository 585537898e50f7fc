// The КОРДА-53 calculated-channel language: which texts it accepts, the token codes of each
// firmware generation and the functions a generation lacks.

#include <gtest/gtest.h>

#include "family53/calc_grammar.hpp"

namespace korda53_calc_grammar_test {

using namespace kit;
using namespace kit::family53;

TEST(korda53_calc_grammar, accepts_and_refuses)
{
    struct row {
        const wchar_t* text;
        bool valid;
    };
    // A signed number may open the text or a bracket, but after an operator it needs a blank or a
    // bracket: "P1- -5" passes and "P1--5" does not. The sign must touch its digits and cannot
    // stand before a channel. The comma is the decimal mark, while the point only splits a
    // two-part channel number such as I2.3, so "2,5/P3" passes and "2.5/P3" does not. Ranges are
    // tested from both sides: B128 and B129, Z8 and Z9, 6000 and 6001 in ovr.
    const row rows[] = {
        {L"", true},
        {L"   ", true},
        {L"P1-5", true},
        {L"P1 - 5", true},
        {L"P1- -5", true},
        {L"P1-(-5)", true},
        {L"P1--5", false},
        {L"P1+-5", false},
        {L"-P1", false},
        {L"-5+P1", true},
        {L"+2", true},
        {L"2,5/P3", true},
        {L",5*5,", true},
        {L"2.5/P3", false},
        {L"1e2", false},
        {L"- 5", false},
        {L"P0", false},
        {L"P25", false},
        {L"I34.1", false},
        {L"I1.17", false},
        {L"W10.1", false},
        {L"W9.20", true},
        {L"B129", false},
        {L"B128", true},
        {L"K9", false},
        {L"Z9", false},
        {L"Z8", true},
        {L"lim(P1;32)", false},
        {L"ovr(I1.1;6001)", false},
        {L"ovr(I1.1;6000)", true},
        {L"ovr(P1;5)", false},
        {L"cyr(13)", false},
        {L"cyr(0)", true},
        {L"tim(4)", false},
        {L"reg(0)", false},
        {L"reg(8)", true},
        {L"P 7", true},
        {L"P07", true},
        {L"i 2 . 3", true},
        {L"LIM(b5; 31)", true},
        {L"lim(z1;3)", false},
        {L"lte(P1;P2)", true},
        {L"gte(P1;P2)", true},
        {L"if(P1;P2;P3)", true},
        {L"tbl(P1;P2)", true},
        {L"tbl(I1.1;P2)", false},
        {L"rpl(Z2;P1*2)", true},
        {L"sinx(P1)", false},
        {L"sin (P1)", true},
        {L"s in(P1)", false},
        {L"MIN(P1; I2.3*0,5)", true},
        {L"(P1", false},
        {L"P1)", false},
        {L"log(P1)+sgn(2)", true},
        {L"frq(P1;P2)", true},
        {L"sin(P1;2)", false},
        {L"5 5", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(calc_formula_grammar::parse(r.text), r.valid) << testing::PrintToString(std::wstring(r.text));
}

TEST(korda53_calc_grammar, deep_nesting_is_refused_without_exhausting_the_stack)
{
    // Moderate nesting has to pass, so that the refusal below is known to come from depth and not
    // from brackets as such.
    const std::wstring fine = std::wstring(50, L'(') + L"P1" + std::wstring(50, L')');
    EXPECT_TRUE(calc_formula_grammar::parse(fine));
    // The brackets are balanced, so depth is the only reason to refuse. The parser must answer
    // false here instead of recursing through all the levels.
    const std::wstring deep = std::wstring(100000, L'(') + L"P1" + std::wstring(100000, L')');
    EXPECT_FALSE(calc_formula_grammar::parse(deep));
}

TEST(korda53_calc_grammar, token_tables_by_generation)
{
    using G = calc_generation;
    struct row {
        G generation;
        std::size_t size;
        std::vector<std::pair<unsigned, const wchar_t*>> tokens;
    };
    // A token's code is its index, so a table with fewer functions shifts everything after them.
    // The bracket "(" is 28 in generation a and 14 in c, and "0", "I" and "." move by the same 14.
    // Generations d and e also end their channel letters at K, which brings the point to 36.
    const row rows[] = {
        {G::a,
         52,
         {{0, L"SIN"},
          {1, L"OVR"},
          {16, L"IF"},
          {27, L"REG"},
          {28, L"("},
          {34, L","},
          {35, L"0"},
          {44, L"9"},
          {45, L"I"},
          {50, L"Z"},
          {51, L"."}}},
        {G::b, 52, {{16, L"LOG"}, {15, L"FRQ"}, {51, L"."}}},
        {G::c, 38, {{13, L"TBL"}, {14, L"("}, {20, L","}, {21, L"0"}, {31, L"I"}, {36, L"Z"}, {37, L"."}}},
        {G::d, 37, {{1, L"OVR"}, {35, L"K"}, {36, L"."}}},
        {G::e, 37, {{1, L"COS"}, {35, L"K"}, {36, L"."}}},
    };
    for (const auto& r : rows) {
        const token_table& t = calc_tokens(r.generation);
        EXPECT_EQ(t.size(), r.size) << int(r.generation);
        for (const auto& [index, token] : r.tokens)
            EXPECT_EQ(t.at(index), token) << int(r.generation) << " " << index;
    }
}

TEST(korda53_calc_grammar, packs_and_reads_back_the_controller_form)
{
    // The separators change on the way: ";" is packed as the "," token (34) and the decimal comma
    // as the "." token (51). Digits start at 35, so 2,5 becomes 37, 51, 40. Letter case is not
    // kept, and the text reads back in capitals.
    const auto codes = pack_tokens(L"sin(P1;2,5)", calc_tokens(calc_generation::a));
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{0, 28, 46, 36, 34, 37, 51, 40, 29}));
    EXPECT_EQ(unpack_tokens(codes.data(), codes.size(), calc_tokens(calc_generation::a), L"IW"), L"SIN(P1;2,5)");

    // The point in I3.5 and the comma in 0,5 share code 51. Reading back has to tell them apart by
    // what stands before: a point after the channel number, a comma after a plain one.
    const auto refs = pack_tokens(L"i3.5/0,5", calc_tokens(calc_generation::a));
    EXPECT_EQ(refs, (std::vector<std::uint8_t>{45, 38, 51, 40, 33, 35, 51, 40}));
    EXPECT_EQ(unpack_tokens(refs.data(), refs.size(), calc_tokens(calc_generation::a), L"IW"), L"I3.5/0,5");
    // Longest match: GTE is one token, LT( is LT and "(".
    EXPECT_EQ(pack_tokens(L"gte(lt(1;2);W1.2)", calc_tokens(calc_generation::a)),
              (std::vector<std::uint8_t>{22, 28, 25, 28, 36, 34, 37, 29, 34, 48, 36, 51, 37, 29}));
    // A function the table lacks is dropped; bytes without a token vanish.
    EXPECT_EQ(pack_tokens(L"cos(P1)", calc_tokens(calc_generation::d)),
              pack_tokens(L"(P1)", calc_tokens(calc_generation::d)));
    // This table has 37 entries, so 37 is the first index past its end and 200 is far outside.
    // Both are skipped, and 32 and 22 still join into P1.
    const std::uint8_t stray[] = {32, 200, 22, 37};
    EXPECT_EQ(unpack_tokens(stray, 4, calc_tokens(calc_generation::d), L"IW"), L"P1");
}

// Codes whose tokens would run together into others (LT and EQ as LTE and Q) read as a text that
// packs to them again; tokens that cannot merge stay together.
TEST(korda53_calc_grammar, codes_read_as_text_pack_back_to_themselves)
{
    const token_table& tokens = calc_tokens(calc_generation::a);
    struct row {
        std::vector<std::uint8_t> codes;
        const wchar_t* text;
    };
    // Without the blank, LT and EQ would read as LTE followed by a stray Q. The blank has no code
    // of its own, so packing drops it and the codes come out unchanged. EQSIN gets no blank
    // because EQ and SIN still split correctly.
    const row rows[] = {
        {{12, 46, 25, 20}, L"PWRPLT EQ"}, // PWR P LT EQ
        {{25, 20}, L"LT EQ"},
        {{24, 20}, L"GT EQ"},
        {{20, 0}, L"EQSIN"},
        {{46, 36, 30, 45, 38, 51, 40}, L"P1+I3.5"},
    };
    for (const auto& r : rows) {
        // The trip starts from codes, not from text, since it is the codes that must survive being
        // shown and packed again.
        const std::wstring text = unpack_tokens(r.codes.data(), r.codes.size(), tokens, L"IW");
        EXPECT_EQ(text, r.text);
        EXPECT_EQ(pack_tokens(text, tokens), r.codes) << testing::PrintToString(text);
    }
}

TEST(korda53_calc_grammar, functions_a_generation_lacks)
{
    using G = calc_generation;
    struct row {
        const wchar_t* text;
        std::vector<G> unsupported;
    };
    // Channel letters count as well as functions: Z3 is refused for d and e, whose tables have no
    // Z. The last row has an empty list and must be accepted by each generation.
    const row rows[] = {
        {L"if(P1;P2;P3)", {G::b, G::c, G::d, G::e}},
        {L"log(P1)", {G::a, G::c, G::d, G::e}},
        {L"Z3+P1", {G::d, G::e}},
        {L"cos(P1)", {G::c, G::d}},
        {L"ovr(I1.1;5)", {G::e}},
        {L"lte(P1;2)", {G::c, G::d, G::e}},
        {L"sgn(P1)", {G::c, G::d, G::e}},
        {L"sin(P1)+min(P2;3)", {}},
    };
    for (const auto& r : rows)
        for (G g : {G::a, G::b, G::c, G::d, G::e}) {
            // Each text is asked about in all five generations, so a wrong refusal fails just like
            // a missed one. Packing gives no sign of a loss, as cos(P1) for generation d simply
            // becomes (P1), so this query is what reveals it.
            const bool expected = std::find(r.unsupported.begin(), r.unsupported.end(), g) != r.unsupported.end();
            EXPECT_EQ(unsupported_in_generation(r.text, g), expected)
                << testing::PrintToString(std::wstring(r.text)) << " generation " << int(g);
        }
}

} // namespace korda53_calc_grammar_test
