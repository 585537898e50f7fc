#include "platform/sys/text.hpp"

#include <array>

namespace platform::sys {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One base64 digit, or -1 for a character to skip.
constexpr int base64_digit(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

template <class View>
View trim_view(View s, View blanks)
{
    const auto a = s.find_first_not_of(blanks);
    if (a == View::npos)
        return {};
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

} // namespace

std::string ascii_lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

wchar_t ascii_lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

bool starts_with_any_case(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && ascii_lower(s.substr(0, prefix.size())) == ascii_lower(prefix);
}

std::string_view trim(std::string_view s, std::string_view blanks)
{
    return trim_view(s, blanks);
}

std::wstring_view trim(std::wstring_view s, std::wstring_view blanks)
{
    return trim_view(s, blanks);
}

std::string base64_encode(std::span<const unsigned char> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = bytes[i] << 16;
        if (i + 1 < bytes.size())
            v |= bytes[i + 1] << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<unsigned char> base64_decode(std::string_view text)
{
    static constexpr auto digits = [] {
        std::array<signed char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = static_cast<signed char>(base64_digit(static_cast<unsigned char>(c)));
        return t;
    }();
    std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
    unsigned char* o = out.data();
    unsigned group = 0;
    int count = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end) {
        // Whole groups of four alphabet characters at once: all but the line ends.
        if (count == 0 && end - p >= 4) {
            const int a = digits[p[0]], b = digits[p[1]], c = digits[p[2]], d = digits[p[3]];
            if ((a | b | c | d) >= 0) {
                const auto g = static_cast<unsigned>(a << 18 | b << 12 | c << 6 | d);
                o[0] = static_cast<unsigned char>(g >> 16);
                o[1] = static_cast<unsigned char>(g >> 8);
                o[2] = static_cast<unsigned char>(g);
                o += 3;
                p += 4;
                continue;
            }
        }
        const int d = digits[*p++];
        if (d < 0)
            continue;
        group = (group << 6) | static_cast<unsigned>(d);
        if (++count == 4) {
            o[0] = static_cast<unsigned char>(group >> 16);
            o[1] = static_cast<unsigned char>(group >> 8);
            o[2] = static_cast<unsigned char>(group);
            o += 3;
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        *o++ = static_cast<unsigned char>(group >> 4);
    } else if (count == 3) {
        *o++ = static_cast<unsigned char>(group >> 10);
        *o++ = static_cast<unsigned char>(group >> 2);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

} // namespace platform::sys
