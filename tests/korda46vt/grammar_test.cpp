// The calculated-channel formulas of korda46vt: the grammar without regulators, its function
// table and the checks of an enabled channel.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace grammar_test {

namespace {

struct judged {
    formula_status status;
    std::wstring message;
};

// Checks one formula by itself: memory starts at zero on each call, so no text's result depends on
// those judged before it.
judged judge(std::wstring const& text)
{
    unsigned memory = 0;
    judged j;
    j.status = calc_formula(text).status(korda46vt_v1_2, memory, j.message);
    return j;
}

} // namespace

TEST(korda46vt_grammar, operands_and_functions_without_regulators)
{
    // Both letter cases are accepted, and I8 and Ш12 are the last of their ranges: I9 and Ш13 are
    // refused below.
    for (wchar_t const* text :
         {L"I1", L"i8", L"Д1+д8", L"Ш1*ш12", L"W64-P16", L"B8/Ф2", L"tim(5)", L"cyr(12)", L"chs(Ш3;1)", L"rpl(Д2;1)",
          L"rpl(ш12;2)", L"lim(ш1;511)", L"ovr(д1;6000)", L"tbl(P2;I1)", L"if(I1;2;3)"})
        EXPECT_EQ(judge(text).status.value(), formula_status_definition::ok) << text << " " << judge(text).message;

    // Compared character for character, so the order of the names and the double space matter.
    std::wstring const rpl_refs =
        L"<Вход><Расчетный канал><Внешний канал><Канал шины расширения><Дискретный  "
        L"вход><Кнопка>";
    // The quoted position runs from the rejected operand to the end of the text: "rpl(z1;5)"
    // reports "z1;5)". An unknown name at the very start gets a different message from one after
    // an operator, hence both Z1 and 1+Z1.
    struct {
        wchar_t const* text;
        std::wstring message;
    } const invalid[] = {
        {L"1+Z1", L" : ожидается <Операнд> в позиции \"Z1\""},
        {L"1+z2", L" : ожидается <Операнд> в позиции \"z2\""},
        {L"1+K1", L" : ожидается <Операнд> в позиции \"K1\""},
        {L"1+k1", L" : ожидается <Операнд> в позиции \"k1\""},
        {L"1+reg(1)", L" : ожидается <Операнд> в позиции \"reg(1)\""},
        {L"Z1", L" : неизвестный параметр \"Z1\""},
        {L"reg(1)", L" : неизвестный параметр \"reg(1)\""},
        {L"rpl(z1;5)", L" : ожидается  альтернатива " + rpl_refs + L" в позиции \"z1;5)\""},
        {L"1+I9", L" : ожидается <Операнд> в позиции \"I9\""},
        {L"1+Ш13", L" : ожидается <Операнд> в позиции \"Ш13\""},
    };
    for (auto const& c : invalid) {
        judged const j = judge(c.text);
        EXPECT_EQ(j.status.value(), formula_status_definition::invalid) << c.text;
        EXPECT_EQ(j.message, c.message) << c.text;
    }
}

TEST(korda46vt_grammar, forty_functions_and_no_reg)
{
    auto const info = calc_formula::formulas_info(korda46vt_v1_2);
    EXPECT_EQ(info.size(), 40u);
    EXPECT_EQ(info.count(L"reg"), 0u);
    // The second member is the argument count: tim(5) takes one, chs(Ш3;1) two.
    EXPECT_EQ(info.at(L"tim").second, 1u);
    EXPECT_EQ(info.at(L"chs").second, 2u);
    // The packed codes are those of the family: a formula packs as on a КОРДА-46.Т.
    EXPECT_EQ(pack_formula(L"I1+Ш12", unregulated_calc_language()), pack_formula(L"I1+Ш12", full_calc_language()));
}

TEST(korda46vt_grammar, enabled_channels_check_their_formulas)
{
    korda46vt d = rich_config();
    // Captures d by reference, so each call validates the formula set just before it. A new
    // validator per call keeps old records out, and the source filter drops those of other
    // channels.
    auto records = [&] {
        unit::validator v(d);
        d.calcs().validate(v);
        std::vector<std::wstring> texts;
        for (auto const& r : v)
            if (r.source() == &d.calcs()[0])
                texts.push_back(r.descr());
        return texts;
    };
    // Baseline: the later records come from the edits below, not from rich_config.
    EXPECT_EQ(records(), std::vector<std::wstring>{});
    d.calcs()[0].set_formula(calc_formula(L""));
    EXPECT_EQ(records(), std::vector<std::wstring>{L"Нет формулы"}) << "no regulator leaves an empty formula alone";
    d.calcs()[0].set_formula(calc_formula(L"I1+z1"));
    EXPECT_EQ(records(), std::vector<std::wstring>{L"Ошибка в формуле"});
    // Group 3, index 10 is input Ш11. The number is within range, so the formula parses and the
    // complaint is about the disabled input, not the syntax.
    d.inps()[3][10]->set_enabled(false);
    d.calcs()[0].set_formula(calc_formula(L"Ш11+1"));
    EXPECT_EQ(records(), std::vector<std::wstring>{L"Формула: Вход Ш11 неактивен"});
}

} // namespace grammar_test
} // namespace k46vt_test
