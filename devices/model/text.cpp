#include "model/text.hpp"

namespace ORDIK_MODULE_NS {

namespace {

// Windows-1251 bytes 0x80-0xBF; 0x98 has no character and keeps its code.
constexpr char32_t upper_half[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

byte_t encode(wchar_t c)
{
    auto const u = static_cast<char32_t>(c);
    if (u < 0x80)
        return byte_t(u);
    if (u >= 0x0410 && u <= 0x044F)
        return byte_t(u - 0x350);
    for (unsigned i = 0; i < 64; ++i)
        if (upper_half[i] == u)
            return byte_t(0x80 + i);
    return 0x20;
}

wchar_t decode(byte_t b)
{
    if (b < 0x80)
        return wchar_t(b);
    if (b >= 0xC0)
        return wchar_t(b + 0x350);
    return wchar_t(upper_half[b - 0x80]);
}

bool is_blank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

} // namespace

void pack_text(byte_t* dest, unsigned width, std::wstring const& text)
{
    for (unsigned i = 0; i < width; ++i)
        dest[i] = i < text.size() ? encode(text[i]) : byte_t(0x20);
}

std::wstring unpack_text(byte_t const* src, unsigned width, bool trim)
{
    std::wstring s;
    for (unsigned i = 0; i < width && src[i] != 0; ++i)
        s += decode(src[i]);
    if (trim)
        while (!s.empty() && is_blank(s.back()))
            s.pop_back();
    return s;
}

} // namespace ORDIK_MODULE_NS
