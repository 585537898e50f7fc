// The texts of КОРДА-53 output formulas and algorithms: what they show and what they read back.

#include <gtest/gtest.h>

#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"

namespace korda53_logic_text_test {

using namespace kit;
using namespace kit::family53;

namespace {

// The kind goes in before the text because the words that join terms and brackets depend on it: a
// text that reads under one kind can be refused under another.
out_formula formula_of(unsigned kind, const std::wstring& text)
{
    out_formula f;
    f.set_type(tagged_enum<formula_type_definition>(kind));
    f.set_str(text);
    return f;
}

// Turns a thrown library exception into its wide message, so that one comparison covers success
// and failure alike. Exceptions of other types pass through and fail the test.
std::wstring message_of(auto&& action)
{
    try {
        action();
    } catch (const exception& e) {
        return e.message();
    }
    return L"(no error)";
}

} // namespace

TEST(korda53_formula_text, writes_terms_in_channel_and_set_point_order)
{
    out_formula f;
    f[0][340] = PLAIN_BIT;
    // Condition bits run from 0x01 LL through 0x02 L and 0x04 H to 0x08 HH, so 0x0C yields two
    // terms. Channel 0 is written before output 340 although it is set later here.
    f[0][0] = 0x0C; // H and HH
    EXPECT_EQ(f.str(), L"(Вход 01.01H или Вход 01.01HH или Выход W1.01) и (0)");

    f[1][188] = PLAIN_BIT | 0x02; // the plain state hides the set points
    f[1][212] = 0x01;
    f[1][475] = PLAIN_BIT;
    f.set_type(formula_type_definition::c);
    // Each bracket has its own joining word: kind c puts "л" in the first and "и" in the second.
    EXPECT_EQ(f.str(),
              L"(Вход 01.01H л Вход 01.01HH л Выход W1.01) и (Расчетный канал Р01 и Внешний канал В1LL и "
              L"Таймер 1)");
    f.set_type(formula_type_definition::d);
    EXPECT_EQ(f.str().substr(0, 30), L"(Вход 01.01H к Вход 01.01HH к ");
    EXPECT_NE(f.str().find(L") л ("), std::wstring::npos);

    EXPECT_EQ(out_formula().str(), L"(0) и (0)");
}

TEST(korda53_formula_text, reads_back_what_it_writes_for_every_kind)
{
    // Several channels sit on borders between kinds of channel: 339 precedes the first output, 344
    // is W1.05 and 345 is W2.01, 474 precedes timer 1 and 484 is timer 10. An offset wrong by one
    // would change the name or the channel read back.
    out_formula f;
    f[0][0] = 0x0F;
    f[0][17] = PLAIN_BIT;
    f[0][60] = 0x02;
    f[0][200] = 0x08;
    f[0][339] = 0x05;
    f[1][344] = PLAIN_BIT;
    f[1][345] = PLAIN_BIT;
    f[1][474] = PLAIN_BIT;
    f[1][484] = PLAIN_BIT;
    for (unsigned kind = 0; kind < 5; ++kind) {
        f.set_type(tagged_enum<formula_type_definition>(kind));
        const std::wstring text = f.str();
        EXPECT_EQ(formula_of(kind, text), f) << testing::PrintToString(text);
    }
}

TEST(korda53_formula_text, reads_short_words_in_any_case)
{
    struct row {
        unsigned kind;
        const wchar_t* text;
        std::vector<std::tuple<unsigned, unsigned, std::uint8_t>> conditions; // bracket, channel, condition
    };
    // Numbers in the text count from 1 and channels from 0. An input is (module - 1) * 16 + (input
    // - 1), so "Вход 02.03" is 16 + 2 = 18, and "т3" is 475 + 2 = 477. The set point words на, нп,
    // вп and ва stand for LL, L, H and HH.
    const row rows[] = {
        {0,
         L"(в1.1 h или ВХОД 1 . 2нп или р2 ва или вн5) и (вы2.1 или т3 или 0)",
         {{0, 0, 0x04}, {0, 1, 0x02}, {0, 189, 0x08}, {0, 216, PLAIN_BIT}, {1, 345, PLAIN_BIT}, {1, 477, PLAIN_BIT}}},
        {4, L"  (Выход W5.01)  или (Вход 02.03 LL и Вход 02.03 на)  ", {{0, 375, PLAIN_BIT}, {1, 18, 0x01}}},
        {3, L"(0) л (0)", {}},
    };
    for (const auto& r : rows) {
        out_formula expected;
        expected.set_type(tagged_enum<formula_type_definition>(r.kind));
        // Conditions are merged by OR, as the reader does: "LL" and "на" on input 02.03 name the
        // same bit and leave a single 0x01.
        for (auto [b, c, cond] : r.conditions)
            expected[b][c] |= cond;
        EXPECT_EQ(formula_of(r.kind, r.text), expected) << testing::PrintToString(std::wstring(r.text));
    }
}

TEST(korda53_formula_text, a_text_that_does_not_read_keeps_the_formula)
{
    struct row {
        unsigned kind;
        const wchar_t* text;
        const wchar_t* message;
    };
    // A failure inside the first bracket quotes the text from its start; once that bracket is
    // read, the quote starts at the word that did not fit. W1 ends at 05, so W1.06 must not become
    // W2.01, and "р25" must not run on into the external channels that start at 212.
    const row rows[] = {
        {0, L"(Выход W1.06) и (0)", L"Синтаксическая ошибка в формуле: \"(Выход W1.06) и (0)\""},
        {0, L"(р25)", L"Синтаксическая ошибка в формуле: \"(р25)\""},
        {0, L"(р1) или (р2)", L"Синтаксическая ошибка в формуле: \"или (р2)\""},
        {1, L"(р1 или р2) или (р3)", L"Синтаксическая ошибка в формуле: \"(р1 или р2) или (р3)\""},
        {0, L"(р1) и (р2) лишнее", L"Синтаксическая ошибка в формуле: \"лишнее\""},
    };
    for (const auto& r : rows) {
        // The starting text uses the joining word of the row's own kind, so it reads and leaves
        // timer 1 set. With an empty formula the comparison below could not show that a failed
        // read had cleared it.
        out_formula f = formula_of(r.kind, L"(т1) " + formula_operators(r.kind).between + L" (0)");
        const out_formula before = f;
        EXPECT_EQ(message_of([&] { f.set_str(r.text); }), r.message);
        EXPECT_EQ(f, before);
    }
    // The quoted remainder is cut to 100 characters, counted after the space that follows the
    // second bracket.
    const std::wstring tail(150, L'ж');
    out_formula f;
    EXPECT_EQ(message_of([&] { f.set_str(L"(т1) и (0) " + tail); }),
              L"Синтаксическая ошибка в формуле: \"" + tail.substr(0, 100) + L"\"");
}

TEST(korda53_formula_text, an_empty_text_clears_the_brackets_and_keeps_the_kind)
{
    out_formula f = formula_of(3, L"(т1) л (0)");
    f.set_str(L"");
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.type(), formula_type_definition::d);
    // Kinds run from 0 to 4, so 5 is the first number without operators.
    EXPECT_THROW(formula_operators(5), std::invalid_argument);
}

TEST(korda53_algo_text, writes_blocks_and_arguments)
{
    out_algo a;
    a[0].type = algo_type_definition::and_op;
    // An argument holds value, set point bits and inversion. Values are one above the formula
    // channel, leaving 0 for "nothing": 1 is input 01.01, and block n is 510 + n, so 512 is "Алг
    // 2".
    a[0].args[0] = {1, 0x06, false};
    a[0].args[1] = {512, 0, true};
    EXPECT_EQ(a.str(), L"Алг 1(Вход 01.01 [L H] и не Алг 2)");

    a[1].args[0] = {341, 0x0F, false}; // an output shows no set points
    a[1].args[1] = {476, 0, false};    // no set points: the name and a space
    // Block 100 is the last of a new algorithm and is written as "Алг РЕЗ". Blocks 3 to 99 have no
    // arguments and leave no text.
    a[99].type = algo_type_definition::trigger;
    a[99].args[1] = {189, 0x09, true};
    EXPECT_EQ(a.str(),
              L"Алг 1(Вход 01.01 [L H] и не Алг 2); Алг 2(Выход W1.01  или Таймер 1 ); "
              L"Алг РЕЗ(0 триггер не Расчетный канал Р01 [LL HH])");
    EXPECT_EQ(out_algo().str(), L"");
}

TEST(korda53_algo_text, reads_back_what_it_writes)
{
    out_algo a;
    // Both sides get the same count before the text passes between them, because the result word
    // stands for the last block.
    a.resize(50);
    a[0] = {algo_type_definition::xor_op, {{1, 0x0F, true}, {511, 0, false}}};
    a[3] = {algo_type_definition::or_op, {{346, 0, false}, {376, 0, true}}};
    a[10] = {algo_type_definition::trigger, {{213, 0x01, false}, {0, 0, false}}};
    a[49] = {algo_type_definition::and_op, {{485, 0, false}, {514, 0, true}}};
    out_algo back;
    back.resize(50);
    back.set_str(a.str());
    EXPECT_EQ(back, a) << testing::PrintToString(a.str());
    EXPECT_EQ(back[49].args[1].value, 514u);
}

TEST(korda53_algo_text, reads_short_words)
{
    out_algo a;
    // "т2" is timer 2, while a lone "т" between arguments is the trigger operator. The set points
    // add up as на + вп = 0x01 + 0x04 = 0x05, and a closing semicolon is accepted.
    a.set_str(L"алг 2 ( в1.1 [на вп] к не вн3 [нп ва]) ; АЛГ РЕЗ(т2 т алг 2);");
    EXPECT_EQ(a[1].type, algo_type_definition::xor_op);
    EXPECT_EQ(a[1].args[0].value, 1u);
    EXPECT_EQ(a[1].args[0].limits, 0x05);
    EXPECT_EQ(a[1].args[1].value, 215u);
    EXPECT_EQ(a[1].args[1].limits, 0x0A);
    EXPECT_TRUE(a[1].args[1].negated);
    EXPECT_EQ(a[99].type, algo_type_definition::trigger);
    EXPECT_EQ(a[99].args[0].value, 477u);
    EXPECT_EQ(a[99].args[1].value, 512u);
}

TEST(korda53_algo_text, block_numbers_and_errors)
{
    struct row {
        const wchar_t* text;
        const wchar_t* message;
    };
    // A well-formed block number out of range gets its own message, while timer 11 or output W2.11
    // counts as a syntax error. The quote begins at the block that failed, not at the blocks
    // already read.
    const row rows[] = {
        {L"Алг 0(Таймер 1  и 0)", L"Недопустимый номер алгоритма 0"},
        {L"Алг 101(Таймер 1  и 0)", L"Недопустимый номер алгоритма 101"},
        {L"Алг 1(Алг 101 и 0)", L"Недопустимый номер алгоритма 101"},
        {L"Алг 1(Таймер 1  и 0); Алг 2(Таймер 11  и 0)",
         L"Синтаксическая ошибка в алгоритме: \"Алг 2(Таймер 11  и 0)\""},
        {L"Алг 1(Выход W2.11  и 0)", L"Синтаксическая ошибка в алгоритме: \"Алг 1(Выход W2.11  и 0)\""},
    };
    for (const auto& r : rows) {
        out_algo a;
        // A mark in block 5, which none of the texts mentions, reveals a failed read that stored
        // its first blocks or cleared the rest.
        a[4].args[0].value = 7;
        const out_algo before = a;
        EXPECT_EQ(message_of([&] { a.set_str(r.text); }), r.message) << testing::PrintToString(std::wstring(r.text));
        EXPECT_EQ(a, before);
    }
    out_algo a;
    a.set_str(L"Алг 100(Алг 100 и 0)");
    // Block 100 is the upper limit, 510 + 100 = 610, and a block may name itself.
    EXPECT_EQ(a[99].args[0].value, 610u);
    a.set_str(L"");
    EXPECT_EQ(a.str(), L"");
}

} // namespace korda53_logic_text_test
