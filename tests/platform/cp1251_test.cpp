/*
 * Checks the CP1251 conversions of platform::sys against iconv in both directions. One test starts
 * from the 256 bytes, the other from the characters, and both also require the program's two
 * directions to undo each other. Each test makes its own reference object, which owns a pair of
 * iconv descriptors, and asserts that it is ready before using it.
 */
#include "platform/sys/cp1251.hpp"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace cp1251_test {

namespace sys = platform::sys;

namespace {

// glibc's converter as an independent reference; -1 when it has no mapping.
class reference {
public:
    reference() : to_wide_(::iconv_open("WCHAR_T", "CP1251")), to_bytes_(::iconv_open("CP1251", "WCHAR_T")) {}
    ~reference()
    {
        ::iconv_close(to_wide_);
        ::iconv_close(to_bytes_);
    }
    // iconv_open reports failure as iconv_t(-1), not as null.
    bool ready() const { return to_wide_ != iconv_t(-1) && to_bytes_ != iconv_t(-1); }

    // Returns long so that -1 stays apart from every character. convert counts bytes, so exactly
    // one character means sizeof(wchar_t).
    long char_of(unsigned char byte) const
    {
        char in[1] = {static_cast<char>(byte)};
        wchar_t out[2] = {};
        return convert(to_wide_, in, sizeof in, reinterpret_cast<char*>(out), sizeof out) == sizeof(wchar_t) ? out[0]
                                                                                                             : -1;
    }

    int byte_of(wchar_t c) const
    {
        wchar_t in[1] = {c};
        char out[4] = {};
        return convert(to_bytes_, reinterpret_cast<char*>(in), sizeof in, out, sizeof out) == 1
                   ? static_cast<unsigned char>(out[0])
                   : -1;
    }

private:
    // The call with null buffers puts the descriptor back in its initial state, so an earlier
    // failed conversion cannot affect this one.
    static long convert(iconv_t cd, char* in, std::size_t in_size, char* out, std::size_t out_size)
    {
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv lowers out_size as it writes, so the starting size is kept to work out the bytes
        // produced.
        const std::size_t room = out_size;
        if (::iconv(cd, &in, &in_size, &out, &out_size) == std::size_t(-1))
            return -1;
        return static_cast<long>(room - out_size);
    }

    iconv_t to_wide_;
    iconv_t to_bytes_;
};

} // namespace

TEST(cp1251, every_byte_round_trips_and_matches_the_reference_table)
{
    reference iconv;
    ASSERT_TRUE(iconv.ready());
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
        const wchar_t c = sys::cp1251_char(static_cast<unsigned char>(b));
        EXPECT_EQ(sys::cp1251_byte(c), b) << std::hex << b;
        if (b != 0x98) { // unmapped in the code page
            EXPECT_EQ(c, iconv.char_of(static_cast<unsigned char>(b))) << std::hex << b;
        }
    }
    // The reference has no character for this byte, but the program maps it to U+0098, which keeps
    // all 256 bytes reversible.
    EXPECT_EQ(sys::cp1251_char(0x98), L'\x98');
    EXPECT_EQ(sys::wide_to_cp1251(sys::cp1251_to_wide(all)), all);
}

TEST(cp1251, every_mapped_character_round_trips_and_the_rest_is_replaced)
{
    reference iconv;
    ASSERT_TRUE(iconv.ready());
    int mapped = 0;
    // Walks the whole first plane, then U+10000, then jumps to U+10FFF0 and runs to U+10FFFF.
    for (wchar_t c = 0; c <= 0x10FFFF; c = c == 0xFFFF ? 0x10000 : c + 1) {
        // Surrogates are not characters, so they are not compared here; a lone one is tried below.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (c > 0x10000 && c < 0x10FFF0)
            c = 0x10FFF0; // nothing lies beyond the first plane; look at its ends only
        const int byte = sys::cp1251_byte(c);
        if (c != 0x98) {
            ASSERT_EQ(byte, iconv.byte_of(c)) << std::hex << static_cast<long>(c);
        }
        if (byte >= 0) {
            ++mapped;
            EXPECT_EQ(sys::cp1251_char(static_cast<unsigned char>(byte)), c);
        }
    }
    // Each counted character came back from its byte, so no two share one, and 256 means every
    // byte is taken.
    EXPECT_EQ(mapped, 256);

    // The literals are split because a hex escape takes in every hex digit after it: \xB9 followed
    // by 5 would be read as one number.
    EXPECT_EQ(sys::wide_to_cp1251(L"Порт: №5 «Ёж» — 10€"),
              "\xCF\xEE\xF0\xF2: \xB9"
              "5 \xAB\xA8\xE6\xBB \x97 10\x88");
    // Four characters have no byte: the ideograph, a lone surrogate, a value past U+10FFFF and the
    // capital ẞ. Each gives one question mark.
    EXPECT_EQ(sys::wide_to_cp1251(L"a日\xD800"
                                  L"b\x110000"
                                  L"ẞ"),
              "a??b??");
    EXPECT_EQ(sys::wide_to_cp1251(L"日", '_'), "_");
    EXPECT_EQ(sys::cp1251_to_wide("\xCF\xF3\xF1\xF2\xEE"), L"Пусто");
}

} // namespace cp1251_test
