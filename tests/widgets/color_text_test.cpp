// Colour texts of the pages and of style attributes read into stored colours (red in the low
// byte, alpha in the high one).
#include "widgets/msch_symbols.hpp"

#include <gtest/gtest.h>

namespace color_text_test {

namespace {

using kit::colorref;
using kit::parse_color;

colorref rgba(unsigned r, unsigned g, unsigned b, unsigned a = 0)
{
    return colorref(r | g << 8 | b << 16 | a << 24);
}

TEST(parse_color, reads_the_hex_and_rgb_forms_and_falls_back_otherwise)
{
    colorref const fallback = rgba(1, 2, 3, 4);
    struct row {
        wchar_t const* text;
        colorref expected;
    } const rows[] = {
        {L"#abc", rgba(160, 176, 192)},
        {L"#f80", rgba(240, 128, 0)},
        {L"#f80c", rgba(240, 128, 0, 192)},
        {L"#a1b2c3", rgba(161, 178, 195)},
        {L"#A1B2C3", rgba(161, 178, 195)},
        {L"#a1b2c380", rgba(161, 178, 195, 128)},
        {L"#12345", fallback},
        {L"#", fallback},
        {L"#a1zzc3", rgba(161, 0, 0)}, // digits that do not read end the reading
        {L"rgb(255, 128, 0)", rgba(255, 128, 0)},
        {L"rgb(100%, 50%, 0)", rgba(255, 127, 0)},
        {L"rgb(300,0,0)", rgba(255, 0, 0)},
        {L"rgb(1,2,3,4)", rgba(1, 2, 3, 4)},
        {L"rgb(7)", rgba(7, 0, 0)},
        {L"rgb(255, 128, 0", fallback},
        {L"red", fallback},
        {L"", fallback},
    };
    for (row const& r : rows)
        EXPECT_EQ(parse_color(r.text, fallback), r.expected) << std::wstring(r.text).size();
    // The page's own form goes back and forth.
    EXPECT_EQ(kit::color_text(parse_color(L"#00acff")), L"#00acff");
}

} // namespace

} // namespace color_text_test
