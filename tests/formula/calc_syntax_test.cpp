// The syntax check of calculated-channel formulas: how far it reads and what it reports.

#include <gtest/gtest.h>

#include "model/calc_formula.hpp"
#include "model/calc_formula_syntax.hpp"

namespace calc_syntax_test {

using namespace kit;

namespace {

// One check ends in one of two ways. Either error holds a message and the other two fields keep
// their defaults, or error is empty and matched and rest describe how far the reading got.
struct outcome {
    bool matched = false;
    std::wstring rest;  // the text after the recognised part
    std::wstring error; // the message of a syntax error
};

// The iterators point into text, so it has to live until the call ends. The unread part is copied
// into rest, which lets the result outlive a temporary string built from a literal.
outcome check(const std::wstring& text)
{
    outcome o;
    calc_formula_syntax syntax;
    // The checker takes this iterator as an in-out argument and moves it past what it recognised.
    // When nothing matches it is still at the start, leading blanks included.
    auto position = text.cbegin();
    try {
        o.matched = syntax.check(position, text.cend());
    } catch (const calc_formula::syntax_error& e) {
        // Returning here leaves rest empty, because where the iterator stands after a throw is not
        // part of what these tests fix.
        o.error = e.message();
        return o;
    }
    o.rest.assign(position, text.cend());
    return o;
}

std::string show(const std::wstring& s)
{
    // PrintToString puts quotes round the text and writes non-ASCII characters as escapes, so
    // trailing blanks and Cyrillic letters can be told apart in a failure message.
    return testing::PrintToString(s);
}

} // namespace

TEST(calc_syntax, reads_whole_expressions)
{
    // Several entries are the last accepted value of a range whose next value is refused in the
    // following test: w64 and w65, k1 and k2, z2 and z3, 1e38 and 1e39, 1e-74 and 1e-75. Both the
    // point and the comma are decimal marks, so max(1,5;2) has two arguments, 1.5 and 2, and only
    // the semicolon separates them.
    for (const wchar_t* text : {
             L"I3",
             L"i 3",
             L"i03",
             L"Ф2",
             L"ф1",
             L"Д8",
             L"ш12",
             L"w64",
             L"P16",
             L"b8",
             L"z2",
             L"k1",
             L"K 1",
             L"SIN(P1)",
             L"Sin (p1)",
             L"gte(1;2)",
             L"gt(1;2)",
             L"lte(i1;2)",
             L"lt(1;2)",
             L"neq(1;2)",
             L"cyr(0)",
             L"cyr(12)",
             L"ovr(д1;6000)",
             L"ovr(Ш3;1)",
             L"lim(i1;511)",
             L"lim(b8;1)",
             L"lim(P2; 3)",
             L"rpl(z1;2)",
             L"rpl(ф2;i1)",
             L"reg(2)",
             L"tim(p1*2)",
             L"chs(w64;1)",
             L"chs(k1;0)",
             L"tbl(p3;10)+p4",
             L"if(1;2;3)",
             L"psl(i1;i2;i3)",
             L"sw1(1;2;3)",
             L"fr0(1;2;3)",
             L"ser(1)",
             L"dif(i1;2)",
             L"2+-3",
             L"-5",
             L"+5",
             L"1e5",
             L".5",
             L"5.",
             L"5,",
             L"1,5e2",
             L"1E-3",
             L"nan",
             L"NaN(abc)",
             L"INF",
             L"-infinity",
             L"1inf",
             L"1.nan",
             L"4294967295",
             L"0.00000000001",
             L"1e38",
             L"1,5e39",
             L"1e-74",
             L"0000000000004294967295",
             L"max(1,5;2)",
             L"(1+2)*3/(4-5)",
             L" \t i1 + i2 \n ",
             L"((((1))))",
         }) {
        auto o = check(text);
        // The error text is added because a syntax error also leaves matched false and would
        // otherwise look like a plain mismatch.
        EXPECT_TRUE(o.matched) << show(text) << " " << show(o.error);
        // A match alone proves little, since "i1 i2" matches too. The empty rest shows that the
        // whole text was read, trailing blanks included.
        EXPECT_EQ(o.rest, L"") << show(text);
        EXPECT_EQ(o.error, L"") << show(text);
    }
}

TEST(calc_syntax, stops_where_the_expression_ends)
{
    struct row {
        const wchar_t* text;
        bool matched;
        const wchar_t* rest;
    };
    // A refused text comes back whole, so three blanks stay three blanks. After a match the blanks
    // are skipped and rest starts at the first character that cannot continue: "1.5.5" reads 1.5
    // and leaves ".5", and "1e+" reads 1 and leaves "e+", as an exponent needs digits. A sign
    // belongs to a number only, which is why "-i1" and "-(2)" do not match.
    for (const row& r : {
             row{L"", false, L""},           row{L"   ", false, L"   "},
             row{L"i0", false, L"i0"},       row{L"i9", false, L"i9"},
             row{L"ф3", false, L"ф3"},       row{L"w65", false, L"w65"},
             row{L"k2", false, L"k2"},       row{L"z3", false, L"z3"},
             row{L"-i1", false, L"-i1"},     row{L"-(2)", false, L"-(2)"},
             row{L"1e39", false, L"1e39"},   row{L"1,5e38", true, L""},
             row{L"1e-75", false, L"1e-75"}, row{L"5000000000", false, L"5000000000"},
             row{L"nan(", false, L"nan("},   row{L"i1 i2", true, L"i2"},
             row{L"2i1", true, L"i1"},       row{L"1e", true, L"e"},
             row{L"1e+", true, L"e+"},       row{L"1.5.5", true, L".5"},
             row{L"i1,2", true, L",2"},      row{L"1nan(", true, L"nan("},
             row{L"2inf", true, L"inf"},     row{L"1.5inf", true, L"inf"},
             row{L"i1 + i2 )", true, L")"},
         }) {
        auto o = check(r.text);
        EXPECT_EQ(o.matched, r.matched) << show(r.text);
        EXPECT_EQ(o.rest, r.rest) << show(r.text);
        // Failing on the very first operand is reported by returning false, not by an exception.
        // The exception comes once an operator, a bracket or a function name has been read and
        // something must follow it.
        EXPECT_EQ(o.error, L"") << show(r.text);
    }
}

TEST(calc_syntax, reports_the_missing_element)
{
    // Messages are compared as exact strings, so the order of the alternatives and the double
    // blanks inside them count.
    const std::wstring lim_refs =
        L"<Вход><Кнопка><Дискретный  вход><Канал шины расширения><Расчетный канал><Внешний канал>";
    struct row {
        const wchar_t* text;
        std::wstring message;
    };
    // The quoted tail depends on what was expected. A missing operand is quoted from just after
    // the last token, blanks included, as in "1+ i9"; a missing symbol is quoted after the blanks.
    // In "max(1, 5; 2)" the number takes "1,", the blank is skipped and the tail is "5; 2)". An
    // integer out of range goes back before its blanks, giving " 13)", while a text that is no
    // number gives "x)". With nothing left, the message names the end instead of a position.
    for (const row& r : {
             row{L"1+i9", L" : ожидается <Операнд> в позиции \"i9\""},
             row{L"1+ i9", L" : ожидается <Операнд> в позиции \" i9\""},
             row{L"1+", L" : ожидается <Операнд> в окончании"},
             row{L"1* ", L" : ожидается <Операнд> в позиции \" \""},
             row{L"sin(i1", L" : ожидается символ \")\" в окончании"},
             row{L"SIN(P1  ", L" : ожидается символ \")\" в окончании"},
             row{L"sin()", L" : ожидается <Операнд> в позиции \")\""},
             row{L"max(1)", L" : ожидается символ \";\" в позиции \")\""},
             row{L"max(1, 5; 2)", L" : ожидается символ \";\" в позиции \"5; 2)\""},
             row{L"sinus(1)", L" : ожидается символ \"(\" в позиции \"us(1)\""},
             row{L"if(1;2)", L" : ожидается символ \";\" в позиции \")\""},
             row{L"tbl(i1;2)", L" : ожидается <Расчетный канал> в позиции \"i1;2)\""},
             row{L"TBL( I1;2)", L" : ожидается <Расчетный канал> в позиции \" I1;2)\""},
             row{L"chs(5;1)", L" : ожидается <Операнд> в позиции \"5;1)\""},
             row{L"lim(w1;5)", L" : ожидается  альтернатива " + lim_refs + L" в позиции \"w1;5)\""},
             row{L"ovr(p1;5)",
                 L" : ожидается  альтернатива <Вход><Кнопка><Дискретный  вход><Канал шины расширения> в позиции "
                 L"\"p1;5)\""},
             row{L"rpl(w1;5)",
                 L" : ожидается  альтернатива <Вход><Расчетный канал><Внешний канал><Задание регулятора><Канал шины "
                 L"расширения><Дискретный  вход><Кнопка> в позиции \"w1;5)\""},
             row{L"lim(i1;512)", L" : ожидается целочисленное значение в позиции \"512)\""},
             row{L"lim(i1;0)", L" : ожидается целочисленное значение в позиции \"0)\""},
             row{L"ovr(ф1;6001)", L" : ожидается целочисленное значение в позиции \"6001)\""},
             row{L"cyr(13)", L" : ожидается целочисленное значение в позиции \"13)\""},
             row{L"cyr( 13)", L" : ожидается целочисленное значение в позиции \" 13)\""},
             row{L"cyr( x)", L" : ожидается целочисленное значение в позиции \"x)\""},
             row{L"cyr(99999999999)", L" : ожидается целочисленное значение в позиции \"99999999999)\""},
             row{L"reg(0)", L" : ожидается целочисленное значение в позиции \"0)\""},
             row{L"reg(", L" : ожидается целочисленное значение в окончании"},
             row{L"lim(i1", L" : ожидается символ \";\" в окончании"},
             row{L"(1+(2*)", L" : ожидается <Операнд> в позиции \")\""},
             row{L"(1", L" : ожидается символ \")\" в окончании"},
             row{L"2+1e39", L" : ожидается <Операнд> в позиции \"1e39\""},
             row{L"2+- 3", L" : ожидается <Операнд> в позиции \"- 3\""},
             row{L"limit(i1;1)", L" : ожидается символ \"(\" в позиции \"it(i1;1)\""},
         }) {
        // Only the error is compared: it is set solely in the catch branch, where matched is still
        // false.
        auto o = check(r.text);
        EXPECT_EQ(o.error, r.message) << show(r.text);
    }
}

TEST(calc_syntax, nesting_is_bounded)
{
    // Each copy of open must hold exactly one opening bracket, as n closing ones are appended: two
    // levels of "sin(" round "i1" give sin(sin(i1)).
    const auto nested = [](int n, const std::wstring& open, const std::wstring& inner) {
        std::wstring t;
        for (int i = 0; i < n; ++i)
            t += open;
        t += inner;
        return t + std::wstring(n, L')');
    };
    // The limit is inclusive: MAX_DEPTH levels pass and one more is an error.
    EXPECT_TRUE(check(nested(calc_formula_syntax::MAX_DEPTH, L"(", L"1")).matched);
    EXPECT_TRUE(check(nested(calc_formula_syntax::MAX_DEPTH, L"sin(", L"i1")).matched);
    EXPECT_TRUE(check(nested(calc_formula_syntax::MAX_DEPTH - 1, L"max(1;", L"2")).matched);
    EXPECT_EQ(check(nested(calc_formula_syntax::MAX_DEPTH + 1, L"(", L"1")).error,
              L" : слишком глубокая вложенность скобок");
    // With this many levels the refusal has to come on the way down, before recursion uses up the
    // stack.
    EXPECT_EQ(check(nested(100000, L"abs(", L"1")).error, L" : слишком глубокая вложенность скобок");
    // The text has 121 pairs of brackets but at most 60 open at once. Depth means brackets open at
    // one point, so a closed pair must give its level back.
    EXPECT_TRUE(check(L"(1)+" + nested(60, L"(", L"2") + L"+" + nested(60, L"(", L"3")).matched);
}

} // namespace calc_syntax_test
