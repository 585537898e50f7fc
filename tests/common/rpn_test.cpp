/*
 * Checks the formula parser, which turns infix text into postfix text and a packed size. One
 * parametrised test body runs both tables, of valid and of invalid formulas, and compares
 * formula_grammar::parse and pack_rpn_formula with the same row. Invalid text raises no error but
 * yields a partial result, so those rows pin down exactly how much is kept. A separate test builds
 * deeply nested text to check the depth limit.
 */
#include "common/rpn/formula_grammar.hpp"

#include <gtest/gtest.h>

#include "platform/sys/utf8.hpp"

namespace rpn_test {

namespace {

struct rpn_case {
    const wchar_t* text;
    bool compact;
    const wchar_t* rpn;
    // In these tables a number costs 5, a reference 9 (1 when compact), and an operator or
    // function 1. So p1+k2*3 is 9 + 9 + 5 + 1 + 1 = 25, and a compact lim(p3;5) is 1 + 5 + 1 = 7.
    unsigned size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// rpn_case. The stream is narrow, hence the conversion to UTF-8.
void PrintTo(const rpn_case& c, std::ostream* os)
{
    *os << '"' << platform::sys::wide_to_utf8(c.text) << '"' << (c.compact ? " compact" : "");
}

class rpn_table : public testing::TestWithParam<rpn_case> {};

TEST_P(rpn_table, packs_to_text_and_size)
{
    const auto& c = GetParam();
    // For unfinished text both results cover the recognised part only: p1+sin(p2 gives "p1 p2 "
    // and 9 + 9 = 18, with neither the plus nor sin counted.
    auto [rpn, size] = formula_grammar::parse(c.text, c.compact);
    EXPECT_EQ(rpn, c.rpn);
    EXPECT_EQ(size, c.size);
    // The call that returns only a size must agree with the full parse.
    EXPECT_EQ(pack_rpn_formula(c.text, c.compact), c.size);
}

// Rows worth knowing: the decimal separator is a comma, and 1.5 in the other table stops after 1.
// 16777217 comes back as 16777216, the nearest single-precision value. The second argument of lim
// is an integer from 1 to 31, printed without decimals yet still costing 5. Spaces are mostly
// ignored, but p1+ -3 parses while p1+-3 stops after p1. Inputs such as i1.2 need their second
// number in full form and must omit it in compact form.
INSTANTIATE_TEST_SUITE_P(
    valid, rpn_table,
    testing::Values(
        rpn_case{L"p1+p2", false, L"p1 p2 + ", 19}, rpn_case{L"p1+k2*3", false, L"p1 k2 3.000000 * + ", 25},
        rpn_case{L"sin(p1)+2", false, L"p1 sin 2.000000 + ", 16},
        rpn_case{L"min(sin(p1);2)", false, L"p1 sin 2.000000 min ", 16},
        rpn_case{L"max(abs(p1);sqr(k2))", false, L"p1 abs k2 sqr max ", 21},
        rpn_case{L"lim(p3;5)", false, L"p3 5 lim ", 15}, rpn_case{L"lim(p3;5)", true, L"p3 5 lim ", 7},
        rpn_case{L"lim(p1;31)", false, L"p1 31 lim ", 15}, rpn_case{L"lim(i1.2;3)", false, L"i1.2 3 lim ", 15},
        rpn_case{L"lim(i4;1)", true, L"i4 1 lim ", 7}, rpn_case{L"1,5", false, L"1.500000 ", 5},
        rpn_case{L",5", false, L"0.500000 ", 5}, rpn_case{L"5,", false, L"5.000000 ", 5},
        rpn_case{L"0,1", false, L"0.100000 ", 5}, rpn_case{L"-,25", false, L"-0.250000 ", 5},
        rpn_case{L"16777217", false, L"16777216.000000 ", 5}, rpn_case{L"5", false, L"5.000000 ", 5},
        rpn_case{L"-5", false, L"-5.000000 ", 5}, rpn_case{L"+5", false, L"5.000000 ", 5},
        rpn_case{L"p1", false, L"p1 ", 9}, rpn_case{L"p1", true, L"p1 ", 1}, rpn_case{L"P12", false, L"p12 ", 9},
        rpn_case{L"SIN(P1)", false, L"p1 sin ", 10}, rpn_case{L"(p1)", false, L"p1 ", 9},
        rpn_case{L"p 1", false, L"p1 ", 9}, rpn_case{L" p1 * ( k2 - 3 ) ", false, L"p1 k2 3.000000 - * ", 25},
        rpn_case{L"p1\u00A0+\tp2\r\n", false, L"p1 p2 + ", 19}, rpn_case{L"p1-p2-p3", false, L"p1 p2 - p3 - ", 29},
        rpn_case{L"p1/p2*p3", false, L"p1 p2 / p3 * ", 29}, rpn_case{L"p1+p2*p3", false, L"p1 p2 p3 * + ", 29},
        rpn_case{L"(p1+p2)*p3", false, L"p1 p2 + p3 * ", 29}, rpn_case{L"p1-3", false, L"p1 3.000000 - ", 15},
        rpn_case{L"p1+ -3", false, L"p1 -3.000000 + ", 15}, rpn_case{L"p1*-3", false, L"p1 -3.000000 * ", 15},
        rpn_case{L"-3*p1", false, L"-3.000000 p1 * ", 15}, rpn_case{L"i1.2", false, L"i1.2 ", 9},
        rpn_case{L"I 1 . 2", false, L"i1.2 ", 9}, rpn_case{L"w3.4", false, L"w3.4 ", 9},
        rpn_case{L"i1", true, L"i1 ", 1}, rpn_case{L"w3", true, L"w3 ", 1}, rpn_case{L"b4+z5", false, L"b4 z5 + ", 19},
        rpn_case{L"b4+z5", true, L"b4 z5 + ", 3}, rpn_case{L"gte(p1;p2)", false, L"p1 p2 gte ", 19},
        rpn_case{L"lt(p1;p2)", false, L"p1 p2 lt ", 19}, rpn_case{L"lte(p1;p2)", false, L"p1 p2 lte ", 19},
        rpn_case{L"pwr(p1;2)", false, L"p1 2.000000 pwr ", 15}, rpn_case{L"int(p1)", false, L"p1 int ", 10},
        rpn_case{L"ln (p1)", false, L"p1 ln ", 10},
        rpn_case{L"tbl(k1;rpl(p2;3))", false, L"k1 p2 3.000000 rpl tbl ", 25}));

// Text the grammar stops in: the count covers what was recognised up to there,
// abandoned alternatives included; no error is reported.
INSTANTIATE_TEST_SUITE_P(
    invalid, rpn_table,
    testing::Values(rpn_case{L"", false, L"", 0}, rpn_case{L" \t ", false, L"", 0},
                    rpn_case{L"p1--3", false, L"p1 ", 9}, rpn_case{L"p1+-3", false, L"p1 ", 9},
                    rpn_case{L"-p1", false, L"", 0}, rpn_case{L"i1", false, L"", 0}, rpn_case{L"i1.2", true, L"i1 ", 1},
                    rpn_case{L"lim(p1;0)", false, L"p1 ", 9}, rpn_case{L"lim(p1;32)", false, L"p1 ", 9},
                    rpn_case{L"lim(p1;5", false, L"p1 ", 9}, rpn_case{L"lim(k1;5)", false, L"", 0},
                    rpn_case{L"min(p1,2)", false, L"p1 ", 9}, rpn_case{L"sin(p1", false, L"p1 ", 9},
                    rpn_case{L"p1+sin(p2", false, L"p1 p2 ", 18}, rpn_case{L"1.5", false, L"1.000000 ", 5},
                    rpn_case{L"p1 p2", false, L"p1 ", 9}, rpn_case{L"p1+", false, L"p1 ", 9},
                    rpn_case{L"foo(p1)", false, L"", 0}, rpn_case{L"1e5", false, L"1.000000 ", 5},
                    // Letters that only look Latin, or fold to Latin under some locales, are no references.
                    rpn_case{L"\u0420\u0031", false, L"", 0}, rpn_case{L"\u212A1", false, L"", 0},
                    rpn_case{L"s\u0130n(p1)", false, L"", 0}));

} // namespace

namespace {

// Wraps p1 in the given number of levels: "sin(", 2 and ")" give sin(sin(p1)).
std::wstring nested(const std::wstring& open, int levels, const std::wstring& close)
{
    std::wstring text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += L"p1";
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Deep nesting stops matching at 100 levels instead of exhausting the stack; up to there it packs.
TEST(rpn_nesting, deep_nesting_stops_cleanly)
{
    // Parentheses cost nothing, so 100 levels leave just the 9 of p1; in the next line each sin
    // adds 1.
    EXPECT_EQ(pack_rpn_formula(nested(L"(", 100, L")"), false), 9u);
    EXPECT_EQ(pack_rpn_formula(nested(L"sin(", 100, L")"), false), 9u + 100u);
    // One level past the limit p1 is never reached, so nothing is counted.
    EXPECT_EQ(pack_rpn_formula(nested(L"(", 101, L")"), false), 0u);
    EXPECT_EQ(pack_rpn_formula(nested(L"(", 100000, L")"), false), 0u);
    // Each level recognises its number 1, costing 5, before going deeper, so the 100 permitted
    // levels leave 500. No min is completed, and p1 is not reached.
    EXPECT_EQ(pack_rpn_formula(nested(L"min(1;", 100000, L")"), false), 5u * 100u);
    // A failure in the nested operand leaves the count of p2 intact; the plus, lacking its right
    // side, adds nothing.
    EXPECT_EQ(pack_rpn_formula(L"p2+" + nested(L"(", 101, L")"), false), 9u);
}

} // namespace

} // namespace rpn_test
