// The output languages of the КОРДА-42.ТТ: no lamps, 20 blocks, outputs 1-8 of its own board and
// 9-18 of the external module.
#include "helpers.hpp"

#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace grammar_test {

namespace {

output_layout const& tt = ::korda42tt::profile.outputs_layout;

// Gives back the message of the error that parsing the text raises, for comparison with the
// wording the user gets.
std::string algo_error(std::wstring const& text, unsigned size = 20)
{
    return error_of([&] { parse_out_algo(text, size, tt); });
}

} // namespace

TEST(korda42tt_grammar, algorithms)
{
    // The sound output ЗВ sits between W08 and W09 in the channel order, so outputs above 8 are
    // shifted by one. W08 is channel 37 with code 38, ЗВ has code 39 and output 9 has code 40.
    struct row {
        std::wstring text;
        int code; // operand 1 of block 1: channel + 1
    } const rows[] = {
        {L"Алг 1(Выход 1 или 0)", 31},     {L"Алг 1(Выход W08 или 0)", 38}, {L"Алг 1(Выход 9 или 0)", 40},
        {L"Алг 1(Выход W18 или 0)", 49},   {L"Алг 1(Выход ЗВ или 0)", 39},  {L"Алг 1(Алг 20 или 0)", 138},
        {L"Алг 1(Сетевой 64 или 0)", 118},
    };
    for (row const& r : rows) {
        out_algo const a = parse_out_algo(r.text, 20, tt);
        EXPECT_EQ(a[0].ops[0].code, r.code) << text(r.text);
        // The printed text must parse back to an equal algorithm, whichever spelling of the output
        // the row used.
        EXPECT_EQ(parse_out_algo(a.str(), 20, tt), a) << text(a.str());
    }
    EXPECT_EQ(algo_error(L"Алг 1(Алг 21 или 0)"), "Недопустимый номер алгоритма 21");
    // A larger size does not lift the controller's limit of 20: block 21 is refused even when 25
    // blocks are asked for.
    EXPECT_EQ(algo_error(L"Алг 21(Вход 1 или 0)", 25), "Недопустимый номер алгоритма 21");
    EXPECT_EQ(parse_out_algo(L"Алг РЕЗ(0 и 0)", 25, tt).size(), 20u) << "at most 20 blocks";
    // Two "0" make no block whatever the kind, as its text shows none.
    EXPECT_EQ(parse_out_algo(L"Алг 2(0т0); Алг 3(не 0 и 0)", 20, tt), parse_out_algo(L"", 20, tt));
    EXPECT_NE(algo_error(L"Алг 1(Лампа 1 или 0)").find("Синтаксическая ошибка в алгоритме"), std::string::npos);
    EXPECT_NE(algo_error(L"Алг 1(Выход 19 или 0)").find("Синтаксическая ошибка в алгоритме"), std::string::npos);
}

TEST(korda42tt_grammar, formulas)
{
    // A formula is indexed by group and then by the channel number itself, without the added one
    // of an algorithm's code: W18 is 48 here and 49 there. The printed text follows channel order,
    // so W11 comes before W18 although it was written second.
    out_formula const f = parse_out_formula(L"(Выход W18 и Выход W11) или (Сетевой 64)", formula_type(), tt);
    EXPECT_EQ(f[0][48], out_formula::SELF);
    EXPECT_EQ(f[0][41], out_formula::SELF);
    EXPECT_EQ(f[1][117], out_formula::SELF);
    EXPECT_EQ(text(f.str()), "(Выход W11 и Выход W18) или (Сетевой 64)");
    EXPECT_EQ(parse_out_formula(f.str(), formula_type(), tt), f);
    EXPECT_THROW(parse_out_formula(L"(Лампа 1) или (Вход 1)", formula_type(), tt), out_formula::error);
}

TEST(korda42tt_grammar, an_output_speaks_its_controllers_words)
{
    korda42tt d;
    output& o = d.outs()[1][9];
    // The copy taken from an output brings the controller's words with it: set_str gets no layout,
    // yet it accepts W18 and refuses a lamp.
    out_algo a = o.alg(0);
    a.set_str(L"Алг 1(Выход W11 или Выход W18)");
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    EXPECT_EQ(text(o.alg(0).str()), "Алг 1(Выход W11 или Выход W18)");
    EXPECT_EQ(o.alg(0).size(), 20u);
    EXPECT_THROW(a.set_str(L"Алг 1(Лампа 1 или 0)"), out_algo::error);

    korda42tt back;
    sim::load_document(back, sim::document(d));
    EXPECT_EQ(back.outs()[1][9].alg(0), o.alg(0));
}

} // namespace grammar_test
} // namespace k42tt_test
