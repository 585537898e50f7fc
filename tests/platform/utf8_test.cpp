/*
 * Checks UTF-8 conversion both ways: append_utf8 refuses a value that is no character, while the
 * whole-text functions put U+FFFD in its place and go on.
 */
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

namespace utf8_test {

namespace sys = platform::sys;

TEST(utf8, one_character_at_a_time)
{
    struct row {
        char32_t c;
        const char* bytes; // null: not a Unicode scalar
    };
    // The rows sit where the encoded length changes (0x7F/0x80, 0x7FF/0x800, 0xFFFF/0x10000),
    // around the surrogates D800-DFFF and past the last code point, 0x10FFFF.
    const row rows[] = {
        {0x00, "\0"},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x416, "\xD0\x96"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, nullptr},
        {0xDBFF, nullptr},
        {0xDFFF, nullptr},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, nullptr},
        {0xFFFFFFFF, nullptr},
    };
    for (const row& r : rows) {
        // The leading x shows that bytes are added after existing text and that a refusal leaves
        // that text alone.
        std::string out = "x";
        const bool ok = sys::append_utf8(out, r.c);
        EXPECT_EQ(ok, r.bytes != nullptr) << std::hex << static_cast<unsigned long>(r.c);
        if (r.bytes == nullptr) {
            EXPECT_EQ(out, "x") << "nothing appended for " << std::hex << static_cast<unsigned long>(r.c);
        } else {
            // Read as a C string, "\0" is empty, so the single zero byte is built by count.
            const std::string expected = r.c == 0 ? std::string(1, '\0') : std::string(r.bytes);
            EXPECT_EQ(out, "x" + expected) << std::hex << static_cast<unsigned long>(r.c);
            EXPECT_EQ(sys::utf8_to_wide(expected), std::wstring(1, static_cast<wchar_t>(r.c)));
        }
    }
}

TEST(utf8, whole_texts_replace_what_is_no_character)
{
    EXPECT_EQ(sys::wide_to_utf8(L"Ключ 1"), "Ключ 1");
    const std::wstring bad{L'a', wchar_t(0xD800), L'b', wchar_t(0x110000), wchar_t(-1)};
    // The literal is split before b because b is a hex digit and would be taken into the escape.
    EXPECT_EQ(sys::wide_to_utf8(bad),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
    // An overlong form and an encoded surrogate: one replacement each.
    EXPECT_EQ(sys::utf8_to_wide("a\xC0\x80"
                                "b\xED\xA0\x80"),
              std::wstring(L"a\xFFFD"
                           L"b\xFFFD"));
}

} // namespace utf8_test
