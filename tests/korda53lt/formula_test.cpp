// The formula languages of КОРДА-53.ЛТ 1.00: what its calculated-channel formulas take, the
// operands of output algorithms and the four on/off formula types.
#include "helpers.hpp"

#include "family53/out_formula.hpp"

#include "common/text.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace k53lt_test {
namespace formula_test {

TEST(korda53lt_formulas, calculated_channel_words_and_ranges)
{
    // Many rows sit on both sides of a limit: b24 parses and b25 does not, p24 parses and p25 does
    // not. When a range changes, both of its rows have to move.
    korda53lt const d;
    struct row {
        const wchar_t* text;
        bool parses;
    } const rows[] = {
        {L"w3.5+1", true},          {L"w4.1+1", false},      {L"w1.6+1", false},
        {L"b24+1", true},           {L"b25+1", false},       {L"i15.12+1", true},
        {L"i16.1+1", false},        {L"i1.17+1", false},     {L"p24*2", true},
        {L"p25*2", false},          {L"k1+1", false},        {L"z1+1", false},
        {L"lim(p1;5)", true},       {L"tbl(p1;i1.1)", true}, {L"frn(p1;2)", true},
        {L"cos(p1)+sin(b1)", true}, {L"sgn(p1)", false},     {L"log(p1)", false},
        {L"if(p1;1;2)", false},     {L"ovr(i1.1;5)", false}, {L"max(p1;min(w1.1;b2))", true},
    };
    for (row const& r : rows) {
        // Any status but ok counts as a refusal, so the rows do not tell an unknown word from a
        // number out of range.
        auto const st = calc_formula(r.text).status(d.ver(), false);
        EXPECT_EQ(st == formula_status_definition::ok, r.parses) << utf16_to_utf8(r.text);
    }
}

TEST(korda53lt_formulas, algorithm_operands)
{
    korda53lt const d = rich_config();
    out_algo const& a = d.outs()[1][0].alg(0);
    std::wstring const text = a.str();
    out_algo back = a;
    back.set_str(text);
    EXPECT_EQ(back.str(), text);
    // Equal text alone would not show which codes are stored. From 188 up to the first block at
    // 252 there is room for 64 network channels, which is why 65 is refused below.
    EXPECT_EQ(back[1].args[0].value, 188u); // network channel 0
    EXPECT_EQ(back[1].args[1].value, 252u); // block 0

    struct row {
        std::wstring from, to, error;
    } const rows[] = {
        {L"Сетевой 1", L"Сетевой 65", L"Недопустимый сетевой параметр 65"},
        {L"Сетевой 1", L"Алг 25", L"Недопустимый номер алгоритма 25"},
    };
    // The text of the algorithm must contain the operand to be replaced: if find returned npos,
    // replace would throw std::out_of_range.
    for (row const& r : rows) {
        std::wstring bad = text;
        bad.replace(bad.find(r.from), r.from.size(), r.to);
        out_algo changed = a;
        EXPECT_NE(error_of([&] { changed.set_str(bad); }).find(utf16_to_utf8(r.error)), std::string::npos)
            << utf16_to_utf8(bad);
    }
}

TEST(korda53lt_formulas, four_on_off_formula_types)
{
    std::vector<std::wstring> tags;
    // The order of the tags is checked as well as their number. Four types take the indices 0 to
    // 3, so 4 is the first that formula_operators must reject.
    for (auto [e, end] = formula_type_definition::all(); e != end; ++e)
        tags.push_back(e->record.tag);
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
    EXPECT_NO_THROW(formula_operators(3));
    EXPECT_THROW(formula_operators(4), std::invalid_argument);
}

} // namespace formula_test
} // namespace k53lt_test
