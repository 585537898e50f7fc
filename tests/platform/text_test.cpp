// The shared text helpers: ASCII case, trimming, base64.
#include "platform/sys/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_test {

namespace sys = platform::sys;

// Only A-Z may change: 'Z' (0x5A) becomes 'z', while the bytes of a UTF-8 letter must come through
// whole or the text would be corrupted.
TEST(text, ascii_lower_leaves_other_bytes)
{
    EXPECT_EQ(sys::ascii_lower("Res:Page.HTML"), "res:page.html");
    EXPECT_EQ(sys::ascii_lower("\xD0\x9F@[Z]`"), "\xD0\x9F@[z]`"); // UTF-8 bytes and the neighbours of A-Z
    EXPECT_EQ(sys::ascii_lower(L'Q'), L'q');
    // The wide overload keeps to ASCII too: this letter has a lower case form, yet comes back
    // unchanged.
    EXPECT_EQ(sys::ascii_lower(L'Ж'), L'Ж');
}

TEST(text, starts_with_any_case_compares_ascii_letters_alike)
{
    EXPECT_TRUE(sys::starts_with_any_case("RES:page.css", "res:"));
    EXPECT_TRUE(sys::starts_with_any_case("url(x)", "URL("));
    // A text shorter than the prefix answers false, though all its characters match.
    EXPECT_FALSE(sys::starts_with_any_case("re", "res:"));
    EXPECT_FALSE(sys::starts_with_any_case("data:text/css", "data:image/"));
}

TEST(text, trim_takes_only_the_given_blanks)
{
    EXPECT_EQ(sys::trim("\t a b \r\n"), "a b");
    EXPECT_EQ(sys::trim(" \t\n"), "");
    // The second argument replaces the default set, so the line end stays: \r and \n are not in
    // it.
    EXPECT_EQ(sys::trim(" \ta\r\n", " \t"), "a\r\n");
    EXPECT_EQ(sys::trim(L"  значение\f"), L"значение");
    EXPECT_EQ(sys::trim(L"\u00A0x\u00A0"), L"\u00A0x\u00A0"); // no-break spaces are not ASCII white space
}

TEST(text, base64_round_trips_every_padding)
{
    // One byte in the last group gives two '=', two give one, three give none. FF 00 FE splits
    // into the six-bit values 63, 48, 3, 62, hence "/wD+"; its length is passed because the zero
    // byte would end the literal.
    struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFF\x00\xFE", 3), "/wD+"},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(sys::base64_encode(bytes), c.text) << c.text;
        EXPECT_EQ(sys::base64_decode(c.text), bytes) << c.text;
    }
    // Line breaks and other characters outside the alphabet are skipped, also inside a group.
    EXPECT_EQ(sys::base64_decode("Zm9v\r\nYg==\n"), (std::vector<unsigned char>{'f', 'o', 'o', 'b'}));
    EXPECT_EQ(sys::base64_decode("Zm9vY\ng=="), (std::vector<unsigned char>{'f', 'o', 'o', 'b'}));
    // Without '=' at the end, the two characters left over, "Yg", still yield their byte 'b'.
    EXPECT_EQ(sys::base64_decode("Z m9 vYg"), (std::vector<unsigned char>{'f', 'o', 'o', 'b'}));

    // Long text cut into lines at every offset.
    std::vector<unsigned char> bytes(301);
    // 37 is odd, so the first 256 bytes take every value once; 301 is 3 * 100 + 1, so the text
    // ends in a padded group.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37);
    const std::string text = sys::base64_encode(bytes);
    // Widths 1, 3 and 5 break inside groups of four characters; 76 is a multiple of four and
    // breaks between them.
    for (std::size_t line : {1u, 3u, 5u, 76u}) {
        std::string cut;
        for (std::size_t i = 0; i < text.size(); i += line)
            cut += text.substr(i, line) + "\n";
        EXPECT_EQ(sys::base64_decode(cut), bytes) << line;
    }
}

} // namespace text_test
