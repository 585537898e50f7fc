// КОРДА-42 calculated formulas: code tables by firmware, packing, unpacking and judgement.
#include "helpers.hpp"

#include "family42/calc_formula.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace calc_formula_test {

using codes = std::vector<std::uint8_t>;

// Lookups run in both directions, name to code and code to name, because the same number can name
// a different operand on another firmware and a table mix-up would go unseen from one side only.
TEST(calc_formula42, code_tables_by_firmware)
{
    // The two pointers or iterators form a half-open range, so their difference is the number of
    // entries. The growth from 72 to 76 matches the four names Z1 to Z4.
    auto size = [](version const& v) {
        auto const [first, last] = formula_tokens(v);
        return last - first;
    };
    EXPECT_EQ(size(::korda42ntm::v1_0), 72);
    EXPECT_EQ(size(::korda42ntm::v1_1), 76);
    EXPECT_EQ(size(::korda42ntm::v1_2), 76);

    // Z1 to Z4 take codes 35 to 38 on the newer firmware and push the W names up by four, so W1
    // goes from 35 to 39 and W18 from 52 to 56, while brackets and functions keep their codes. An
    // unknown name gives -1, the empty name gives 0, and lookup is case-sensitive: "sin" is not
    // found.
    struct {
        wchar_t const* name;
        int old_code, new_code;
    } const cases[] = {
        {L"I1", 1, 1},      {L"I24", 24, 24},   {L"P1", 25, 25},  {L"K4", 34, 34},  {L"Z1", -1, 35},
        {L"Z4", -1, 38},    {L"W1", 35, 39},    {L"W18", 52, 56}, {L"(", 140, 140}, {L",", 154, 154},
        {L"MIN", 171, 171}, {L"LIM", 166, 166}, {L"", 0, 0},      {L"sin", -1, -1}, {L"I25", -1, -1},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(token_code(c.name, ::korda42ntm::v1_0), c.old_code) << c.name;
        EXPECT_EQ(token_code(c.name, ::korda42ntm::v1_2), c.new_code) << c.name;
    }
    EXPECT_EQ(token_name(35, ::korda42ntm::v1_0), L"W1");
    EXPECT_EQ(token_name(35, ::korda42ntm::v1_1), L"Z1");
    EXPECT_EQ(token_name(0, ::korda42ntm::v1_1), L"");
    // An unassigned code gives the same empty name as code 0, so an empty result alone cannot tell
    // the two apart.
    EXPECT_EQ(token_name(99, ::korda42ntm::v1_1), L"");
}

TEST(calc_formula42, packs_and_judges)
{
    struct {
        wchar_t const* text;
        version const& ver;
        // Codes are in postfix order, operands before their operator. A constant is the marker 100
        // followed by a four-byte little-endian float, so the 2 in "i1+2" becomes 100, 00 00 00 40
        // and the plus, 150, comes last.
        codes packed;
        // 0 is accepted, 1 means nothing in the text could be packed, 2 an incomplete expression
        // and 3 too many bytes. On v1_0 "z1" alone gives 1, but "z1*2" gives 0 because its
        // constant and operator remain.
        unsigned status;
    } const cases[] = {
        {L"i1+2", ::korda42ntm::v1_0, {1, 100, 0x00, 0x00, 0x00, 0x40, 150}, 0},
        {L"i1+2", ::korda42ntm::v1_2, {1, 100, 0x00, 0x00, 0x00, 0x40, 150}, 0},
        {L"z1*2", ::korda42ntm::v1_0, {100, 0x00, 0x00, 0x00, 0x40, 152}, 0},
        {L"z1*2", ::korda42ntm::v1_1, {35, 100, 0x00, 0x00, 0x00, 0x40, 152}, 0},
        {L"z1", ::korda42ntm::v1_0, {}, 1},
        {L"", ::korda42ntm::v1_2, {}, 1},
        // Blanks do not survive the controller's character set: no formula.
        {L"   ", ::korda42ntm::v1_2, {}, 1},
        {L"i1+", ::korda42ntm::v1_2, {}, 2},
        {L"w1-k2", ::korda42ntm::v1_0, {35, 32, 151}, 0},
        {L"w1-k2", ::korda42ntm::v1_1, {39, 32, 151}, 0},
        {L"lim(p2;10)", ::korda42ntm::v1_2, {26, 100, 0x00, 0x00, 0x20, 0x41, 166}, 0},
        {L"max(sin(i1);-1)", ::korda42ntm::v1_2, {1, 160, 100, 0x00, 0x00, 0x80, 0xBF, 170}, 0},
        {L"i1+i2+i3", ::korda42ntm::v1_2, {1, 2, 150, 3, 150}, 0},
        // 6 constants and 5 operators are 35 bytes, beyond the 30 the controller keeps.
        {L"1+2+3+4+5+6", ::korda42ntm::v1_2, {}, 3},
        {L"1+2+3+4+5", ::korda42ntm::v1_2, {}, 0},
    };
    for (auto const& c : cases) {
        calc_formula const f(c.text);
        // An empty list is an expected result only with status 1 or 2. In the two long sums it
        // means the bytes are not compared, only the status.
        if (!c.packed.empty() || c.status == 1 || c.status == 2) {
            EXPECT_EQ(f.pack(c.ver), c.packed) << c.text;
        }
        EXPECT_EQ(unsigned(f.status(c.ver).value()), c.status) << c.text;
    }
    // Five constants of 5 bytes and four operators make 29, just inside the limit of 30.
    EXPECT_EQ(calc_formula(L"1+2+3+4+5").pack(::korda42ntm::v1_2).size(), 29u);
}

// Formulas that read are one where their codes are; a text with a letter outside the code table
// packs to what the table holds of it, so it is one only with the same text, blanks and case aside.
TEST(calc_formula42, a_text_outside_the_code_table_compares_by_its_letters)
{
    struct {
        wchar_t const* a;
        wchar_t const* b;
        bool same;
    } const cases[] = {
        {L"i1+2", L"I1 + 2,0", true}, {L"", L"   ", true},     {L"", L"Ж7", false},     {L"Ж7", L"Ж8", false},
        {L"i1+2", L"i1+2ж", false},   {L"i1+", L"I1 +", true}, {L"i1+", L"i1-", false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(calc_formula(c.a) == calc_formula(c.b), c.same) << platform_text(c.a) << " / " << platform_text(c.b);
        // Equality is checked both ways round, since a letter outside the table may stand in
        // either operand and must force the comparison by text from both sides.
        EXPECT_EQ(calc_formula(c.b) == calc_formula(c.a), c.same) << platform_text(c.b) << " / " << platform_text(c.a);
    }
}

TEST(calc_formula42, unpacks_controller_codes)
{
    // Codes 0 and 99 are skipped, and a constant that is cut short or not a number is dropped.
    // Brackets appear where order needs them: 1, 2, 3, 151, 151 subtracts i3 from i2 first, so
    // plain "i1-i2-i3" would mean something else.
    struct {
        codes bytes;
        version const& ver;
        wchar_t const* text;
    } const cases[] = {
        {{5, 100, 0x00, 0x00, 0x64, 0x42, 152}, ::korda42ntm::v1_2, L"i5*57"},
        {{35}, ::korda42ntm::v1_1, L"z1"},
        {{35}, ::korda42ntm::v1_0, L"w1"},
        {{1, 0, 99, 2, 150}, ::korda42ntm::v1_2, L"i1+i2"},
        {{1, 160, 100, 0x00, 0x00, 0x20, 0x40, 152}, ::korda42ntm::v1_2, L"SIN(i1)*2,5"},
        {{26, 100, 0x00, 0x00, 0x20, 0x41, 166}, ::korda42ntm::v1_2, L"lim(p2;10)"},
        {{100, 0x00, 0x00, 0x80, 0xBF, 1, 152}, ::korda42ntm::v1_2, L"(-1)*i1"},
        {{1, 2, 3, 151, 151}, ::korda42ntm::v1_2, L"i1-(i2-i3)"},
        {{1, 100, 0x00, 0x00}, ::korda42ntm::v1_2, L"i1"},
        {{100, 0x00, 0x00, 0xC0, 0x7F}, ::korda42ntm::v1_2, L""},
        {{}, ::korda42ntm::v1_2, L""},
    };
    for (auto const& c : cases) {
        // Starting from a non-empty formula shows that unpacking replaces the old text even when
        // the codes yield nothing.
        calc_formula f(L"i9");
        // For the row without bytes data() may be null, so unpack has to accept a null pointer
        // with length zero.
        f.unpack(c.bytes.data(), c.bytes.size(), c.ver);
        EXPECT_EQ(f.text(), c.text);
    }

    // Formulas read back as the same codes.
    for (wchar_t const* text :
         {L"sin(i1)*2,5+lim(p2;10)", L"i1-(i2-w3)/k4", L"max(min(z1;-0,5);abs(p6))", L"i1*60,795"}) {
        calc_formula const f(text);
        codes const packed = f.pack(::korda42ntm::v1_2);
        calc_formula back;
        back.unpack(packed.data(), packed.size(), ::korda42ntm::v1_2);
        // Codes are compared instead of text because unpacking may spell a formula differently, as
        // with the capitals in "SIN(i1)*2,5".
        EXPECT_EQ(back.pack(::korda42ntm::v1_2), packed) << text << L" -> " << back.text();
        EXPECT_EQ(back, f);
        // Parsing the produced text afresh must give the same codes, so the text alone carries the
        // whole formula.
        EXPECT_EQ(back.pack(::korda42ntm::v1_2), calc_formula(back.text()).pack(::korda42ntm::v1_2));
    }
    calc_formula again;
    codes const packed = calc_formula(L"i1*60,795").pack(::korda42ntm::v1_2);
    again.unpack(packed.data(), packed.size(), ::korda42ntm::v1_2);
    // 60,795 has no exact float value, so the text must be rounded to the digits that were
    // entered, not show the stored value's long tail.
    EXPECT_EQ(again.text(), L"i1*60,795");
}

} // namespace calc_formula_test
} // namespace k42_test
