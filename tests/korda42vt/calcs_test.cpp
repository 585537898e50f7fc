// The six calculated channels of both types: the language over inputs I1-I36, calculated channels
// P1-P6 and outputs W1-W18 and its codes, the 81-byte records at each type's address, the
// document and the validation of a formula's channels in these controllers' numbering.
#include "helpers.hpp"

#include "family42/calc_input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42vt_test {
namespace calcs_test {

namespace {

// Compares whole records, unlike a search for a part: the type, the field number and the text must
// all match.
bool has(std::vector<std::string> const& v, std::string const& s)
{
    return std::ranges::find(v, s) != v.end();
}

// Keeps the records where " 7 " comes right after a single leading character, as in "1 7 Ошибка в
// формуле". A record whose first " 7 " stands further on is left out.
std::vector<std::string> formula_records(device const& d)
{
    std::vector<std::string> out;
    for (auto const& r : records(d))
        if (r.find(" 7 ") == 1)
            out.push_back(r);
    return out;
}

// The tokens are set before anything is packed or checked, so the names and their limits are those
// of these controllers.
calc_formula own(std::wstring const& text)
{
    calc_formula f(text);
    f.set_tokens(vt_calc_tokens);
    return f;
}

} // namespace

TEST(korda42vt_calcs, language_texts_and_codes)
{
    // Codes stand in postfix order. For "i1+2,5" they are 1 for the input, 100 followed by the
    // four bytes of the float 2.5, low byte first, and then 150 for the plus. Inputs, calculated
    // channels and outputs are numbered in one row: i36 is 36, p1 is 37, p6 is 42, w1 is 43 and
    // w18 is 60.
    struct row {
        wchar_t const* text;
        bytes codes; // empty: refused
    };
    row const rows[] = {
        {L"i1+2,5", {1, 100, 0x00, 0x00, 0x20, 0x40, 150}},
        {L"I 36 * p 1", {36, 37, 152}},
        {L"p6-w1", {42, 43, 151}},
        {L"w18/i05", {60, 5, 153}},
        {L"i1+ -2", {1, 100, 0x00, 0x00, 0x00, 0xC0, 150}},
        {L"0-i1", {100, 0, 0, 0, 0, 1, 151}},
        {L"lim(i1;31)", {1, 100, 0x00, 0x00, 0xF8, 0x41, 166}},
        {L"sin(i30+2,5)*lim(p2;10)",
         {30, 100, 0x00, 0x00, 0x20, 0x40, 150, 160, 38, 100, 0x00, 0x00, 0x20, 0x41, 166, 152}},
        {L"min(i25;max(w9;p3))", {25, 51, 39, 170, 171}},
        {L"i37", {}},
        {L"i0", {}},
        {L"w19", {}},
        {L"p7", {}},
        {L"k1", {}},
        {L"z1", {}},
        {L"i1+-2", {}},
        {L"-i1", {}},
        {L"lim(w1;5)", {}},
        {L"lim(i1;0)", {}},
        {L"lim(i1;32)", {}},
        {L"max(i1)", {}},
        {L"sin(i1;i2)", {}},
        {L"2.5", {}},
        {L"i1)", {}},
    };
    // A refused text must both pack to nothing and have a status other than ok, so an empty list
    // of codes stands for both expectations.
    for (row const& r : rows) {
        calc_formula const f = own(r.text);
        EXPECT_EQ(f.pack(first_tokens), r.codes) << platform::sys::wide_to_utf8(r.text);
        EXPECT_EQ(f.status(first_tokens) == ::kit::formula_status_definition::ok, !r.codes.empty())
            << platform::sys::wide_to_utf8(r.text);
    }
    EXPECT_EQ(own(L"").status(second_tokens).title(), L"Нет формулы");
    EXPECT_EQ(own(L"   ").status(second_tokens).title(), L"Нет формулы");
    EXPECT_EQ(own(L"1+2+3+4+5+6").status(second_tokens).title(), L"Длина формулы превышена");
    // Six constants of 5 bytes and five operators make 6 * 5 + 5 = 35 bytes. The packed codes are
    // returned in full, not cut, and it is the status that tells of the excess.
    EXPECT_EQ(own(L"1+2+3+4+5+6").pack(second_tokens).size(), 35u);
}

TEST(korda42vt_calcs, codes_read_back_as_texts)
{
    // Brackets come back only where the order needs them: the sum in (i1+i2)*i3 keeps them, the
    // product in i36+p6*w18 has none, and a negative constant is bracketed.
    struct row {
        bytes codes;
        wchar_t const* text;
        bool again = true; // the text packs to the same codes
    };
    row const rows[] = {
        {{30, 100, 0x00, 0x00, 0x64, 0x42, 150}, L"i30+57"},
        {{30, 100, 0x00, 0x00, 0x20, 0x40, 150, 160, 38, 100, 0x00, 0x00, 0x20, 0x41, 166, 152},
         L"(SIN(i30+2,5))*lim(p2;10)"},
        {{36, 42, 60, 152, 150}, L"i36+p6*w18"},
        {{1, 2, 150, 3, 152}, L"(i1+i2)*i3"},
        {{1, 100, 0x00, 0x00, 0xA0, 0xC0, 152}, L"i1*(-5)"},
        {{61, 1, 150}, L"+i1", false},        // 61 is no code and is dropped
        {{1, 100, 0x00, 0x00}, L"i1", false}, // a constant cut short
    };
    for (row const& r : rows) {
        // Starts from some other text, so that anything unpack failed to replace would show in the
        // comparison.
        calc_formula f = own(L"x");
        f.unpack(r.codes.data(), r.codes.size(), first_tokens);
        EXPECT_EQ(f.text(), r.text);
        // Rows whose codes were dropped in reading cannot give them back, so they are not packed
        // again.
        if (r.again) {
            EXPECT_EQ(f.pack(first_tokens), r.codes) << platform::sys::wide_to_utf8(r.text);
        }
    }
}

namespace {

// Writes a device of the type, checks the bytes at addr, then alters them in memory and reads them
// into another device.
template <class Device>
void records_at(unsigned addr)
{
    Device d;
    ASSERT_EQ(d.calcs().size(), 6u);
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.write(c);
    // The six records go out in one write: 6 * 81 = 486 bytes. The last 45 bytes of each, from
    // offset 36, hold the length, the initial value and the formula.
    EXPECT_EQ(std::ranges::count(c.log, "write " + std::to_string(addr) + " 486"), 1);
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(test_doubles::mem(c, addr + 81 * i + 36, 45), bytes(45, 0)) << "default record " << i;

    calc_input& p2 = d.calcs()[1];
    p2.set_enabled(true);
    p2.set_init_value(1.5f);
    p2.set_formula(L"i1+2,5");
    d.write(c);
    // The first 7 is the number of formula bytes: one for i1, five for the constant and one for
    // the plus. The next four are 1.5 as a float, low byte first, then come the codes, with zeros
    // up to 45.
    bytes expected{7, 0x00, 0x00, 0xC0, 0x3F, 1, 100, 0x00, 0x00, 0x20, 0x40, 150};
    expected.resize(45, 0);
    EXPECT_EQ(test_doubles::mem(c, addr + 81 + 36, 45), expected) << addr;

    // Bit 7 names no other type here; length bits of 31 and more read 30 bytes.
    c.mem[addr + 81 + 36] = 0x80 | 0x3F;
    // The seven codes already written are followed by 11 pairs of "i2" and "+", at bytes 7 to 28
    // of the formula. Byte 29 is zero and adds nothing to the text.
    for (unsigned k = 7; k < 29; k += 2) {
        c.mem[addr + 81 + 41 + k] = 2;
        c.mem[addr + 81 + 41 + k + 1] = 150;
    }
    c.mem[addr + 81 + 41 + 29] = 0;
    // Had this byte been read, the text would differ from the one expected below, which ends with
    // the eleventh "+i2".
    c.mem[addr + 81 + 41 + 30] = 3; // beyond the formula
    Device back;
    back.read(c);
    EXPECT_EQ(back.calcs()[1].type().value(), calc_type_definition::fml);
    EXPECT_EQ(back.calcs()[1].formula().text(), L"i1+2,5+i2+i2+i2+i2+i2+i2+i2+i2+i2+i2+i2");
    EXPECT_EQ(float(back.calcs()[1].init_value()), 1.5f);
}

} // namespace

TEST(korda42vt_calcs, records_at_each_types_address)
{
    records_at<korda42vtm>(3277);
    records_at<korda42vt>(3275);
}

TEST(korda42vt_calcs, too_long_a_formula_is_refused)
{
    korda42vt d;
    d.calcs()[0].set_formula(L"1+2+3+4+5+6");
    sim::memory_controller c(d.raw_mod(), 0x1000);
    // Writing packs the formula even of a channel that is not enabled, so it fails here, while the
    // validation has no record of the length until the channel is enabled.
    EXPECT_EQ(error_of([&] { d.write(c); }),
              "Расчетные каналы: ошибка загрузки конфигурации. Расчетный канал Р1: длина формулы превышена");
    EXPECT_TRUE(formula_records(d).empty()) << "not enabled, not checked";
    d.calcs()[0].set_enabled(true);
    EXPECT_EQ(formula_records(d), std::vector<std::string>{"1 7 Длина формулы превышена"});
}

TEST(korda42vt_calcs, document_keeps_formulas_only)
{
    korda42vtm d;
    std::string const text = sim::document(d);
    std::size_t count = 0;
    for (std::size_t at = text.find("<calc_input "); at != std::string::npos; at = text.find("<calc_input ", at + 1)) {
        ++count;
        EXPECT_NE(text.find(R"(type="fml" init="0" formula="">)", at), std::string::npos);
    }
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(text.find("<task"), std::string::npos) << "no functions of time";

    d.calcs()[4].set_enabled(true);
    d.calcs()[4].set_formula(L"lim(i33;4)*w12");
    korda42vtm back;
    sim::load_document(back, sim::document(d));
    // Comparing the whole list also shows that the channels left at their defaults load back
    // unchanged.
    EXPECT_EQ(back.calcs(), d.calcs());
    EXPECT_EQ(back.calcs()[4].formula().text(), L"lim(i33;4)*w12");

    // A function of time, which neither the record nor the document holds here, is refused.
    d.calcs()[3].set_type(calc_type(calc_type_definition::task));
    EXPECT_TRUE(has(formula_records(d), "1 7 Функции времени не поддерживаются: расчетный канал задается формулой"))
        << ::testing::PrintToString(formula_records(d));
}

// A channel out of use writes its formula all the same: a constant it cuts is told as in use.
TEST(korda42vt_calcs, a_long_constant_of_a_channel_out_of_use_is_told)
{
    korda42vtm d;
    calc_input& p = d.calcs()[1];
    p.set_enabled(false);
    p.set_formula(L"12345678901");
    EXPECT_TRUE(has(formula_records(d), "0 7 Значение константы число 12345678901 не должно превышать 5 цифр"))
        << ::testing::PrintToString(formula_records(d));
    // Five digits are the limit itself and pass.
    p.set_formula(L"12345");
    EXPECT_TRUE(formula_records(d).empty()) << ::testing::PrintToString(formula_records(d));
}

TEST(korda42vt_calcs, formula_channels_in_the_validation)
{
    korda42vtm d;
    calc_input& p = d.calcs()[1];
    p.set_enabled(true);
    p.set_formula(L"p1*w18");
    auto got = formula_records(d);
    ASSERT_EQ(got.size(), 2u);
    // Records follow the order of channel numbers, not of the text: W18 comes before P1 although
    // the formula names p1 first. Only the start of this record is compared.
    EXPECT_EQ(got[0].find("7 Формула: Лампа 07 "), 2u) << "W18 is channel 59, before P: " << got[0];
    EXPECT_EQ(got[1], "0 7 Формула: Расчетный канал Р1 отключен") << got[1];

    // Inputs from 25 on the second external module.
    modif m = d.mod();
    // Each board takes 12 numbers, so input 30 is 2 * 12 + 6, index 5 of the third board, which
    // must have more than five inputs.
    m.set_ext_inps(1, 9);
    d.set_mod(m);
    ASSERT_GT(d.inps()[2].size(), 5u);
    // One constant has six digits and the other five, so exactly the first must be told.
    p.set_formula(L"i30*123456+99999");
    got = formula_records(d);
    EXPECT_TRUE(has(got, "0 7 Формула: Вход 30 отключен")) << ::testing::PrintToString(got);
    EXPECT_TRUE(has(got, "0 7 Значение константы число 123456 не должно превышать 5 цифр"));
    EXPECT_EQ(std::ranges::count_if(got, [](auto const& r) { return r.find("99999") != std::string::npos; }), 0);

    d.inps()[2][5].set_enabled(true); // Вход 30 on board 3
    p.set_formula(L"i30");
    EXPECT_TRUE(formula_records(d).empty());

    // A number past I36 is an error of the language itself, so the record speaks of the formula
    // and not of a missing input.
    p.set_formula(L"i37");
    EXPECT_EQ(formula_records(d), std::vector<std::string>{"1 7 Ошибка в формуле"});
}

} // namespace calcs_test
} // namespace k42vt_test
