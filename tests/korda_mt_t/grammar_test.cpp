// The formula languages of korda_mt_t: the calculated-channel grammar with seven channel kinds
// and inputs from 2, the 67-token table, the channel checks of a formula, and the input
// operands of the output algorithms and on/off formulas.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace grammar_test {

namespace {

using strings = std::vector<std::wstring>;

struct judged {
    formula_status status;
    std::wstring message;
};

// Judges a formula by itself for version 1.03: the memory count starts at 0 on each call, so
// formulas judged earlier add nothing. The message is filled by the same status() call.
judged judge(std::wstring const& text)
{
    unsigned memory = 0;
    judged j;
    j.status = calc_formula(text).status(korda_mt_t_v1_3, memory, j.message);
    return j;
}

} // namespace

TEST(korda_mt_t_grammar, operands_valid_and_invalid)
{
    // The numbers sit at the upper ends of their ranges: W64, P16, B8, Ф2, Z2 and K1 pass here,
    // and the next number of each is refused below. Inputs run from I2 to I8, because I1 is the
    // analog output. Small letters are accepted too.
    for (wchar_t const* text :
         {L"I2", L"i8", L"W64-P16", L"B8/Ф2", L"Z2+K1", L"lim(B1;511)", L"lim(ф2;1)", L"ovr(I3;6000)", L"rpl(Z1;5)",
          L"rpl(P1;I2)", L"chs(Ф1;1)", L"reg(2)", L"cyr(12)", L"tbl(P2;I2)"})
        EXPECT_EQ(judge(text).status.value(), formula_status_definition::ok) << text << " " << judge(text).message;

    // The first argument of ovr may be an input or a button and nothing else, so the message lists
    // these two. It then quotes the text from the refused place to the end, as in "B1;5)".
    std::wstring const ovr_refs = L"<Вход><Кнопка>";
    struct {
        wchar_t const* text;
        std::wstring message;
    } const invalid[] = {
        {L"1+I1", L" : ожидается <Операнд> в позиции \"I1\""},
        {L"1+I9", L" : ожидается <Операнд> в позиции \"I9\""},
        {L"1+W65", L" : ожидается <Операнд> в позиции \"W65\""},
        {L"1+P17", L" : ожидается <Операнд> в позиции \"P17\""},
        {L"1+B9", L" : ожидается <Операнд> в позиции \"B9\""},
        {L"1+Ф3", L" : ожидается <Операнд> в позиции \"Ф3\""},
        {L"1+Z3", L" : ожидается <Операнд> в позиции \"Z3\""},
        {L"1+K2", L" : ожидается <Операнд> в позиции \"K2\""},
        {L"1+Д1", L" : ожидается <Операнд> в позиции \"Д1\""},
        {L"1+ш1", L" : ожидается <Операнд> в позиции \"ш1\""},
        {L"ovr(B1;5)", L" : ожидается  альтернатива " + ovr_refs + L" в позиции \"B1;5)\""},
        {L"ovr(P1;5)", L" : ожидается  альтернатива " + ovr_refs + L" в позиции \"P1;5)\""},
        {L"ovr(д1;5)", L" : ожидается  альтернатива " + ovr_refs + L" в позиции \"д1;5)\""},
    };
    for (auto const& c : invalid) {
        judged const j = judge(c.text);
        EXPECT_EQ(j.status.value(), formula_status_definition::invalid) << c.text;
        EXPECT_EQ(j.message, c.message) << c.text;
    }
    // The messages must not offer the reader kinds of input that this module lacks.
    for (wchar_t const* text : {L"lim(Д1;5)", L"rpl(Ш1;2)", L"chs(д2;1)", L"lim(I1;5)"}) {
        judged const j = judge(text);
        EXPECT_EQ(j.status.value(), formula_status_definition::invalid) << text;
        EXPECT_EQ(j.message.find(L"Дискретный"), std::wstring::npos) << text;
        EXPECT_EQ(j.message.find(L"шины"), std::wstring::npos) << text;
    }
}

TEST(korda_mt_t_grammar, sixty_seven_tokens_beside_korda46t_s)
{
    calc_language const& mt = ::korda_mt_t::pneumatic_calc_language();
    ASSERT_EQ(mt.tokens.size(), 67u);
    ASSERT_EQ(full_calc_language().tokens.size(), 69u);
    // A token's code is its place in the table, and -1 means it is absent. Up to Ф (60) both
    // tables agree; without Д and Ш each token after them moves down by two, so P is 61 here and
    // 63 in the full table.
    struct {
        wchar_t const* token;
        int mt, k46;
    } const codes[] = {{L"OVR", 0, 0}, {L"PSL", 41, 41}, {L"9", 58, 58}, {L"I", 59, 59}, {L"Ф", 60, 60},
                       {L"Д", -1, 61}, {L"Ш", -1, 62},   {L"P", 61, 63}, {L"B", 62, 64}, {L"W", 63, 65},
                       {L"K", 64, 66}, {L"Z", 65, 67},   {L".", 66, 68}};
    for (auto const& c : codes) {
        EXPECT_EQ(formula_token_index(c.token, mt), c.mt) << c.token;
        EXPECT_EQ(formula_token_index(c.token, full_calc_language()), c.k46) << c.token;
    }
    // Small letters pack as capitals, and a digit n has code 49 + n. So "p1+w2" becomes P 61, 1 as
    // 50, + as 44, W 63 and 2 as 51. Only the letters differ between the two tables.
    EXPECT_EQ(pack_formula(L"p1+w2", mt), (std::vector<std::uint8_t>{61, 50, 44, 63, 51}));
    EXPECT_EQ(pack_formula(L"p1+w2", full_calc_language()), (std::vector<std::uint8_t>{63, 50, 44, 65, 51}));
    EXPECT_EQ(pack_formula(L"I2*Ф1", mt), (std::vector<std::uint8_t>{59, 51, 46, 60, 50}));
    // Code 66 is the decimal point, which unpacks as a comma. Code 67 is one past the last token
    // and adds nothing to the text.
    std::uint8_t const packed[] = {61, 66, 67};
    EXPECT_EQ(unpack_formula(packed, 3, mt), L"P,");
}

TEST(korda_mt_t_grammar, formula_references_name_the_module_s_channels)
{
    korda_mt_t d = rich_config();
    // Takes d by reference, so each call validates the channel as the edits below have left it.
    auto records = [&] {
        unit::validator v(d);
        d.calcs()[0].validate(v);
        std::vector<std::wstring> texts;
        for (auto const& r : v)
            texts.push_back(r.descr());
        return texts;
    };
    EXPECT_EQ(records(), std::vector<std::wstring>{});
    // Only the regulator and the two inputs are switched off here; calculated channel 3 is already
    // inactive in the rich configuration.
    d.regs()[0].set_enabled(false);
    d.inps()[0][2]->set_enabled(false);
    d.inps()[1][0]->set_enabled(false);
    for (auto const& [text, message] : {std::pair{L"P3+1", L"Формула: Расчетный канал Р3 неактивен"},
                                        {L"K1+1", L"Формула: Регулятор 1 неактивен"},
                                        {L"Ф1+1", L"Формула: Вход Ф01 неактивен"},
                                        {L"I3+1", L"Формула: Вход I03 неактивен"}}) {
        d.calcs()[0].set_formula(calc_formula(text));
        strings const r = records();
        // Only the first record is compared, so further ones may follow it.
        EXPECT_TRUE(!r.empty() && r[0] == message) << text;
    }
    // The number of an output reference is no constant.
    d.calcs()[0].set_formula(calc_formula(L"W12+3.5"));
    // W12 is outs()[11]. It is enabled so that the reference itself gives no record; the items
    // switched off above no longer matter, as the new formula does not name them.
    d.outs()[11].set_enabled(true);
    EXPECT_EQ(records(), std::vector<std::wstring>{});
}

TEST(korda_mt_t_grammar, output_languages_know_two_kinds_of_input)
{
    EXPECT_NO_THROW(parse_out_algo(L"Алг 1(вI2 или вФ2)", 1));
    for (wchar_t const* text : {L"Алг 1(вД1 или вI2)", L"Алг 1(вш1 или вI2)"})
        EXPECT_THROW(parse_out_algo(text, 1), out_algo::error) << text;
    out_algo const a = parse_out_algo(L"Алг 1(вI2 или вФ2)", 1);
    // Algorithm arguments count channels from 1: I2 is 2, and Ф2, channel 9 from 0, is 10. The
    // formula below counts from 0, so the same inputs are 1 and 9 there.
    EXPECT_EQ(a[0].args[0].channel, 2u);
    EXPECT_EQ(a[0].args[1].channel, 10u);

    out_formula const f = parse_out_formula(L"(Вход I02H или Вход Ф02)", 1);
    // An input with a limit letter sets that limit's bit, while a button named without one sets
    // the state bit.
    EXPECT_EQ(f.get_chan(0, 1).first, 1u << limit_definition::H);
    EXPECT_EQ(f.get_chan(0, 9).first, out_formula::STATE_BIT);
    // The last text also names a valid input, and the unknown one still has to fail the whole
    // formula.
    for (wchar_t const* text : {L"(Вход Д01)", L"(Вход Ш01)", L"(Вход д01 или Вход I02)"})
        EXPECT_THROW(parse_out_formula(text, 1), out_formula::error) << text << " is not input 0";
}

} // namespace grammar_test
} // namespace kmtt_test
