// The calculated-channel grammar of korda_mt_lt: korda46lt's language without discrete-board
// inputs, its accepted and refused texts with the exact expectation messages, and the channel
// checks of a formula in the module's numbering.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {
namespace grammar_test {

namespace {

struct judged {
    formula_status status;
    std::wstring message;
};

// Judges a text for firmware 1.01 without a device, so it tests the grammar alone: whether a named
// channel exists or is enabled in a configuration is left to the validation test at the end.
judged judge(std::wstring const& text)
{
    unsigned memory = 0;
    judged j;
    j.status = calc_formula(text).status(korda_mt_lt_v1_1, memory, j.message);
    return j;
}

} // namespace

TEST(korda_mt_lt_grammar, accepted_and_refused_texts)
{
    // The texts cover both letter cases, a space inside a reference ("i 3") and both decimal
    // marks. Arguments are separated by semicolons, so "max(1,5;2)" has two arguments, 1.5 and 2.
    // 511 and 12 are the largest integers accepted by lim and cyr.
    for (wchar_t const* text : {L"i8+W8*(p4-b4)/ф2", L"i 3", L"I3", L"-1,5*i1", L"lim(i1;511)", L"lim(B4;1)",
                                L"ovr(ф1;6000)", L"cyr(0)", L"cyr(12)", L"tbl(p2;i1*2)", L"chs(w3;1)", L"rpl(ф1;I2)",
                                L"lte(i1;2)", L"max(1,5;2)", L"psl(1;2;3)", L"sin(.5)+cos(5.)", L"1e3*nan"})
        EXPECT_EQ(judge(text).status.value(), formula_status_definition::ok) << text << " " << judge(text).message;

    // A message quotes the text from the point of failure to the end: "lim(i1;512)" gives "512)".
    // The place matters too: after "1+" the missing discrete input is an expected operand, but
    // alone at the start it is an unknown parameter.
    struct {
        wchar_t const* text;
        std::wstring message;
    } const invalid[] = {
        {L"i1+i9", L" : ожидается <Операнд> в позиции \"i9\""},
        {L"1+p5", L" : ожидается <Операнд> в позиции \"p5\""},
        {L"1+w9", L" : ожидается <Операнд> в позиции \"w9\""},
        {L"1+b5", L" : ожидается <Операнд> в позиции \"b5\""},
        {L"1+ф3", L" : ожидается <Операнд> в позиции \"ф3\""},
        {L"1+i0", L" : ожидается <Операнд> в позиции \"i0\""},
        {L"1+д1", L" : ожидается <Операнд> в позиции \"д1\""},
        {L"1+Д1", L" : ожидается <Операнд> в позиции \"Д1\""},
        {L"lim(w1;5)",
         L" : ожидается  альтернатива <Вход><Кнопка><Расчетный канал><Внешний канал> в позиции \"w1;5)\""},
        {L"lim(д1;5)",
         L" : ожидается  альтернатива <Вход><Кнопка><Расчетный канал><Внешний канал> в позиции \"д1;5)\""},
        {L"lim(i1;512)", L" : ожидается целочисленное значение в позиции \"512)\""},
        {L"lim(i1;0)", L" : ожидается целочисленное значение в позиции \"0)\""},
        {L"ovr(p1;10)", L" : ожидается  альтернатива <Вход><Кнопка> в позиции \"p1;10)\""},
        {L"cyr(13)", L" : ожидается целочисленное значение в позиции \"13)\""},
        {L"tbl(i1;2)", L" : ожидается <Расчетный канал> в позиции \"i1;2)\""},
        {L"rpl(w1;1)",
         L" : ожидается  альтернатива <Вход><Расчетный канал><Внешний канал><Кнопка> в позиции \"w1;1)\""},
        {L"sinx(1)", L" : ожидается символ \"(\" в позиции \"x(1)\""},
        {L"max(1;2", L" : ожидается символ \")\" в окончании"},
        {L"i1 +", L" : ожидается <Операнд> в окончании"},
        {L"reg(1)", L" : неизвестный параметр \"reg(1)\""},
        {L"д1", L" : неизвестный параметр \"д1\""},
    };
    for (auto const& c : invalid) {
        judged const j = judge(c.text);
        EXPECT_EQ(j.status.value(), formula_status_definition::invalid) << c.text;
        EXPECT_EQ(j.message, c.message) << c.text;
    }
    // A leading minus is accepted before a number, as in "-1,5*i1", but not before a reference or
    // a bracket. These texts are merely required not to pass; which status they get is left open.
    for (wchar_t const* text : {L"-i1", L"-(i1)", L"i9", L"p5"})
        EXPECT_NE(judge(text).status.value(), formula_status_definition::ok) << text;
}

TEST(korda_mt_lt_grammar, formula_length_limit)
{
    // "1+1+...": each pair of tokens is 2 bytes.
    auto of_bytes = [](unsigned n) {
        // The text starts with one character and grows by two, so its length is odd: 159 gives
        // exactly 159, while 160 would give 161.
        std::wstring t = L"1";
        while (t.size() < n)
            t += L"+1";
        return t;
    };
    // 159 tokens; one digit more makes 160 ("11" is two tokens).
    std::wstring const fits = of_bytes(159), over = of_bytes(161);
    calc_language const& mt = ::korda_mt_lt::pneumatic_calc_language();
    // The packed sizes are asserted first, so that the verdicts below really test the limit and
    // not a miscounted text.
    ASSERT_EQ(pack_formula(fits, mt).size(), 159u);
    ASSERT_EQ(pack_formula(over, mt).size(), 161u);
    std::wstring message;
    EXPECT_EQ(check_formula_text(fits, 0, message, mt).value(), formula_status_definition::ok);
    // The added digit gives 160 tokens and is already too long, which makes 159 the last length
    // that fits.
    EXPECT_EQ(check_formula_text(fits + L"1", 0, message, mt).value(), formula_status_definition::toolong);
    EXPECT_EQ(check_formula_text(over, 0, message, mt).value(), formula_status_definition::toolong);
}

TEST(korda_mt_lt_grammar, formula_references_name_the_module_s_channels)
{
    korda_mt_lt d = rich_config();
    // Validates the first calculated channel alone, so faults elsewhere in the configuration do
    // not show. The cause is appended to the text, hence the 11 at the end of the expected
    // messages.
    auto records = [&] {
        unit::validator v(d);
        d.calcs()[0].validate(v);
        std::vector<std::wstring> texts;
        for (auto const& r : v)
            texts.push_back(r.descr() + L" " + std::to_wstring(r.cause()));
        return texts;
    };
    EXPECT_EQ(records(), std::vector<std::wstring>{});
    // Ф01 and I02 are switched off by hand for the loop below; the other three channels it names
    // are inactive in the rich configuration already.
    d.inps()[1][0]->set_enabled(false);
    d.inps()[0][1]->set_enabled(false);
    for (auto const& [text, message] : {std::pair{L"P3+1", L"Формула: Расчетный канал Р3 неактивен 11"},
                                        {L"W3+1", L"Формула: Выход W03 неактивен 11"},
                                        {L"B1+1", L"Формула: Внешний канал В01 неактивен 11"},
                                        {L"Ф1+1", L"Формула: Вход Ф01 неактивен 11"},
                                        {L"I2+1", L"Формула: Вход I02 неактивен 11"}}) {
        d.calcs()[0].set_formula(calc_formula(text));
        std::vector<std::wstring> const r = records();
        // The first record alone is compared, after a check that there is one. On failure the
        // output gives lengths instead of the wide texts.
        EXPECT_TRUE(!r.empty() && r[0] == message) << std::wstring(text).size() << " " << (r.empty() ? 0 : r[0].size());
    }
    // Inputs 5-8 do not exist on the pneumatic board.
    d.calcs()[0].set_formula(calc_formula(L"I5+1"));
    std::vector<std::wstring> const r = records();
    EXPECT_TRUE(!r.empty() && r[0] == L"Формула: Вход I05 не существует 11");
    d.calcs()[0].set_formula(calc_formula(L"P4+B4+W1"));
    // Ф01 and I02 are still disabled, yet nothing is reported, because the formula no longer
    // refers to them.
    EXPECT_EQ(records(), std::vector<std::wstring>{});
}

} // namespace grammar_test
} // namespace kmtlt_test
