/*
 * Converts between Windows-1251 bytes and wide characters, one for one. Bytes below 0x80 pass
 * unchanged, those from 0xC0 are computed by offset, and the 64 between come from a table. The way
 * back uses the same ranges and a search in a copy of that table sorted by character. The string
 * functions apply this to each element, so the length stays the same.
 */
#include "platform/sys/cp1251.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::sys {

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> upper_half{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98 (0x98 unmapped)
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// The same pairs sorted by character, for the way back.
constexpr auto reverse = [] {
    std::array<std::pair<char16_t, unsigned char>, 64> pairs{};
    for (std::size_t i = 0; i < upper_half.size(); ++i)
        pairs[i] = {upper_half[i], static_cast<unsigned char>(0x80 + i)};
    // cp1251_byte uses a binary search, which needs this order.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}();

} // namespace

wchar_t cp1251_char(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    // For example, 0xC1 gives 0x0410 + 1 = 0x0411.
    if (byte >= 0xC0)
        return static_cast<wchar_t>(0x0410 + (byte - 0xC0));
    return upper_half[byte - 0x80];
}

int cp1251_byte(wchar_t c)
{
    if (c >= 0 && c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + static_cast<int>(c - 0x0410);
    // This must come before the cast to 16 bits, which would cut a larger character down to one
    // that might be in the table.
    if (c < 0 || c > 0xFFFF)
        return -1;
    const auto key = static_cast<char16_t>(c);
    auto it = std::lower_bound(reverse.begin(), reverse.end(), key,
                               [](const auto& pair, char16_t k) { return pair.first < k; });
    if (it == reverse.end() || it->first != key)
        return -1;
    return it->second;
}

std::wstring cp1251_to_wide(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    // A plain char may be negative, so it is made unsigned before it is widened.
    for (char byte : bytes)
        text += cp1251_char(static_cast<unsigned char>(byte));
    return text;
}

std::string wide_to_cp1251(std::wstring_view text, char replacement)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text) {
        const int byte = cp1251_byte(c);
        bytes += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return bytes;
}

} // namespace platform::sys
