#include "common/text.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace text_test {

TEST(text, cyrillic_round_trip)
{
    const std::wstring word = L"Ошибка";
    const std::string bytes = utf16_to_utf8(word);
    EXPECT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes, "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0");
    EXPECT_EQ(utf8_to_utf16(bytes), word);
    EXPECT_EQ(utf8_to_utf16(bytes.c_str()), word);
}

TEST(text, characters_beyond_the_basic_plane)
{
    EXPECT_EQ(utf16_to_utf8(std::wstring(1, wchar_t(0x1F600))), "\xF0\x9F\x98\x80");
    // A surrogate pair that came from UTF-16 data is one character.
    EXPECT_EQ(utf16_to_utf8(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8_to_utf16("\xF0\x9F\x98\x80"), std::wstring(1, wchar_t(0x1F600)));
    EXPECT_EQ(utf8_to_utf16(std::string("\xC0\x80", 2)), std::wstring(1, L'\0'));
}

TEST(text, ill_formed_input_fails_with_its_text)
{
    struct {
        std::string utf8;
        const char* error;
    } const cases[] = {
        {"\x80", "unicode: ill-defined utf8 (< 192)"},
        {"ab\xFF", "unicode: ill-defined utf8 (>= 254)"},
        {"x\xE2", "unicode: utf32 conversion ran out of input"},
        {"\xE2\x82", "unicode: utf32 conversion ran out of input"},
    };
    for (const auto& c : cases) {
        try {
            utf8_to_utf16(c.utf8);
            ADD_FAILURE() << c.error;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    const struct {
        std::wstring wide;
        const char* error;
    } wide_cases[] = {
        {std::wstring{L'a', wchar_t(0xD800)}, "unicode: utf16 high surrogate found without low surrogate"},
        {std::wstring{wchar_t(0xD800), L'a'}, "unicode: utf16 high surrogate found without low surrogate"},
        {std::wstring{L'a', wchar_t(0xDC00), L'b'}, "unicode: utf16 low surrogate found without high surrogate"},
    };
    for (const auto& c : wide_cases) {
        try {
            utf16_to_utf8(c.wide);
            ADD_FAILURE() << c.error;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

} // namespace text_test
