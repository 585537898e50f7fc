// Algorithm and formula texts read back: what each accepted text gives, the exact message of
// each refused one, and the edges of every kind's numbers.
#include "helpers.hpp"

#include "out_grammars.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace k77_test {
namespace grammars_test {

namespace {

// Expected side of one block argument. value is a channel code: 0 for no channel, inputs 1-72 as
// numbered, outputs W01-W45 as 98-142, timers 1-10 as 143-152, network inputs 1-64 as 153-216,
// algorithms 1-36 as 217-252. The defaults let a case write {1} for a channel with no set point
// and no inversion.
struct arg {
    std::uint32_t value;
    std::uint8_t limits = 0;
    bool inverted = false;
};

// index counts from 0, so "Алг 2" gives 1. type follows the joining word: 0 for или, 1 for и, 2
// for искл. или, 3 for триггер.
struct block {
    unsigned index, type;
    arg a0, a1;
};

// Copies the parser's blocks field by field into the local struct, so that dump can print expected
// and actual blocks through the same code.
std::vector<block> blocks_of(std::wstring const& text, unsigned count)
{
    std::vector<block> out;
    for (auto const& b : parse_algo_text(text, count))
        out.push_back({b.index,
                       b.type,
                       {b.args[0].value, b.args[0].limits, b.args[0].inverted},
                       {b.args[1].value, b.args[1].limits, b.args[1].inverted}});
    return out;
}

// Comparing text spares block an equality operator and makes a failure show both lists. {0, 0, {3,
// 2}, {143, 0, true}} prints as "0:0(3/2 143/0!) ". A field left out here would go unchecked by
// the test.
std::string dump(std::vector<block> const& bs)
{
    std::string s;
    for (auto const& b : bs)
        s += std::to_string(b.index) + ":" + std::to_string(b.type) + "(" + std::to_string(b.a0.value) + "/"
             + std::to_string(b.a0.limits) + (b.a0.inverted ? "!" : "") + " " + std::to_string(b.a1.value) + "/"
             + std::to_string(b.a1.limits) + (b.a1.inverted ? "!" : "") + ") ";
    return s;
}

// Hides the helper of the same name from helpers.hpp inside this namespace. Only logic_text_error
// is turned into text; another exception leaves the function and fails the test. An accepted text
// gives "(accepted)", which equals none of the expected messages.
template <class F>
std::string error_of(F f)
{
    try {
        f();
    } catch (logic_text_error const& e) {
        return utf8(e.message());
    }
    return "(accepted)";
}

// The pairs around each range's edge pin the code offsets: an output is 97 + n, a timer 142 + n, a
// network input 152 + n and an algorithm 216 + n, so W45 gives 142 and timer 1 the next code, 143.
TEST(korda77_grammars, algorithm_texts_give_blocks_of_channel_codes)
{
    struct {
        wchar_t const* text;
        // Places "Алг РЕЗ" at the last block: index 17 for 18 and 35 for 36. It does not limit the
        // numbers in the text, as "Алг 36" is still accepted with a count of 18.
        unsigned count;
        std::vector<block> blocks;
    } const cases[] = {
        {L"", 36, {}},
        {L"  ", 36, {}},
        {L"алг 1(вход 1 И ВХОД 2)", 36, {{0, 1, {1}, {2}}}},
        {L"Алг 1(Вход 01 и Вход 02)", 36, {{0, 1, {1}, {2}}}},
        {L"Алг 1(Вход 01 искл. или Вход 02)", 36, {{0, 2, {1}, {2}}}},
        {L"Алг 1(Вход 01 к Вход 02)", 36, {{0, 2, {1}, {2}}}},
        {L"Алг 1(в1 т в2)", 36, {{0, 3, {1}, {2}}}},
        {L"Алг 1(в1 л в2)", 36, {{0, 0, {1}, {2}}}},
        {L"Алг 1(в1 триггер в2)", 36, {{0, 3, {1}, {2}}}},
        {L"Алг РЕЗ(Алг 1 или Алг 2)", 18, {{17, 0, {217}, {218}}}},
        {L"Алг РЕЗ(Алг 1 или Алг 2)", 36, {{35, 0, {217}, {218}}}},
        {L"Алг 1(Вход 03↑ или не Таймер 1)", 36, {{0, 0, {3, 2}, {143, 0, true}}}},
        {L"Алг 1(в1 нп и не в2 hh)", 36, {{0, 1, {1, 1}, {2, 2, true}}}},
        {L"Алг 1(в1 v и в2 ^)", 36, {{0, 1, {1, 1}, {2, 2}}}},
        {L"Алг 1(Выход W01 и ВыW45)", 36, {{0, 1, {98}, {142}}}},
        {L"Алг 1(выw1 и вы ход w2)", 36, {{0, 1, {98}, {99}}}},
        {L"Алг 2(Вход 72 или Таймер 10)", 36, {{1, 0, {72}, {152}}}},
        {L"Алг 3(Сетевой 64 и сет1)", 36, {{2, 1, {216}, {153}}}},
        {L"Алг 36(Алг 36 или 0)", 18, {{35, 0, {252}, {0}}}},
        {L"Алг 1(Вход 0 или 0)", 36, {{0, 0, {0}, {0}}}},
        // No channel keeps no set point and no inversion, however it is written.
        {L"Алг 1(Вход 01 и не Вход 00↑)", 36, {{0, 1, {1}, {0}}}},
        {L"Алг 1(Вход 01 и не 0)", 36, {{0, 1, {1}, {0}}}},
        {L"а1()", 36, {{0, 0, {0}, {0}}}},
        {L"Алг 1(Вход 01 и Вход 02) Алг 2(Алг 1 или 0);", 36, {{0, 1, {1}, {2}}, {1, 0, {217}, {0}}}},
        {L"Алг 1(в1 и в2); Алг 1(в3 или в4)", 36, {{0, 1, {1}, {2}}, {0, 0, {3}, {4}}}},
    };
    for (auto const& c : cases)
        EXPECT_EQ(dump(blocks_of(c.text, c.count)), dump(c.blocks)) << utf8(c.text);
}

// A wrong algorithm or network number has a message of its own with the number in it. Inputs,
// outputs and timers out of range fail as syntax errors that quote the text. In the last case the
// first block is already consumed, so only the rest is quoted.
TEST(korda77_grammars, algorithm_texts_beyond_the_kinds_are_refused)
{
    struct {
        wchar_t const* text;
        char const* error;
    } const cases[] = {
        {L"Алг 37(0 и 0)", "Недопустимый номер алгоритма 37"},
        {L"Алг 0(0 и 0)", "Недопустимый номер алгоритма 0"},
        {L"Алг 1(Алг 37 или 0)", "Недопустимый номер алгоритма 37"},
        {L"Алг 1(Сетевой 65 или 0)", "Недопустимый сетевой параметр 65"},
        {L"Алг 1(Сетевой 0 или 0)", "Недопустимый сетевой параметр 0"},
        {L"Алг 1(Вход 73 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход 73 или 0)\""},
        {L"Алг 1(Выход W46 и 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Выход W46 и 0)\""},
        {L"Алг 1(Выход W0 и 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Выход W0 и 0)\""},
        {L"Алг 1(Таймер 11 и 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Таймер 11 и 0)\""},
        {L"Алг 1(Таймер 0 и 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Таймер 0 и 0)\""},
        {L"Алг 1(ВыходW01 и 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(ВыходW01 и 0)\""},
        {L"Алг 1(в1 и в2); мусор", "Синтаксическая ошибка в алгоритме: \"мусор\""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(error_of([&] { parse_algo_text(c.text, 36); }), c.error) << utf8(c.text);

    // The quoted text is cut at 100 characters, counted before the conversion to UTF-8: 150
    // letters go in and 100 come out, which is 200 bytes.
    std::wstring const junk(150, L'ж');
    EXPECT_EQ(error_of([&] { parse_algo_text(junk, 36); }),
              "Синтаксическая ошибка в алгоритме: \"" + utf8(junk.substr(0, 100)) + "\"");
}

// One marked channel of a formula. group is the bracket, 0 or 1, and index counts from 0 across
// the kinds: inputs 0-71, outputs 72-116, timers 117-126, network inputs 127-190. Network input 3
// is therefore 126 + 3 = 129.
struct slot {
    unsigned group, index;
    std::uint8_t bits;
};

// Starts from two zeroed groups, so slots a case does not list are expected to be 0. Bits are
// assigned, not merged: a channel written several times needs one entry with all its bits. Neither
// group nor index is checked here, so both must be in range.
formula_groups groups_of(std::vector<slot> const& slots)
{
    formula_groups g{std::vector<std::uint8_t>(FORMULA_SLOTS, 0), std::vector<std::uint8_t>(FORMULA_SLOTS, 0)};
    for (auto const& s : slots)
        g[s.group][s.index] = s.bits;
    return g;
}

// A plain channel sets 0x10, the low mark 0x01 and the high mark 0x02. Repeats of one channel in a
// bracket add up: input 50 with ↓, with ВА and plain gives 0x01 | 0x02 | 0x10 = 0x13. Channel 0
// and empty brackets set nothing.
TEST(korda77_grammars, formula_texts_give_slot_bits)
{
    struct {
        wchar_t const* text;
        // Chosen by the caller, not read from the text; it decides which joining words are
        // accepted. Type 2 takes "л" between inputs 1 and 2 but refuses "или" in the same place,
        // as the next test shows.
        unsigned type;
        std::vector<slot> slots;
    } const cases[] = {
        {L"(Вход 01 и Вход 02↓) или (Сетевой 3)", 0, {{0, 0, 0x10}, {0, 1, 0x01}, {1, 129, 0x10}}},
        {L"(Вход 01 или Вход 02) и (в3 или в4)", 1, {{0, 0, 0x10}, {0, 1, 0x10}, {1, 2, 0x10}, {1, 3, 0x10}}},
        {L"(Вход 01 л Вход 02) и (Вход 03)", 2, {{0, 0, 0x10}, {0, 1, 0x10}, {1, 2, 0x10}}},
        {L"(Вход 01 к Вход 02) л (Вход 01 к Вход 02)", 3, {{0, 0, 0x10}, {0, 1, 0x10}, {1, 0, 0x10}, {1, 1, 0x10}}},
        {L"(в1 или в2) или (в3 и в4)", 4, {{0, 0, 0x10}, {0, 1, 0x10}, {1, 2, 0x10}, {1, 3, 0x10}}},
        {L"(Вход 72 и Выход W45 и Таймер 10 и Сетевой 64) или (Выход W01 и Таймер 1 и Сетевой 1)",
         0,
         {{0, 71, 0x10},
          {0, 116, 0x10},
          {0, 126, 0x10},
          {0, 190, 0x10},
          {1, 72, 0x10},
          {1, 117, 0x10},
          {1, 127, 0x10}}},
        {L"(Вход 50↓ и Вход 50 ВА и Вход 50)", 0, {{0, 49, 0x13}}},
        {L"(Вход 05↑)", 0, {{0, 4, 0x02}}},
        {L"(Сетевой 0) или (0)", 0, {}},
        {L"(Вход 0) или ()", 0, {}},
        {L"(0) или (0)", 0, {}},
    };
    for (auto const& c : cases)
        EXPECT_TRUE(parse_formula_text(c.text, c.type) == groups_of(c.slots)) << utf8(c.text);
}

// The message quotes from the bracket that failed: with a good first bracket only "(Сетевой 65)"
// is named, and a third bracket is quoted with the word before it. Unlike in algorithm texts, a
// wrong network number has no message of its own. A set point mark is refused on an output.
TEST(korda77_grammars, formula_texts_beyond_the_kinds_or_brackets_are_refused)
{
    struct {
        wchar_t const* text;
        unsigned type;
        char const* error;
    } const cases[] = {
        {L"(Вход 73) или (0)", 0, "Синтаксическая ошибка в формуле: \"(Вход 73) или (0)\""},
        {L"(Выход W46) или (0)", 0, "Синтаксическая ошибка в формуле: \"(Выход W46) или (0)\""},
        {L"(Выход W0) или (0)", 0, "Синтаксическая ошибка в формуле: \"(Выход W0) или (0)\""},
        {L"(Таймер 11) или (0)", 0, "Синтаксическая ошибка в формуле: \"(Таймер 11) или (0)\""},
        {L"(Таймер 0) или (0)", 0, "Синтаксическая ошибка в формуле: \"(Таймер 0) или (0)\""},
        {L"(0) или (Сетевой 65)", 0, "Синтаксическая ошибка в формуле: \"(Сетевой 65)\""},
        {L"(Вход 01 или Вход 02) и (Вход 03)", 2,
         "Синтаксическая ошибка в формуле: \"(Вход 01 или Вход 02) и (Вход 03)\""},
        {L"(Вход 01) или (Вход 02) или (Вход 03)", 0, "Синтаксическая ошибка в формуле: \"или (Вход 03)\""},
        {L"(Выход W01↓) или (0)", 0, "Синтаксическая ошибка в формуле: \"(Выход W01↓) или (0)\""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(error_of([&] { parse_formula_text(c.text, c.type); }), c.error) << utf8(c.text);
    // A type outside the known ones is reported by another exception than a bad text, so error_of
    // cannot be used for it.
    EXPECT_THROW(parse_formula_text(L"(0)", 5), std::invalid_argument);
}

} // namespace

} // namespace grammars_test
} // namespace k77_test
