// The text forms of the outputs' formulas and algorithms: what they print, what they read back
// and the errors of each connection mode.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zvm_test {
namespace texts_test {

namespace {

using family77::signal_algo;
using ::zvm::zvm_formula;
using ft = ::zvm::zvm_formula_type_definition;

// Type and master mode are set before any text is parsed, because they decide which joining words
// and which source name, Сеть or Внеш, set_str() accepts.
zvm_formula blank(ft::value_type type, bool master = false)
{
    zvm_formula f(::zvm::zvm_triggers);
    f.set_type(type);
    f.set_master_mode(master);
    return f;
}

signal_algo blank_algo(bool master = false)
{
    signal_algo a(::zvm::zvm_triggers);
    a.set_master_mode(master);
    return a;
}

// Each call parses into a fresh formula, so no row can be affected by the one before it.
std::string formula_error(std::wstring const& text, bool master, ft::value_type type = ft::a)
{
    zvm_formula f = blank(type, master);
    return error_of([&] { f.set_str(text); });
}

std::string algo_error(std::wstring const& text, bool master)
{
    signal_algo a = blank_algo(master);
    return error_of([&] { a.set_str(text); });
}

// The type picks the joining words: a has "и" inside brackets and "л" between them, b and c the
// reverse, k has "к" inside. In set_net() each mask bit prints as its own term: 1 LL, 2 L, 4 H, 8
// HH, 16 no suffix. Inputs come before nets, whatever order they were set in.
TEST(zvm_texts, formulas_print_by_their_type_and_read_back)
{
    struct row {
        ft::value_type type;
        bool master;
        // A plain function pointer is enough, as the lambdas in the rows capture nothing.
        void (*fill)(zvm_formula&);
        char const* text;
    };
    row const rows[] = {
        {ft::a, false, [](zvm_formula& f) { f.set_inp(0, 0, true), f.set_inp(1, 0, true); }, "(Вход 1) л (Вход 1)"},
        {ft::c, false, [](zvm_formula& f) { f.set_inp(0, 0, true), f.set_inp(0, 1, true), f.set_net(1, 2, 16); },
         "(Вход 1 л Вход 2) и (Сеть 3)"},
        {ft::a, false, [](zvm_formula& f) { f.set_net(0, 4, 1 | 4); }, "(Сеть 5LL и Сеть 5H)"},
        {ft::b, true, [](zvm_formula& f) { f.set_net(1, 127, 2 | 8), f.set_inp(1, 23, true); },
         "() и (Вход 24 л Внеш 128L л Внеш 128HH)"},
        {ft::k, false, [](zvm_formula& f) { f.set_inp(0, 2, true), f.set_inp(0, 3, true), f.set_inp(1, 4, true); },
         "(Вход 3 к Вход 4) л (Вход 5)"},
        {ft::b, false, [](zvm_formula&) {}, ""},
    };
    for (row const& r : rows) {
        zvm_formula f = blank(r.type, r.master);
        r.fill(f);
        EXPECT_EQ(utf8(f.str()), r.text);
        zvm_formula back = blank(r.type, r.master);
        // Input 8 is in none of the rows, so the comparison fails if set_str() adds to the old
        // contents instead of replacing them. The last row checks that an empty text clears the
        // formula too.
        back.set_inp(0, 7, true);
        back.set_str(f.str());
        EXPECT_TRUE(back == f) << r.text;
        EXPECT_EQ(back.type(), r.type);
    }
    // Words in any case, spaces anywhere between tokens; two terms of one entry add their set points.
    zvm_formula f = blank(ft::a);
    f.set_str(L"  ( вход 2 И сеть 5ll и СЕТЬ 5 h )л(ВХОД 3)  ");
    EXPECT_EQ(utf8(f.str()), "(Вход 2 и Сеть 5LL и Сеть 5H) л (Вход 3)");
    // 5ll gives 1 and 5 h gives 4, so the mask for index 4 is 1 | 4 = 5.
    EXPECT_EQ(f.net(0, 4).first, 5u);
}

// The message quotes the text from the point where parsing stopped. A bad first term is quoted
// from its opening bracket, a wrong joining word from that word. Type a therefore stops "(Вход 1 л
// Вход 2)" at "л", while type b accepts the same bracket.
TEST(zvm_texts, formula_errors_of_each_mode)
{
    struct row {
        char const* text;
        bool master;
        ft::value_type type;
        char const* error;
    };
    row const rows[] = {
        {"(Сеть 1)", false, ft::a, "no error"},
        {"(Внеш 1)", true, ft::a, "no error"},
        {"(Сеть 1)", true, ft::a, "Синтаксическая ошибка в формуле: \"(Сеть 1)\""},
        {"(Вход 1) л (Внеш 1)", false, ft::a, "Синтаксическая ошибка в формуле: \"(Внеш 1)\""},
        {"() л (Вход 1)", false, ft::a, "no error"},
        {"(Вход 25)", false, ft::a, "Синтаксическая ошибка в формуле: \"(Вход 25)\""},
        {"(Сеть 129)", false, ft::a, "Синтаксическая ошибка в формуле: \"(Сеть 129)\""},
        {"(Вход 1 л Вход 2)", false, ft::a, "Синтаксическая ошибка в формуле: \"л Вход 2)\""},
        {"(Вход 1 л Вход 2) и (Вход 3)", false, ft::b, "no error"},
        {"(Вход 1) л (Вход 2) л (Вход 3)", false, ft::a, "Синтаксическая ошибка в формуле: \"л (Вход 3)\""},
        {"(Сеть 1 DSC)", false, ft::a, "Синтаксическая ошибка в формуле: \"DSC)\""},
        {"(не Вход 1)", false, ft::a, "Синтаксическая ошибка в формуле: \"(не Вход 1)\""},
        {"(Вход 1) л", false, ft::a, "Синтаксическая ошибка в формуле: \"л\""},
        {"(Вход 1) л ", false, ft::a, "Синтаксическая ошибка в формуле: \"л \""},
        {"(Вход 1 и 0)", false, ft::a, "Синтаксическая ошибка в формуле: \"и 0)\""},
        {"(0) л (Вход 1)", false, ft::a, "Синтаксическая ошибка в формуле: \"(0) л (Вход 1)\""},
    };
    for (row const& r : rows)
        EXPECT_EQ(formula_error(platform::sys::utf8_to_wide(r.text), r.master, r.type), r.error) << r.text;
    // The quoted remainder is cut to 100 characters, so of the 300 only the first 100 appear.
    std::wstring const long_tail(300, L'x');
    std::string const error = formula_error(L"(Вход 1)" + long_tail, false);
    EXPECT_EQ(error, "Синтаксическая ошибка в формуле: \"" + std::string(100, 'x') + "\"");

    zvm_formula f = blank(ft::a);
    f.set_str(L"(Вход 1)");
    EXPECT_NE(formula_error(L"(Вход 1 и ?)", false), "no error");
    EXPECT_EQ(utf8(f.str()), "(Вход 1)") << "a failed text changes nothing";
}

// Algorithms parse names in any case and accept short joining words, but print the long ones: "л"
// becomes "или", "к" becomes "искл. или" and "т" becomes "триггер". Unlike in formulas, 0 is a
// valid argument here.
TEST(zvm_texts, algorithms_read_back_and_their_errors)
{
    signal_algo a = blank_algo();
    a.set_str(L"алг рез(вход 1 и не сеть 2ll h)");
    // Numbered algorithms run from 1 to 31 and take indexes 0 to 30; РЕЗ is the last block, index
    // 31. This is why "Алг 32" is a syntax error.
    signal_algo::block const& res = a[31];
    EXPECT_EQ(res.type.value(), 1);
    EXPECT_EQ(res.args[0].kind.value(), family77::algo_arg_definition::input);
    EXPECT_EQ(res.args[0].number, 0u);
    EXPECT_EQ(res.args[1].kind.value(), family77::algo_arg_definition::net);
    EXPECT_EQ(res.args[1].number, 1u);
    // Several suffixes may follow one number here, LL as 1 and H as 4, and they print back within
    // a single term.
    EXPECT_EQ(res.args[1].limits, 1u | 4u);
    EXPECT_TRUE(res.args[1].inverted);
    EXPECT_EQ(utf8(a.str()), "Алг РЕЗ(Вход 1 и не Сеть 2LL H)");

    struct row {
        char const* text;
        bool master;
        char const* printed; // or the error
    };
    // The first row refers in a circle, 1 to РЕЗ to 31 to 1, and the parser accepts it. When an
    // algorithm is given twice the later text wins, as the third row shows.
    row const rows[] = {
        {"Алг 1(Вход 24 л Алг РЕЗ); Алг 31(0 к Алг 1); Алг РЕЗ(не Внеш 128HH т Алг 31)", true,
         "Алг 1(Вход 24 или Алг РЕЗ); Алг 31(0 искл. или Алг 1); Алг РЕЗ(не Внеш 128HH триггер Алг 31)"},
        {"Алг 2(Сеть 1 искл. или Сеть 2 L)", false, "Алг 2(Сеть 1 искл. или Сеть 2L)"},
        {"Алг 2(Вход 1 и 0); Алг 2(Вход 3 или 0)", false, "Алг 2(Вход 3 или 0)"},
        {"", false, ""},
        {"Алг 32(Вход 1 и 0)", false, "Синтаксическая ошибка в алгоритме: \"Алг 32(Вход 1 и 0)\""},
        {"Алг 1(Сеть 1 и 0)", true, "Синтаксическая ошибка в алгоритме: \"Алг 1(Сеть 1 и 0)\""},
        {"Алг 1(Внеш 1 и 0)", false, "Синтаксическая ошибка в алгоритме: \"Алг 1(Внеш 1 и 0)\""},
        {"Алг 1(Вход 25 и 0)", false, "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход 25 и 0)\""},
        {"Алг 1(Вход 1 нет 0)", false, "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход 1 нет 0)\""},
        {"Алг 1(Вход 1 и 0) x", false, "Синтаксическая ошибка в алгоритме: \"x\""},
    };
    for (row const& r : rows) {
        signal_algo b = blank_algo(r.master);
        std::string const error = error_of([&] { b.set_str(platform::sys::utf8_to_wide(r.text)); });
        // One column serves both outcomes: a row that parses is compared by its printed form, any
        // other by its message. A row that ends the wrong way fails in either branch.
        if (error == "no error") {
            EXPECT_EQ(utf8(b.str()), r.printed) << r.text;
            signal_algo back = blank_algo(r.master);
            back.set_str(b.str());
            EXPECT_TRUE(back == b) << r.text;
        } else {
            EXPECT_EQ(error, r.printed) << r.text;
        }
    }
    EXPECT_EQ(algo_error(L"Алг 1(Вход 1 и 0);", false), "no error") << "a trailing separator";
}

// Accessors count from zero, unlike the texts: brackets 0..1, inputs 0..23, nets 0..127. The error
// names the argument that is out of range, and the first three calls each go one past the end.
TEST(zvm_texts, ranges_of_the_accessors)
{
    zvm_formula f = blank(ft::a);
    EXPECT_EQ(error_of([&] { f.set_inp(2, 0, true); }), "out_formula::bracket");
    EXPECT_EQ(error_of([&] { f.set_inp(1, 24, true); }), "out_formula::inpnum");
    EXPECT_EQ(error_of([&] { f.set_net(1, 128, 16); }), "out_formula::netnum");
    // The last valid index must pass. The cast drops the result, since only the absence of an
    // error matters.
    EXPECT_EQ(error_of([&] { (void)f.net(0, 127); }), "no error");
    EXPECT_THROW(ft::words(4), std::invalid_argument);
    EXPECT_EQ(utf8(ft::words(2).between), "и");
}

} // namespace

} // namespace texts_test
} // namespace zvm_test
