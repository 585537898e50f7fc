#include "page.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace widgets_test {
namespace number_field_test {

namespace {

using kit::decimal_separator;
using kit::format_real;
using kit::parse_real;
using kit::read_real;

constexpr const char* one_decimal = "fdigits:1; leading-zero:true; decimal-sep:','; grouping-sep:' '";

struct format_case {
    const char* attributes;
    float value;
    const wchar_t* text;
};

// A field's text for a value: decimals of its format, digit budget, trailing zeros cut, a comma;
// a value finer than that takes the fewest more digits that keep it at the model's step.
TEST(number_field, format_real_follows_format_and_digit_budget)
{
    const std::string f1 = std::string("format=\"") + one_decimal + "\"";
    const format_case cases[] = {
        {"filter=\"0~9,-\" FORMAT", 2.3f, L"2,3"},
        {"filter=\"0~9,-\" FORMAT", 25.0f, L"25"},
        {"filter=\"0~9,-\" FORMAT", -0.0f, L"-0"},
        {"FORMAT", 123456.0f, L"123456"},
        {"", 1234.5f, L"1234,5"},
        {"", 123460.0f, L"1,2346e+05"},
        {"", 12.5f, L"12,5"},
        {"format=\"fdigits:2;\"", 123.46f, L"123,46"},
        {"format=\"fdigits:2;\"", 12346.0f, L"12346"},
        {"format=\"fdigits:3;\"", 12.5f, L"12,5"},
        {"format=\"fdigits:2;\" style=\"-maxdigits: 7\"", 12345.68f, L"12345,68"},
        {"style=\"-maxdigits: x\"", 12.5f, L""},
        {"", 1.2e10f, L"1,2e+10"},
        // Finer than the field shows.
        {"filter=\"0~9,-\" FORMAT", 2.26f, L"2,26"},
        {"filter=\"0~9,-\" FORMAT", -0.04f, L"-0,04"},
        {"format=\"fdigits:2;\"", 100.0625f, L"100,0625"},
        {"format=\"fdigits:2;\"", 0.0078125f, L"0,00781"},
        {"format=\"fdigits:2;\"", 12345.6f, L"12345,6"},
        {"format=\"fdigits:2;\" style=\"-maxdigits: 7\"", 12345.678f, L"12345,678"},
        {"", 1234.56f, L"1234,56"},
        {"", 123456.0f, L"123456"},
        {"", 0.00001f, L"1e-05"},
    };
    for (const auto& c : cases) {
        std::string attributes = c.attributes;
        if (auto at = attributes.find("FORMAT"); at != std::string::npos)
            attributes.replace(at, 6, f1);
        page p("<input type=\"text\" id=\"f\" " + attributes + ">");
        EXPECT_EQ(format_real(p.get("#f"), c.value), c.text) << c.attributes << " " << c.value;
    }
}

// A format's decimals as the pages' style sheets write it: the digit after "fdigits:" counts
// only where a ";" ends its item, so a bare "fdigits:1" gives none.
TEST(number_field, decimals_come_from_a_format_item_ended_by_a_semicolon)
{
    const std::pair<const char*, int> cases[] = {
        {"fdigits:1; leading-zero:true; decimal-sep:','; grouping-sep:' '", 1},
        {"fdigits: 4; leading-zero:true; decimal-sep:','; grouping-sep:' '", 4},
        {"fdigits: 0; leading-zero:true; decimal-sep:','; grouping-sep:' '", 0},
        {"fdigits:3; decimal-sep:','", 3},
        {"fdigits:1;", 1},
        {"fdigits:1", -1},
        {"leading-zero:true; decimal-sep:','", -1},
        {"", -1},
    };
    for (const auto& [format, decimals] : cases) {
        page as_style("<input type=\"text\" id=\"f\" class=\"n\">", std::string(".n { -format: \"") + format + "\"; }");
        EXPECT_EQ(kit::field_decimals(as_style.get("#f")), decimals) << format;
    }
    // The field's own attribute comes before its style.
    page both("<input type=\"text\" id=\"f\" class=\"n\" format=\"fdigits:2;\">", ".n { -format: \"fdigits:3;\"; }");
    EXPECT_EQ(kit::field_decimals(both.get("#f")), 2);
}

TEST(number_field, decimal_separator_is_the_last_of_the_filter)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"filter=\"0~9\"", L""},
        {"filter=\"0~9,-\"", L","},
        {"filter=\"0~9.,\"", L","},
        {"filter=\"0~9,.\"", L"."},
        {"style=\"-filter: '0~9.'\"", L"."},
        {"filter=\"0~9\" style=\"-filter: '0~9,'\"", L""},
        {"", L""},
    };
    for (const auto& [attributes, separator] : cases) {
        page p(std::string("<input type=\"text\" id=\"f\" ") + attributes + ">");
        EXPECT_EQ(decimal_separator(p.get("#f")), separator) << attributes;
    }
}

TEST(number_field, parse_real_reads_the_number_at_the_start)
{
    const struct {
        const wchar_t* separator;
        const wchar_t* text;
        float value;
    } cases[] = {
        {L",", L"12,5", 12.5f}, {L",", L"12.5", 12.0f},      {L".", L"12.5", 12.5f},
        {L"", L"12,5", 12.0f},  {L",", L"-0,25 кг", -0.25f}, {L",", L"", 0.0f},
        {L",", L"abc", 0.0f},   {L",", L"-", 0.0f},          {L".", L"1e3", 1000.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(parse_real(c.separator, c.text), c.value) << c.text;
}

TEST(number_field, read_real_reads_what_the_field_shows_at_the_model_step)
{
    page p(std::string("<input type=\"text\" id=\"comma\" filter=\"0~9,\" format=\"") + one_decimal
           + "\" value=\"12,345\"><input type=\"text\" id=\"point\" filter=\"0~9.\" value=\"12.5\">"
           + "<input type=\"text\" id=\"fine\" filter=\"0~9,\" format=\"" + one_decimal + "\" value=\"1,2345678\">");
    EXPECT_FLOAT_EQ(read_real(p.get("#comma")), 12.345f);
    // A field typed with a point reads its decimals too, though the field shows a comma.
    EXPECT_FLOAT_EQ(read_real(p.get("#point")), 12.5f);
    EXPECT_FLOAT_EQ(read_real(p.get("#fine")), 1.23457f);
}

TEST(number_field, a_field_left_as_shown_gives_back_the_value_to_its_bits)
{
    page p(std::string("<input type=\"text\" id=\"f\" filter=\"0~9,\" format=\"") + one_decimal + "\">");
    // A value that is no number, with the bits an erased record gives, and a finer one.
    for (std::uint32_t const bits : {0xFFC90000u, 0x7FA00001u, 0x3DCCCCCDu}) {
        kit::show_real(p.get("#f"), std::bit_cast<float>(bits));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read_real(p.get("#f"))), bits) << std::hex << bits;
    }
}

} // namespace

} // namespace number_field_test
} // namespace widgets_test
