/*
 * Checks how single values turn into step counts, text and controller record bytes, and back.
 * Reals are rounded to steps of 0.00001 before they are compared, printed or packed, and the saved
 * text has to land on the same step and the same bytes as the value it came from. Text fields have
 * a fixed width in code page 1251, and a delay is a count plus a unit flag. The tests share no
 * state: they fill local buffers or walk local tables, whose failure messages name the failing
 * value.
 */
#include "korda46t/profile.hpp"
#include "model/bytes.hpp"
#include "model/delay.hpp"
#include "model/modif.hpp"
#include "model/real.hpp"
#include "model/text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace values_test {

using namespace kit;

TEST(real_values, text_is_rounded_then_printed_with_six_digits_and_a_decimal_comma)
{
    // The rounding to steps comes first: 0.000006 is 0.6 of a step and becomes one step, 1e-05,
    // while 0.000004 is 0.4 of a step and becomes 0. Six significant digits then cut 12345.678 to
    // 12345,7.
    struct {
        float v;
        wchar_t const* text;
    } const cases[] = {
        {12345.678f, L"12345,7"}, {99999.995f, L"100000"}, {0.123456789f, L"0,12346"},
        {0.000006f, L"1e-05"},    {0.000004f, L"0"},       {1234567.f, L"1,23457e+06"},
        {0.1f, L"0,1"},           {-273.15f, L"-273,15"},  {0.3f, L"0,3"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(real_text(c.v), c.text) << c.v;
}

TEST(real_values, equality_counts_steps)
{
    EXPECT_TRUE(real(0.000004f) == real(0.f));
    EXPECT_FALSE(real(0.000006f) == real(0.f));
    EXPECT_TRUE(real(0.1f) == real(float(0.1)));
    // Both sides are 100000 steps, since 1.000001 is 100000.1 steps before rounding.
    EXPECT_TRUE(real_eq(1.000001f, 1.f));
    // Values far past the count range (a record of erased memory, a huge scale) stay ordered.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(real(1e30f) == real(-1e30f));
    EXPECT_LT(real(-1e30f).count(), real(1e30f).count());
    EXPECT_LT(real(0.f).count(), real(1e30f).count());
    // Unlike plain floats, where NaN differs even from itself, a real holding NaN equals another
    // one, so an unchanged value does not look edited.
    EXPECT_TRUE(real(nan) == real(nan));
    EXPECT_FALSE(real(nan) == real(0.f));
}

TEST(real_values, saved_text_reads_back_as_a_real_packed_alike_and_saves_again_alike)
{
    // Past six digits the text is the count of steps the value stands for, as equality counts them
    // (in single precision) or as the write rounds (in double); where neither count packs into the
    // same bytes, nine digits.
    struct {
        float v;
        wchar_t const* text;
    } const cases[] = {
        {1.5f, L"1.5"},
        {-273.15f, L"-273.15"},
        {12345.678f, L"12345.67808"},
        {100.13935f, L"100.13935"},
        {std::bit_cast<float>(0x42C800FFu), L"100.001945"},
        {33554430.f, L"33554430.84766"},
        {std::bit_cast<float>(0xFF000000u), L"-1.70141183e+38"},
        {100.00063f, L"100.00064"},
        {std::bit_cast<float>(0x42C800FFu), L"100.001945"},
        {12.299999f, L"12.3"},
        {-0.00001f, L"-1e-05"},
        {0.f, L"0"},
        {1e30f, L"1e+30"},
    };
    for (auto const& c : cases) {
        std::wstring const text = saved_real_text(c.v);
        EXPECT_EQ(text, c.text) << c.v;
        // The saved form has a decimal point, not the comma of real_text, so std::stod reads it in
        // the default C locale. It goes through double and is narrowed once: 33554430.84766
        // returns to 33554430, because floats of that size lie 2 apart.
        float const back = float(std::stod(text));
        EXPECT_TRUE(real(back) == real(c.v)) << c.v;
        // Comparing bits is stricter than comparing values: it would also tell 0 from -0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(rounded(back)), std::bit_cast<std::uint32_t>(rounded(c.v))) << c.v;
        EXPECT_EQ(saved_real_text(back), text) << c.v;
        // The document reopened writes the same bytes.
        byte_t before[4] = {}, after[4] = {};
        pack_real(before, c.v);
        pack_real(after, back);
        EXPECT_EQ(std::memcmp(before, after, 4), 0) << c.v;
    }
}

TEST(record_fields, reals_that_are_no_numbers_are_neither_written_nor_read)
{
    byte_t b[4] = {};
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(pack_real(b, bad), exception) << bad;
        // pack_real has just refused this value, so its bits are placed as a plain integer to give
        // the reading side something to refuse.
        pack_u32(b, std::bit_cast<std::uint32_t>(bad));
        EXPECT_THROW(unpack_float(b), exception) << bad;
    }
    // Four 0xFF bytes have all exponent bits set and a nonzero fraction, which is a NaN. The
    // message must quote the bytes as they stand in the record.
    byte_t const erased[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    try {
        unpack_float(erased);
        ADD_FAILURE() << "no error";
    } catch (exception const& e) {
        EXPECT_STREQ(e.what(), "Запись контроллера содержит не число (байты FF FF FF FF)");
    }
    // The largest finite float is still a number: it must pass both checks and come back unchanged
    // by the rounding.
    pack_real(b, std::numeric_limits<float>::max());
    EXPECT_EQ(unpack_float(b), std::numeric_limits<float>::max());
}

TEST(record_fields, little_endian_and_bit_fields)
{
    byte_t b[8] = {};
    pack_u16(b, 0x1234);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    EXPECT_EQ(unpack_u16(b), 0x1234u);
    pack_real(b + 2, 0.1234567f);
    // 0.1234567 is 12345.67 steps, so the record holds 12346 steps, not the value passed in. The
    // offset of 2 also puts the real off a four-byte boundary.
    EXPECT_EQ(unpack_float(b + 2), rounded(0.12346f));
    byte_t f = 0xFF;
    // Writes 2 (binary 010) into the three bits from bit 5 up and leaves the low five set: 0x40 +
    // 0x1F = 0x5F.
    put_bits(f, 5, 3, 2);
    EXPECT_EQ(f, 0x5F);
    EXPECT_EQ(get_bits(f, 5, 3), 2u);
    put_bit(f, 0, false);
    EXPECT_EQ(f, 0x5E);
}

TEST(record_fields, tenths_truncate_after_rounding_and_saturate)
{
    EXPECT_EQ(tenths(0.25f, 255), 2u);
    EXPECT_EQ(tenths(0.35f, 255), 3u);
    // The float nearest 0.7 is slightly below it, so bare truncation of its tenths could give 6.
    // Rounding first gives 7, while 2.36 still truncates to 23.
    EXPECT_EQ(tenths(0.7f, 255), 7u);
    EXPECT_EQ(tenths(2.36f, 255), 23u);
    EXPECT_EQ(tenths(-1.f, 255), 0u);
    // 300 tenths do not fit the limit of 255 and stop there instead of wrapping to 44. Negative
    // values and NaN give 0.
    EXPECT_EQ(tenths(30.f, 255), 255u);
    EXPECT_EQ(tenths(7000.f, 65535), 65535u);
    EXPECT_EQ(tenths(std::numeric_limits<float>::quiet_NaN(), 255), 0u);
}

TEST(text_fields, pack_pads_cuts_and_maps_to_1251)
{
    byte_t b[16];
    pack_text(b, 16, L"Насос");
    std::vector<byte_t> const want = {0xCD, 0xE0, 0xF1, 0xEE, 0xF1, 0x20, 0x20, 0x20,
                                      0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    EXPECT_EQ(std::vector<byte_t>(b, b + 16), want);
    EXPECT_EQ(unpack_text(b, 16, true), L"Насос");
    EXPECT_EQ(unpack_text(b, 16, false), L"Насос           ");

    pack_text(b, 16, L"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(unpack_text(b, 16, false), L"ABCDEFGHIJKLMNOP");

    // The Chinese character has no code in 1251 and becomes one blank, so the characters after it
    // keep their positions.
    pack_text(b, 6, L"Ёё中№«»");
    EXPECT_EQ(b[0], 0xA8);
    EXPECT_EQ(b[1], 0xB8);
    EXPECT_EQ(b[2], 0x20);
    EXPECT_EQ(b[3], 0xB9);
    EXPECT_EQ(unpack_text(b, 6, false), L"Ёё №«»");
}

TEST(text_fields, unpack_stops_at_zero)
{
    byte_t const b[6] = {'a', 'b', 0, 'c', 'd', 'e'};
    EXPECT_EQ(unpack_text(b, 6, true), L"ab");
    // A field filled to its last byte has no terminator, so the length alone must stop the read.
    byte_t const full[3] = {'x', 'y', 'z'};
    EXPECT_EQ(unpack_text(full, 3, true), L"xyz");
}

TEST(text_fields, whole_code_page_round_trips)
{
    // Control characters but tab, line feed and carriage return have no place in a document:
    // they read as blanks.
    for (unsigned c = 1; c < 256; ++c) {
        byte_t in = byte_t(c), out = 0;
        pack_text(&out, 1, unpack_text(&in, 1, false));
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            EXPECT_EQ(out, 0x20) << c;
        else
            EXPECT_EQ(out, in) << c;
    }
    byte_t const named[5] = {'A', 0x02, 'B', 0x1F, 0};
    EXPECT_EQ(unpack_text(named, 5, true), L"A B");
    EXPECT_EQ(unpack_text(named, 5, false), L"A B ");
}

TEST(firmware, versions_order_by_major_then_minor)
{
    using v = modif::version;
    EXPECT_TRUE(::korda46t::v1_3 < ::korda46t::v1_4);
    EXPECT_FALSE(::korda46t::v1_3 < ::korda46t::v1_3);
    // The last argument alone would order these the other way, 0x44 being above 0x41, so it must
    // not be compared first.
    EXPECT_TRUE(v(0x00, 0, 1, 0x44) < v(0x56, 2, 2, 0x41));
    EXPECT_FALSE(v(0x99, 9, 1, 0x44) < ::korda46t::v1_3);
    EXPECT_EQ(::korda46t::v1_3.str(), L"1.03");
    // No version by default: older than any, matching no controller's image.
    EXPECT_TRUE(modif::version().is_none());
    EXPECT_TRUE(modif::version() < ::korda46t::v1_0);
    EXPECT_FALSE(modif::version().is_supported({0x56, 2, 1, 0x41, 0}));
}

TEST(delays, conversion_from_seconds)
{
    struct {
        float t;
        unsigned count;
        bool coarse;
    } const cases[] = {
        {25.5f, 255, false}, {25.6f, 5, true},   {2000.f, 255, true},
        {0.3f, 3, false},    {0.04f, 0, false},  {0.f, 0, false},
        {1275.f, 255, true}, {1e30f, 255, true}, {std::numeric_limits<float>::quiet_NaN(), 0, false},
    };
    for (auto const& c : cases) {
        basic_delay<delay_traits> d(c.t);
        EXPECT_EQ(d.count(), c.count) << c.t;
        EXPECT_EQ(d.is_coarse(), c.coarse) << c.t;
    }
}

TEST(delays, defaults_and_equality_by_steps_and_unit)
{
    delays d;
    EXPECT_EQ(d.size(), 4u);
    float const want[] = {0.3f, 0.6f, 1.f, 2.f};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_TRUE(real(d[i].seconds()) == real(want[i])) << i;

    // The page switches a delay to the other unit keeping its seconds: the record's steps and unit
    // flag change, so the delay does too.
    struct {
        char const* what;
        basic_delay<delay_traits> a, b;
        bool equal;
    } const cases[] = {
        {"same steps, same unit", {7, false}, {7, false}, true},
        {"5 s in tenths and in steps of 5 s", {50, false}, {1, true}, false},
        {"no delay in either unit", {0, false}, {0, true}, false},
        {"other steps", {7, false}, {8, false}, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // The same pair is placed in the last entry of two otherwise default tables, so the
        // table's equality must look as far as its end and follow the same rule.
        delays a, b;
        a[3] = c.a;
        b[3] = c.b;
        EXPECT_EQ(a == b, c.equal) << c.what << " (the table)";
    }
}

} // namespace values_test
