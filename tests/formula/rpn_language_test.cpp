// The КОРДА-42 calculated-channel language: formula texts to reverse Polish texts and back, and
// the number-text helpers.
#include "formula/rpn_language.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace rpn_language_test {

using namespace kit::family42;

namespace {

// Takes its copy by value and turns each point into a comma. The compiler and the reader both
// write numbers with a point but take them only with a comma, so a text must pass through here
// before it goes into either.
std::wstring with_commas(std::wstring t)
{
    std::replace(t.begin(), t.end(), L'.', L',');
    return t;
}

} // namespace

// Operands come before their operator and each token is followed by a blank, the last one too, so
// the blank at the end of every expected text counts. Numbers are cut to five digits, not rounded:
// 1234,5678 keeps 1, 2, 3, 4 and 5 and gives 1234.5, while in 0,123456 the leading zero counts as
// a digit and gives 0.1234. A whole part longer than five digits becomes 99999, with its sign
// kept.
TEST(rpn_compiler, compiles_formulas)
{
    struct {
        wchar_t const* formula;
        wchar_t const* rpn;
    } const cases[] = {
        {L"i1+2", L"i1 2 + "},
        {L"2*(i1-3)", L"2 i1 3 - * "},
        {L"(i1)", L"i1 "},
        {L"sin(i1)*2,5+lim(p2;10)", L"i1 sin 2.5 * p2 10 lim + "},
        {L"SIN(I1)", L"i1 sin "},
        {L"sin( i 1 )", L"i1 sin "},
        {L"I 3", L"i3 "},
        {L"min(i1;i2)", L"i1 i2 min "},
        {L"max(sin(i1);2)", L"i1 sin 2 max "},
        {L"lim(p2;31)", L"p2 31 lim "},
        {L"lim( I24 ; 1 )", L"i24 1 lim "},
        {L"1,5", L"1.5 "},
        {L",5", L"0.5 "},
        {L"5,", L"5 "},
        {L"-2*i1", L"-2 i1 * "},
        {L"i1 - -2", L"i1 -2 - "},
        {L"i1 + -2", L"i1 -2 + "},
        {L"i1-2", L"i1 2 - "},
        {L"i1/i2*i3", L"i1 i2 / i3 * "},
        {L"i1-i2+i3", L"i1 i2 - i3 + "},
        {L"int(i1)", L"i1 int "},
        {L"w18+k4+z1+p6", L"w18 k4 + z1 + p6 + "},
        {L"abs(tan(cos(ln(sqr(exp(trc(i1)))))))", L"i1 trc exp sqr ln cos tan abs "},
        {L"1234,5678", L"1234.5 "},
        {L"0,000001", L"0 "},
        {L"100000", L"99999 "},
        {L"123456", L"99999 "},
        {L"-100000", L"-99999 "},
        {L"12345,67", L"12345 "},
        {L"0,123456", L"0.1234 "},
        {L"2,50", L"2.5 "},
        // The digits typed are the digits kept, not those of the float's six-decimal text.
        {L"60,795", L"60.795 "},
        {L"0,3", L"0.3 "},
        {L"99999999999999999999999999999999999999999999", L"99999 "},
        {L"0,00000000000000000000000000000000000000000000000000000001", L"0 "},
    };
    for (auto const& c : cases)
        EXPECT_EQ(calc_formula_grammar::parse(c.formula), c.rpn) << c.formula;
}

// A refusal is an empty text, not an exception. Several cases stand one step outside a range whose
// edge compiles above: i25 against i24, w19 against w18, and 0 or 32 as the second argument of lim
// against 1 and 31. The comma belongs to decimals, so min(i1,i2) has no argument separator. A
// minus sign may only touch a number, and after an operator it needs a blank before it: i1 - -2
// compiles, i1--2 does not.
TEST(rpn_compiler, rejects_what_is_no_formula)
{
    wchar_t const* const cases[] = {
        L"",    L"   ", L"i1+-2",  L"i1--2",    L"-i1",        L"-(i1)",     L"i25",       L"w19",        L"p0",
        L"p7",  L"k5",  L"z0",     L"b1",       L"min(i1,i2)", L"lim(w1;5)", L"lim(i3;0)", L"lim(i3;32)", L"1.5",
        L"1e3", L"2 3", L"sin i1", L"sin(i1",   L"(i1",        L"i1)",       L"max(i1)",   L"sin(i1;i2)", L"lim(i1)",
        L"i",   L"1 2", L"- 2",    L"sqrt(i1)", L"i1*",        L",",         L"i1++i2",    L"log(i1)",
    };
    for (auto c : cases)
        EXPECT_EQ(calc_formula_grammar::parse(c), L"") << c;

    // Nesting stops at a depth no formula of the controller comes near, without exhausting the stack.
    std::wstring deep = std::wstring(100000, L'(') + L"i1" + std::wstring(100000, L')');
    EXPECT_EQ(calc_formula_grammar::parse(deep), L"");
    // The depth limit must leave ordinary nesting alone: 50 levels still compile, and since
    // parentheses only group, none of them reaches the output.
    std::wstring fine = std::wstring(50, L'(') + L"i1" + std::wstring(50, L')');
    EXPECT_EQ(calc_formula_grammar::parse(fine), L"i1 ");
}

// Each operator takes the operands written before it. In "i1 i2 i3 - -" the first minus joins i2
// and i3, and the second sets i1 before that result, which needs parentheses to stay i1-(i2-i3).
// Operands left over are dropped in favour of the last, so "i1 i2" gives i2. References come out
// in lower case, while function names keep the case they were typed in.
TEST(rpn_reader, reads_reverse_polish_texts)
{
    struct {
        wchar_t const* rpn;
        wchar_t const* formula;
    } const cases[] = {
        {L"i1 2 +", L"i1+2"},
        {L"i3 10,000000 lim", L"lim(i3;10)"},
        {L"I1 SIN 2,500000 *", L"SIN(i1)*2.5"},
        {L"i1 i2 + 2 *", L"(i1+i2)*2"},
        {L"-2,000000 i1 *", L"(-2)*i1"},
        {L"i1 i2 MAX", L"MAX(i1;i2)"},
        {L"i1 i2", L"i2"},
        {L"+", L"+"},
        {L"i1 sin i2 - 3 /", L"(sin(i1)-i2)/3"},
        {L"i1 i2 - sin 3 *", L"(sin(i1-i2))*3"},
        {L"P 2 W18 Z4 K1", L"k1"},
        {L"100000", L"99999"},
        {L"1,234567", L"1.2345"},
        {L"  i1   i2 min  ", L"min(i1;i2)"},
        // Parentheses wherever the language would read another formula.
        {L"i1 i2 i3 - -", L"i1-(i2-i3)"},
        {L"i1 i2 i3 * /", L"i1/(i2*i3)"},
        {L"i1 -2,000000 +", L"i1+(-2)"},
        {L"i1 i2 * i3 +", L"i1*i2+i3"},
        {L"i1 i2 i3 * +", L"i1+i2*i3"},
        {L"i1 i2 + i3 +", L"i1+i2+i3"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(rpn_formula_grammar::parse(c.rpn), c.formula) << c.rpn;

    // A number with a point is refused here although the reader itself writes points: "i1 2.5 *"
    // fails where "2,500000" is read.
    wchar_t const* const bad[] = {L"", L"  ", L"i25 1 +", L"i1 2.5 *", L"i1 x", L"i1 2 % ", L"i1 (", L"i0"};
    for (auto b : bad)
        EXPECT_EQ(rpn_formula_grammar::parse(b), L"") << b;
}

// The reverse Polish texts are compared, not the formulas, because the reader may add parentheses:
// -2*i1 compiles to "-2 i1 * ", reads back as (-2)*i1 and compiles to the same text again.
TEST(rpn_reader, formulas_read_back_as_they_compile)
{
    wchar_t const* const formulas[] = {
        L"sin(i1)*2,5+lim(p2;10)",
        L"i1-(i2-i3)",
        L"i1/(i2*i3)",
        L"i1*(i2*i3)",
        L"i1+(i2+i3)",
        L"i1 + -2",
        L"-2*i1",
        L"(i1+i2)*(i3-w4)",
        L"max(min(i1;-3);abs(p2/k1))",
        L"-1,5-z2/-0,25",
        L"i1/i2*i3",
        L"int(i1-i2)*i3",
        L"1-2-3-4",
        L"1/2/3/4",
    };
    for (auto f : formulas) {
        std::wstring const rpn = calc_formula_grammar::parse(f);
        // Without this stop a formula that failed to compile would pass below, as an empty text
        // stays empty through both parsers.
        ASSERT_NE(rpn, L"") << f;
        std::wstring const back = with_commas(rpn_formula_grammar::parse(with_commas(rpn)));
        EXPECT_EQ(calc_formula_grammar::parse(back), rpn) << f << L" -> " << back;
    }
}

TEST(rpn_numbers, helpers)
{
    struct {
        wchar_t const* in;
        wchar_t const* out;
    } const shorten[] = {
        {L"12345", L"12345"},    {L"123456", L"99999"},    {L"1234.5", L"1234.5"},  {L"1234.5678", L"1234.5"},
        {L"12345.67", L"12345"}, {L"0.123456", L"0.1234"}, {L"123456.7", L"99999"}, {L"1.000000", L"1.0000"},
    };
    // The point is not counted among the five digits and goes when no decimals remain, as in
    // 12345.67. Zeros at the end stay, so 1.000000 gives 1.0000; removing them is left to
    // trim_zeros.
    for (auto const& c : shorten)
        EXPECT_EQ(shorten_number(c.in), c.out) << c.in;

    struct {
        wchar_t const* in;
        wchar_t const* out;
    } const trims[] = {
        {L"100.00", L"100"}, {L"1.5000", L"1.5"}, {L"0.0000", L"0"}, {L"100", L"100"}, {L"10.01", L"10.01"},
    };
    // Only zeros after a point may go: 100 without a point keeps both of its zeros.
    for (auto const& c : trims)
        EXPECT_EQ(trim_zeros(c.in), c.out) << c.in;

    EXPECT_EQ(shorten_numbers(L"-100000.000000"), L"-99999");
    EXPECT_EQ(shorten_numbers(L"i1+1.000000*123456"), L"i1+1.0000*99999");
    // Digits that belong to a reference are not numbers of the formula, so the 12 of I12 and the 2
    // of P2 are left out.
    EXPECT_EQ(formula_numbers(L"I12+2.5*LIM(P2,10)"), (std::vector<std::wstring>{L"2.5", L"10"}));
    EXPECT_EQ(formula_numbers(L"w 12+b3-K 4*z1+1.5"), (std::vector<std::wstring>{L"1.5"}));
    // A reference that ends another one's letters is erased where it stands.
    EXPECT_EQ(formula_numbers(L"w123+w12"), (std::vector<std::wstring>{}));
    // Function names, parentheses and operators stay, and so does the plain number 3; a reference
    // is removed even with a blank before its digits.
    EXPECT_EQ(strip_formula_refs(L"sin(i1)+p 2*3"), L"sin()+*3");
    EXPECT_EQ(strip_formula_refs(L"ww1 2+i3"), L"+");
}

} // namespace rpn_language_test
