// The formula languages of the compact layout: the calculated-channel grammar with its word
// ranges, the functions each firmware takes, and the operands of the output algorithm and formula
// texts.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/calc_grammar.hpp"
#include "korda53_2tt/profile.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace languages_test {

// Checks the grammar alone, with no firmware version given, so a text taken here may still be
// refused for a particular controller. The firmware side is held by functions_by_firmware below.
TEST(korda53_2tt_languages, calculated_channel_words)
{
    struct row {
        const wchar_t* text;
        bool ok;
    };
    // Several limits are tested from both sides: i12.16 is the last input word, so module 13 and
    // channel 17 are refused, and numbering starts at 1. Likewise lim takes 31 but not 32, ovr
    // 6000 but not 6001, tim 3 but not 4. The kind of argument matters too: lim refuses b1 and ovr
    // refuses p1. A signed number after an operator needs a space before it, and a channel takes
    // no leading minus, while letter case and spaces inside a word are accepted.
    const row rows[] = {
        {L"i12.16", true},         {L"i13.1", false},          {L"i1.17", false},      {L"i0.1", false},
        {L"w4.10", true},          {L"w5.1", false},           {L"w1.11", false},      {L"b1", false},
        {L"lim(b1;3)", false},     {L"lim(p24;31)", true},     {L"lim(p1;32)", false}, {L"p25", false},
        {L"ovr(i1.1;6000)", true}, {L"ovr(i1.1;6001)", false}, {L"ovr(p1;5)", false},  {L"cyr(0)", true},
        {L"tim(3)", true},         {L"tim(4)", false},         {L"reg(0)", false},     {L"rpl(z2;1)", true},
        {L"rpl(b2;1)", false},     {L"1+-2", false},           {L"1+ -2", true},       {L"-i1.1", false},
        {L"MAX(i1.1; 2)", true},   {L"i 1 . 2+k8*z8", true},
    };
    for (const row& r : rows)
        EXPECT_EQ(calc_formula_grammar::parse(r.text), r.ok) << utf16_to_utf8(r.text);
}

TEST(korda53_2tt_languages, functions_by_firmware)
{
    struct row {
        const wchar_t* text;
        firmware_version ver;
        bool refused;
    };
    namespace fw = ::korda53_2tt::firmware;
    // Support does not simply grow with the version, so no single "from" version describes a
    // function. In these rows log is taken at 1.07 and refused at 1.08, ovr is taken at 1.02 and
    // 1.03 but refused at 1.01 and 1.04, and cos is taken at 1.01, refused at 1.02 and 1.03 and
    // taken again at 1.04.
    const row rows[] = {
        {L"if(1;2;3)", fw::v1_07, true},   {L"if(1;2;3)", fw::v1_08, false},   {L"log(2)", fw::v1_08, true},
        {L"log(2)", fw::v1_07, false},     {L"lt(1;2)", fw::v1_03, true},      {L"lt(1;2)", fw::v1_04, false},
        {L"z1", fw::v1_03, false},         {L"z1", fw::v1_02, true},           {L"ovr(i1.1;5)", fw::v2_08, true},
        {L"ovr(i1.1;5)", fw::v1_04, true}, {L"ovr(i1.1;5)", fw::v1_03, false}, {L"ovr(i1.1;5)", fw::v1_02, false},
        {L"ovr(i1.1;5)", fw::v1_01, true}, {L"cos(1)", fw::v1_02, true},       {L"cos(1)", fw::v1_03, true},
        {L"cos(1)", fw::v1_04, false},     {L"cos(1)", fw::v1_01, false},      {L"sin(1)", fw::v1_01, false},
    };
    for (const row& r : rows)
        EXPECT_EQ(unsupported_in_version(r.text, tt(r.ver)), r.refused)
            << utf16_to_utf8(r.text) << " " << utf16_to_utf8(r.ver.str());
}

TEST(korda53_2tt_languages, formulas_compare_packed_for_2_08)
{
    EXPECT_EQ(::korda53_2tt::profile.calc_compare, tt(::korda53_2tt::firmware::v2_08));
    // Equality ignores letter case and spaces, but a different operand still makes the formulas
    // differ.
    EXPECT_TRUE(calc_formula(L"p1+2") == calc_formula(L"P1 + 2"));
    EXPECT_FALSE(calc_formula(L"p1+2") == calc_formula(L"p2+2"));
}

TEST(korda53_2tt_languages, algorithm_operands_and_their_codes)
{
    struct row {
        const wchar_t* text;
        std::uint32_t value;
    };
    // The first module has four outputs and the others ten, so вы1.4 is 108, вы2.1 is 109 and
    // вы4.10 is 109 + 2 * 10 + 9 = 138. Calculated channels count from 81 (р3 is 83) and blocks
    // from 164 (а2 is 165). Output and calculated channel codes are one above the channel numbers
    // that formulas use.
    const row rows[] = {
        {L"Алг 1(вы1.1 или 0); ", 105},  {L"Алг 1(выход w1.4 или 0); ", 108}, {L"Алг 1(вы2.1 или 0); ", 109},
        {L"Алг 1(вы4.10 или 0); ", 138}, {L"Алг 1(р3 или 0); ", 83},          {L"Алг 1(а2 или 0); ", 165},
    };
    for (const row& r : rows) {
        out_algo a;
        a.resize(out_algo::blocks());
        a.set_str(r.text);
        EXPECT_EQ(a[0].args[0].value, r.value) << utf16_to_utf8(r.text);
    }
    // A fifth module, a fifth output of the first module and a 25th calculated channel are just
    // out of range; вн1 and т1 are operands this layout does not take.
    for (const wchar_t* bad : {L"Алг 1(вы5.1 или 0); ", L"Алг 1(вы1.5 или 0); ", L"Алг 1(вн1 или 0); ",
                               L"Алг 1(т1 или 0); ", L"Алг 1(р25 или 0); "}) {
        out_algo a;
        a.resize(out_algo::blocks());
        EXPECT_THROW(a.set_str(bad), out_algo::error) << utf16_to_utf8(bad);
    }
    // A block reference prints with the block's name and reads back.
    out_algo refs;
    refs.resize(out_algo::blocks());
    refs.set_str(L"Алг 1(Выход W1.01 и не Алг 2); Алг 2(Расчетный канал Р01 [LL] или 0)");
    EXPECT_NE(refs.str().find(L"не Алг 2)"), std::wstring::npos) << utf16_to_utf8(refs.str());
    out_algo again;
    // The second object gets the size of the first before reading, so that the comparison covers
    // equally many blocks.
    again.resize(refs.size());
    again.set_str(refs.str());
    EXPECT_TRUE(again == refs);

    out_algo a;
    a.resize(out_algo::blocks());
    try {
        // The failure below is reached only when set_str does not throw, which EXPECT_THROW could
        // not combine with a check of the message.
        a.set_str(L"Алг 1(а31 или 0); ");
        ADD_FAILURE() << "block 31 taken";
    } catch (const out_algo::error& e) {
        EXPECT_EQ(e.message(), L"Недопустимый номер алгоритма 31");
    }
}

TEST(korda53_2tt_languages, formula_operands_set_their_channel)
{
    struct row {
        const wchar_t* text;
        unsigned channel;
    };
    // Formula channels count from zero: W1.01 is 104, W4.10 is 108 + 2 * 10 + 9 = 137 and Р24 is
    // 80 + 23 = 103. Both extremes of the output range are covered.
    for (const row& r : {row{L"(Выход W1.01) и (Выход W1.02)", 104}, row{L"(Выход W4.10) и (Выход W1.02)", 137},
                         row{L"(Расчетный канал Р24LL) и (Выход W1.02)", 103}}) {
        out_formula f;
        f.set_str(r.text);
        // Just the presence of a mark at the channel's place is checked, not which mark it is.
        EXPECT_NE(f[0][r.channel], 0) << utf16_to_utf8(r.text);
    }
    out_formula f;
    EXPECT_THROW(f.set_str(L"(Внешний канал В1) и (Выход W1.02)"), out_formula::error);
    EXPECT_THROW(f.set_str(L"(Выход W5.01) и (Выход W1.02)"), out_formula::error);
}

} // namespace languages_test
} // namespace k53tt_test
