// The formula languages of korda46lt: the calculated-channel grammar over 4 calculated and
// external channels and 8 outputs without expansion bus or regulators, the 66-token table and
// 39 functions, the channel checks of a formula, and the output algorithm and formula languages
// in the controller's numbering.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {
namespace grammar_test {

namespace {

using strings = std::vector<std::wstring>;

// The verdict and its text travel together, so a failed check can print the reason given by the
// parser.
struct judged {
    formula_status status;
    std::wstring message;
};

judged judge(std::wstring const& text)
{
    // The status call asks for this variable too, but its value is not looked at here. The version
    // is fixed at 1.02, so the limits below are those of that firmware.
    unsigned memory = 0;
    judged j;
    j.status = calc_formula(text).status(korda46lt_v1_2, memory, j.message);
    return j;
}

} // namespace

TEST(korda46lt_grammar, calculated_channel_texts_valid_and_invalid)
{
    // Many of these sit on a limit whose next value is refused below: p4 and p5, w8 and w9, b4 and
    // b5, 12 and 13 in cyr, 511 and 512 in lim. Letter case does not matter.
    for (wchar_t const* text :
         {L"p4", L"w8", L"b4", L"ф2", L"д8", L"I3+Д1", L"tbl(P2;i1*2)", L"ovr(i1;6000)", L"cyr(0)", L"cyr(12)",
          L"i1*2,5", L"min(i1;2,5)", L"0-i1", L"lim(B4;511)", L"rpl(д1;I2)", L"chs(W8;1)", L"psl(1;2;3)"})
        EXPECT_EQ(judge(text).status.value(), formula_status_definition::ok) << text << " " << judge(text).message;

    // The message lists the permitted kinds one after another. The double space in the last name
    // belongs to the expected text.
    std::wstring const ovr_refs = L"<Вход><Кнопка><Дискретный  вход>";
    struct {
        wchar_t const* text;
        std::wstring message;
    } const invalid[] = {
        {L"1+p5", L" : ожидается <Операнд> в позиции \"p5\""},
        {L"1+w9", L" : ожидается <Операнд> в позиции \"w9\""},
        {L"1+b5", L" : ожидается <Операнд> в позиции \"b5\""},
        {L"1+i9", L" : ожидается <Операнд> в позиции \"i9\""},
        {L"1+ш1", L" : ожидается <Операнд> в позиции \"ш1\""},
        {L"1+z1", L" : ожидается <Операнд> в позиции \"z1\""},
        {L"1+k1", L" : ожидается <Операнд> в позиции \"k1\""},
        {L"reg(1)", L" : неизвестный параметр \"reg(1)\""},
        {L"tbl(i1;2)", L" : ожидается <Расчетный канал> в позиции \"i1;2)\""},
        {L"lim(i1;512)", L" : ожидается целочисленное значение в позиции \"512)\""},
        {L"ovr(p1;5)", L" : ожидается  альтернатива " + ovr_refs + L" в позиции \"p1;5)\""},
        {L"cyr(13)", L" : ожидается целочисленное значение в позиции \"13)\""},
        {L"i1 +", L" : ожидается <Операнд> в окончании"},
        {L"(i1", L" : ожидается символ \")\" в окончании"},
    };
    for (auto const& c : invalid) {
        judged const j = judge(c.text);
        EXPECT_EQ(j.status.value(), formula_status_definition::invalid) << c.text;
        EXPECT_EQ(j.message, c.message) << c.text;
    }
    // The same subtraction written as 0-i1 is accepted above.
    EXPECT_NE(judge(L"-i1").status.value(), formula_status_definition::ok) << "a sign belongs to numbers only";
}

TEST(korda46lt_grammar, sixty_six_tokens_and_thirty_nine_functions)
{
    calc_language const& lt = small_calc_language();
    ASSERT_EQ(lt.tokens.size(), 66u);
    // The codes are places in the token table: function names up to 41, then signs, then digits
    // from 49, so digit d has code 49 + d, then channel letters. A letter for something this
    // controller lacks gives -1.
    struct {
        wchar_t const* token;
        int code;
    } const codes[] = {{L"OVR", 0}, {L"SW1", 15}, {L"EXP", 16}, {L"CYR", 20}, {L"REG", 30}, {L"DIF", 31}, {L"PSL", 41},
                       {L"(", 42},  {L",", 48},   {L"0", 49},   {L"9", 58},   {L"I", 59},   {L"Ф", 60},   {L"Д", 61},
                       {L"P", 62},  {L"B", 63},   {L"W", 64},   {L".", 65},   {L"Ш", -1},   {L"K", -1},   {L"Z", -1}};
    for (auto const& c : codes)
        EXPECT_EQ(formula_token_index(c.token, lt), c.code) << c.token;
    // P is 62, 1 is 49 + 1 = 50, plus is 44, W is 64 and 2 is 51. Small letters are packed with
    // the codes of the capitals.
    EXPECT_EQ(pack_formula(L"p1+w2", lt), (std::vector<std::uint8_t>{62, 50, 44, 64, 51}));
    EXPECT_EQ(pack_formula(L"b4*д8", lt), (std::vector<std::uint8_t>{63, 53, 46, 61, 57}));
    // Codes 65 and 48 are the point and the comma in the table, but come out as a comma and a
    // semicolon: formula texts use the comma for decimals and the semicolon between arguments.
    std::uint8_t const packed[] = {62, 65, 48};
    EXPECT_EQ(unpack_formula(packed, 3, lt), L"P,;");

    ASSERT_EQ(lt.functions.size(), 39u);
    // The function list is not the token table: CYR and REG have the codes 20 and 30 there, yet
    // neither is offered as a function. The grammar still accepts cyr and refuses reg.
    EXPECT_FALSE(lt.has_function(L"cyr"));
    EXPECT_FALSE(lt.has_function(L"reg"));
    for (wchar_t const* f : {L"frn", L"lim", L"tbl", L"rpl", L"tim", L"chs", L"psl", L"ser"})
        EXPECT_TRUE(lt.has_function(f)) << f;
}

TEST(korda46lt_grammar, formula_references_name_the_module_s_channels)
{
    korda46lt d = rich_config();
    // A new validator is made on each call and the device is captured by reference, so each result
    // shows the present state and holds no records from an earlier formula.
    auto records = [&] {
        unit::validator v(d);
        d.calcs()[0].validate(v);
        std::vector<std::wstring> texts;
        for (auto const& r : v)
            texts.push_back(r.descr());
        return texts;
    };
    EXPECT_EQ(records(), std::vector<std::wstring>{});
    // Ф01 and Д01 are active in the rich configuration and must be switched off for their
    // messages. Р3, W02 and В01 are already inactive in it.
    d.inps()[1][0]->set_enabled(false);
    d.inps()[2][0]->set_enabled(false);
    for (auto const& [text, message] : {std::pair{L"P3+1", L"Формула: Расчетный канал Р3 неактивен"},
                                        {L"W2+1", L"Формула: Выход W02 неактивен"},
                                        {L"B1+1", L"Формула: Внешний канал В01 неактивен"},
                                        {L"Ф1+1", L"Формула: Вход Ф01 неактивен"},
                                        {L"Д1+1", L"Формула: Вход Д01 неактивен"}}) {
        d.calcs()[0].set_formula(calc_formula(text));
        strings const r = records();
        // Only the first record is compared, as a formula may give more than one. The emptiness
        // test comes first so that the list is not indexed when nothing was reported.
        EXPECT_TRUE(!r.empty() && r[0] == message) << text << " " << (r.empty() ? L"" : r[0]);
    }
    d.calcs()[0].set_formula(calc_formula(L"P4+B4+W1"));
    d.outs()[0].set_enabled(true);
    EXPECT_EQ(records(), std::vector<std::wstring>{});
    // Р2 is a table channel: the grammar takes it as an operand, and only this check against the
    // device's settings refuses it.
    d.calcs()[0].set_formula(calc_formula(L"P2+1"));
    strings const table = records();
    EXPECT_TRUE(!table.empty() && table[0].find(L"должен быть не табличным") != std::wstring::npos);
}

TEST(korda46lt_grammar, output_algorithms_in_the_controller_s_numbering)
{
    out_algo const a = parse_out_algo(
        L"Алг 1(Вход i1 или вход д3); Алг 2(ВФ2 и Расчетный канал Р2); Алг 3(Внешний канал В03 или Выход w5); "
        L"Алг 4(Сетевой 12 или Алг 7); Алг 5(Сетевой 128 и Алг РЕЗ)",
        40);
    // A stored number is the channel number plus one: input i1 is channel 0 and stored as 1,
    // output w5 is channel 42 and stored as 43, and the last algorithm is channel 213 and stored
    // as 214.
    std::uint32_t const stored[][2] = {{1, 13}, {10, 32}, {37, 43}, {58, 181}, {174, 214}};
    for (unsigned k = 0; k < 5; ++k)
        for (unsigned i = 0; i < 2; ++i)
            EXPECT_EQ(a[k].args[i].channel, stored[k][i]) << k << " " << i;
    out_algo back;
    // The number of algorithms is set before the text is read, to match the 40 given to the parser
    // above.
    back.resize(40);
    back.set_str(a.str());
    EXPECT_EQ(back, a) << "the text reads back: " << std::string(a.str().begin(), a.str().end()).size();

    // A number out of range for an algorithm or a network parameter has its own message that
    // repeats the number. A channel this controller does not have, such as ш1, Р5 or w9, is a
    // plain syntax error.
    struct {
        wchar_t const* text;
        wchar_t const* message;
    } const invalid[] = {
        {L"Алг 41(Вход i1 или Выход w1)", L"Недопустимый номер алгоритма 41"},
        {L"Алг 1(Сетевой 0 и Вход i1)", L"Недопустимый сетевой параметр 0"},
        {L"Алг 1(Сетевой 129 и Вход i1)", L"Недопустимый сетевой параметр 129"},
        {L"Алг 1(Вход ш1 или Выход w1)", L"Синтаксическая ошибка в алгоритме"},
        {L"Алг 1(Расчетный канал Р5 или Выход w1)", L"Синтаксическая ошибка в алгоритме"},
        {L"Алг 1(Выход w9 или Выход w1)", L"Синтаксическая ошибка в алгоритме"},
    };
    for (auto const& c : invalid) {
        try {
            parse_out_algo(c.text, 40);
            ADD_FAILURE() << "accepted";
        } catch (out_algo::error const& e) {
            EXPECT_NE(e.message().find(c.message), std::wstring::npos) << std::string(e.what());
        }
    }
}

TEST(korda46lt_grammar, output_formulas_fill_174_entries)
{
    // Entries are found by the channel number itself, without the plus one of the algorithms: i1
    // is entry 0 and w2 is 38 + 1 = 39. In a formula of type 1 a channel named without a limit is
    // kept as its state bit.
    out_formula const f = parse_out_formula(L"(Вход i1 или Выход w2)", 1);
    EXPECT_EQ(f.get_chan(0, 0).first, out_formula::STATE_BIT);
    EXPECT_EQ(f.get_chan(0, 39).first, out_formula::STATE_BIT);

    // In type 0 the first value holds the named limits, bit 5 for hh and bit 0 for ll. The second
    // marks the negated ones: "не" before д1 sets bit 5 there as well, while Р4 without it leaves
    // 0.
    out_formula const g = parse_out_formula(L"(не вход д1 hh и Расчет Р4 ll)", 0);
    EXPECT_EQ(g.get_chan(0, 10).first, 1u << 5);
    EXPECT_EQ(g.get_chan(0, 10).second, 1u << 5);
    EXPECT_EQ(g.get_chan(0, 33).first, 1u << 0);
    EXPECT_EQ(g.get_chan(0, 33).second, 0u);

    // Network parameter 128 is channel 173, the last of the 174 entries.
    out_formula const net = parse_out_formula(L"(Сеть 128 или Внешний канал В04)", 1);
    EXPECT_EQ(net.get_chan(0, 173).first, out_formula::STATE_BIT);
    EXPECT_EQ(net.get_chan(0, 37).first, out_formula::STATE_BIT);
    out_formula back;
    // The type is set before the text, because the same words can be valid in one type and refused
    // in the other.
    back.set_type(net.type());
    back.set_str(net.str());
    EXPECT_EQ(back, net);

    // Two of these fail by type and not by channel: type 1 refuses Р1 without a limit, and type 0
    // refuses inputs without one, though type 1 takes a bare input above. The others name channels
    // beyond the range of this controller.
    for (auto const& [text, type] : {std::pair{L"(Расчет Р1)", 1u},
                                     {L"(Сеть 129)", 1u},
                                     {L"(Вход i1 или Вход i2)", 0u},
                                     {L"(Вход ш1)", 1u},
                                     {L"(Выход w9)", 1u},
                                     {L"(Внешний канал В05)", 1u}})
        EXPECT_THROW(parse_out_formula(text, type), out_formula::error) << std::wstring(text).size();
}

} // namespace grammar_test
} // namespace k46lt_test
