// The КОРДА-77.ЛМ's algorithm and on/off formula texts: every channel word and its id, the texts
// the records print and read back, and the exact messages of what is refused.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace grammars_test {

namespace {

out_algo algo(std::wstring const& text, unsigned limit = 20)
{
    out_algo a;
    // The size is set before the text is read, because "Алг РЕЗ" means the last block: index 19
    // with the limit of 20, index 39 with 40. A higher block number in the text still extends the
    // record.
    a.resize(limit);
    a.set_str(text);
    return a;
}

out_formula formula(std::wstring const& text, formula_type_definition::value_type type = formula_type_definition::b)
{
    out_formula f;
    // The type goes first, since it decides which operator word the text may use: "или" is read by
    // type b and refused by type a.
    f.set_type(type);
    f.set_str(text);
    return f;
}

// Each reference form as an algorithm's operand and as a formula's condition.
TEST(korda77lm_grammars, channel_words)
{
    struct row {
        wchar_t const* text;
        // Zero-based channel id. An algorithm's operand stores it plus one, because 0 there means
        // the constant 0; a formula uses the id as it is.
        int id;
        // False where the text is not tried in a formula. The network parameters' short formula
        // spellings have checks of their own after the loop.
        bool in_formula;
    };
    // The ids run on from group to group: four Д boards of 12 from 0, two Ф inputs from 48, three
    // Ш boards of 16 from 50, 24 external channels from 98, six W modules of 8 from 122, 128
    // network parameters from 170, 40 algorithms from 298. So Ш3.16 is 50 + 2 * 16 + 15 = 97 and
    // W6.08 is 122 + 5 * 8 + 7 = 169.
    for (auto const& r : {
             row{L"в1.1", 0, true},           row{L"Вход Д1.01", 0, true},
             row{L"вход д 4 . 12", 47, true}, row{L"В3.7", 30, true},
             row{L"в5.2", 49, true},          row{L"в6.1", 50, true},
             row{L"в8.16", 97, true},         row{L"в1", 48, true},
             row{L"Вход Ф02", 49, true},      row{L"вход ш0.2", 49, true},
             row{L"Вход Ш1.03", 52, true},    row{L"вход ш3.16", 97, true},
             row{L"вн1", 98, true},           row{L"Внешний канал В24", 121, true},
             row{L"выход w1.01", 122, true},  row{L"Выход W6.08", 169, true},
             row{L"вы2.3", 132, true},        row{L"Сетевой 1", 170, true},
             row{L"сет128", 297, false},      row{L"Алг 1", 298, false},
             row{L"алг 40", 337, false},
         }) {
        auto const a = algo(std::wstring(L"Алг 1(") + r.text + L" или 0)", 40);
        EXPECT_EQ(int(a[0].args[0].channel), r.id + 1) << utf8(r.text);
        if (r.in_formula) {
            // The first value of the pair is the mask of the channel's states named in the
            // formula. 0x100 is the channel's own state, as against its set points in the lower
            // bits.
            EXPECT_EQ(formula(std::wstring(L"(") + r.text + L")").get_chan(0, unsigned(r.id)).first, 0x100)
                << utf8(r.text);
        }
    }
    EXPECT_EQ(formula(L"(сеть 128 или с 3 или внеш в3)").get_chan(0, 297).first, 0x100);
    // "с 3" is a network parameter: 170 + 3 - 1 = 172. The external channel 3 in the next check is
    // 98 + 2 = 100.
    EXPECT_EQ(formula(L"(сеть 128 или с 3 или внеш в3)").get_chan(0, 172).first, 0x100);
    EXPECT_EQ(formula(L"(сеть 128 или с 3 или внеш в3)").get_chan(0, 100).first, 0x100);
}

TEST(korda77lm_grammars, algorithms)
{
    auto const a = algo(L"Алг 1(Вход Д1.01  или Вход Д1.02 ); Алг РЕЗ(Алг 1  и не Вход Ш1.03 [LL H])");
    EXPECT_EQ(a[0].type.value(), 0u);
    EXPECT_EQ(a[0].args[0].channel, 1u);
    EXPECT_EQ(a[0].args[1].channel, 2u);
    EXPECT_EQ(a[19].type.value(), 1u);
    // "Алг 1" has id 298, so the operand holds 299.
    EXPECT_EQ(a[19].args[0].channel, 299u);
    // Ш1.03 has id 52 and is stored as 53. The set points combine into one mask, LL 0x01 and H
    // 0x10 giving 0x11, and the last member is the negation.
    EXPECT_TRUE(a[19].args[1] == (out_algo::block::argument{53, 0x11, true}));
    // The blocks between the first and the last are empty and are not printed. The spacing is the
    // printer's own: the two spaces after "Алг 1" in the source come back as one.
    EXPECT_EQ(utf8(a.str()), "Алг 1(Вход Д1.01  или Вход Д1.02 ); Алг РЕЗ(Алг 1 и не Вход Ш1.03 [LL H])");
    EXPECT_TRUE(algo(L"а5(в1.1 т в1.2)") == algo(L"Алг 5(Вход Д1.01 триггер Вход Д1.02)"));

    // Every kind of operand prints a text that reads back the same.
    out_algo all;
    all.resize(40);
    all[0].args[0] = {49, 0, false};
    // 98 is id 97, which is Ш3.16, and 0x81 joins LL (0x01) with V+ (0x80).
    all[0].args[1] = {98, 0x81, true};
    all[1].type = algo_type_definition::value_type(2);
    all[1].args[0] = {99, 0x04, false};
    all[1].args[1] = {170, 0, true};
    all[2].type = algo_type_definition::value_type(3);
    all[2].args[0] = {171, 0, false};
    all[2].args[1] = {298, 0, false};
    all[3].args[0] = {299, 0, true};
    // 338 is algorithm 40. In a record of 40 blocks that is the last one, so it prints as "Алг
    // РЕЗ" and not by number.
    all[3].args[1] = {338, 0, false};
    // Only the second operand is set; the first keeps channel 0 and prints as "0".
    all[39].args[1] = {123, 0, false};
    EXPECT_EQ(utf8(all.str()),
              "Алг 1(Вход Ф01  или не Вход Ш3.16 [LL V+]); "
              "Алг 2(Внешний канал В01 [LT] искл. или не Выход W6.08 ); "
              "Алг 3(Сетевой 1 триггер Сетевой 128); Алг 4(не Алг 1 или Алг РЕЗ); "
              "Алг РЕЗ(0 или Выход W1.01 )");
    out_algo back;
    // The record must have the same 40 blocks before it reads the text, or "Алг РЕЗ" would name
    // another block.
    back.resize(40);
    back.set_str(all.str());
    EXPECT_TRUE(back == all);

    auto const points = algo(L"Алг 1(Вход Д1.06 [LL] или Вход Ф01 [H])");
    EXPECT_TRUE(points[0].args[0] == (out_algo::block::argument{6, 0x01, false}));
    EXPECT_TRUE(points[0].args[1] == (out_algo::block::argument{49, 0x10, false}));
    EXPECT_TRUE(algo(points.str()) == points);

    // Empty brackets leave the block as if it had not been named at all.
    auto const empty = algo(L"Алг 2()");
    EXPECT_TRUE(empty == algo(L""));
    EXPECT_TRUE(algo(L"   ") == algo(L""));
}

TEST(korda77lm_grammars, formulas)
{
    auto const f = formula(L"(Вход Д1.01 или не Внешний канал В02HH)");
    EXPECT_EQ(f.get_chan(0, 0).first, 0x100);
    EXPECT_EQ(f.get_chan(0, 99).first, 0x20);
    // The second mask marks which of the named states are negated: here HH, 0x20, stands in both.
    EXPECT_EQ(f.get_chan(0, 99).second, 0x20);

    out_formula g;
    g.set_type(formula_type_definition::b);
    // Two set points of one channel are named, 0x11, and only H, 0x10, is negated, so they print
    // as two separate conditions.
    g.set_chan(0, 98, 0x11, 0x10);
    EXPECT_EQ(utf8(g.str()), "(Внешний канал В01LL или не Внешний канал В01H)  ");
    g.set_chan(0, 0, 0x100, 0);
    g.set_chan(0, 49, 0x100, 0x100);
    // Id 60 is Ш1.11, as 50 + 10. The conditions are printed in order of id, so this one comes
    // before the external channel set earlier.
    g.set_chan(0, 60, 0x80, 0);
    g.set_chan(0, 169, 0x100, 0);
    g.set_chan(0, 297, 0x100, 0x100);
    EXPECT_EQ(utf8(g.str()),
              "(Вход Д1.01 или не Вход Ф02 или Вход Ш1.11V+ или Внешний канал В01LL или не "
              "Внешний канал В01H или Выход W6.08 или не Сетевой 128)  ");
    EXPECT_TRUE(formula(g.str()) == g);
    // Set points of any input read back, though only the bus inputs print them from a form of
    // their own.
    out_formula points;
    points.set_type(formula_type_definition::b);
    points.set_chan(0, 5, 0x01, 0x01);
    points.set_chan(0, 48, 0x20, 0);
    EXPECT_EQ(utf8(points.str()), "(не Вход Д1.06LL или Вход Ф01HH)  ");
    EXPECT_TRUE(formula(points.str()) == points);
    // Ш0.1 is another name for Ф01, and set point letters are read in either case.
    EXPECT_TRUE(formula(L"(вход ш0.1hh)") == formula(L"(Вход Ф01HH)"));

    for (auto const type : {formula_type_definition::a, formula_type_definition::c}) {
        out_formula h;
        h.set_type(type);
        h.set_chan(0, 12, 0x100, 0);
        h.set_chan(0, 130, 0x100, 0x100);
        // The printed text is read back under the same type, since each type prints its own
        // operator word.
        EXPECT_TRUE(formula(h.str(), type) == h) << utf8(h.str());
    }
    for (auto const* text : {L"()", L"(0)", L"", L"  "})
        EXPECT_TRUE(formula(text).empty()) << utf8(text);
}

// The text is refused with the message, and the record keeps what it had.
template <class R>
void refused(R record, wchar_t const* text, char const* message)
{
    // The record is a parameter by value, so a caller's object is not touched, and this copy is
    // what it must still equal after the failure.
    auto const before = record;
    EXPECT_EQ(error_of([&] { record.set_str(text); }), message) << utf8(text);
    EXPECT_TRUE(record == before) << utf8(text);
}

// What no module of the controller has is refused as a syntax error, never read as another
// channel.
TEST(korda77lm_grammars, refusals)
{
    struct row {
        wchar_t const* text;
        char const* message;
    };
    // Two kinds of refusal: an algorithm or network number out of range has its own message, while
    // a channel word that no module has is a syntax error. Many rows are one step past the end,
    // such as Д1.13 on a board of 12 or Ш1.17 on a board of 16.
    for (auto const& r : {
             row{L"Алг 41(0 или 0)", "Недопустимый номер алгоритма 41"},
             row{L"Алг 1(Сетевой 0 или 0)", "Недопустимый сетевой параметр 0"},
             row{L"Алг 1(Сетевой 129 или 0)", "Недопустимый сетевой параметр 129"},
             row{L"Алг 1(Алг 41 или 0)", "Недопустимый номер алгоритма 41"},
             row{L"Алг 1(Вход Д9.01 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход Д9.01 или 0)\""},
             row{L"Алг 1(Вход Д1.13 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход Д1.13 или 0)\""},
             row{L"Алг 1(в5.3 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(в5.3 или 0)\""},
             row{L"Алг 1(Вход Ф03 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход Ф03 или 0)\""},
             row{L"Алг 1(Вход Ш4.01 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход Ш4.01 или 0)\""},
             row{L"Алг 1(Вход Ш1.17 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход Ш1.17 или 0)\""},
             row{L"Алг 1(Выход W7.01 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Выход W7.01 или 0)\""},
             row{L"Алг 1(Выход W1.09 или 0)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Выход W1.09 или 0)\""},
             row{L"Алг 1(Внешний канал В25 или 0)",
                 "Синтаксическая ошибка в алгоритме: \"Алг 1(Внешний канал В25 или 0)\""},
             row{L"Алг 1(Расчетный канал Р1 или 0)",
                 "Синтаксическая ошибка в алгоритме: \"Алг 1(Расчетный канал Р1 или 0)\""},
             row{L"Алг 1(0 или 0) x", "Синтаксическая ошибка в алгоритме: \"x\""},
         }) {
        // The record starts with operands in the same first block the bad texts name, so a parser
        // that stored part of a text before failing would be caught.
        refused(algo(L"Алг 1(в1.1 или в1.2)"), r.text, r.message);
    }
    // A block beyond the limit of 20 is read and kept; validation reports it.
    EXPECT_EQ(algo(L"Алг 21(0 или Вход Д1.02)")[20].args[1].channel, 2u);
    // A formula's message quotes the text from the point where reading stopped, the operator word
    // included, and is empty when the text ended too early.
    for (auto const& r : {
             row{L"(Вход Д9.01)", "Синтаксическая ошибка в формуле: \"Вход Д9.01)\""},
             row{L"(Вход Ш1.01 или Вход Ф03)", "Синтаксическая ошибка в формуле: \"или Вход Ф03)\""},
             row{L"(Сетевой 129)", "Синтаксическая ошибка в формуле: \"Сетевой 129)\""},
             row{L"(Выход W1.01 и Выход W1.02)", "Синтаксическая ошибка в формуле: \"и Выход W1.02)\""},
             row{L"(Вход Д1.01", "Синтаксическая ошибка в формуле: \"\""},
             row{L" ( ", "Синтаксическая ошибка в формуле: \"\""},
             // Ф02 is also "вход ш0.2" and "в2": named by a set point beside its own state.
             row{L"(вход ф01 или вход ш0.2 или в2 l)", "Синтаксическая ошибка в формуле: \"или в2 l)\""},
         }) {
        refused(formula(L"(в1.1)"), r.text, r.message);
    }
    // The operator word is the record's own.
    EXPECT_NE(error_of([] { formula(L"(Вход Д1.01 или не Внешний канал В02HH)", formula_type_definition::a); }), "");
}

} // namespace

} // namespace grammars_test
} // namespace k77lm_test
