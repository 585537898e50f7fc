#include "model/text.hpp"

#include "platform/sys/cp1251.hpp"
#include "common/unit.hpp"

#include <vector>

namespace kit {

namespace {

bool is_blank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// Control characters but tab, line feed and carriage return: no document can hold them.
bool is_unsaveable(wchar_t c)
{
    return c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r';
}

// A stray control byte reads as the blank pack_text writes for what it cannot hold.
wchar_t field_char(byte_t b)
{
    wchar_t const c = platform::sys::cp1251_char(b);
    return is_unsaveable(c) ? L' ' : c;
}

std::wstring decode(byte_t const* src, unsigned width, bool trim)
{
    std::wstring s;
    for (unsigned i = 0; i < width && src[i] != 0; ++i)
        s += field_char(src[i]);
    if (trim)
        while (!s.empty() && is_blank(s.back()))
            s.pop_back();
    return s;
}

} // namespace

void pack_text(byte_t* dest, unsigned width, std::wstring const& text)
{
    for (unsigned i = 0; i < width; ++i) {
        int const b = i < text.size() ? platform::sys::cp1251_byte(text[i]) : 0x20;
        dest[i] = byte_t(b < 0 ? 0x20 : b);
    }
}

std::wstring unpack_text(byte_t const* src, unsigned width, bool trim)
{
    return decode(src, width, trim);
}

std::wstring held_text(std::wstring const& text, unsigned width, bool trim)
{
    std::vector<byte_t> bytes(width);
    pack_text(bytes.data(), width, text);
    return decode(bytes.data(), width, trim);
}

std::wstring record_text(std::wstring const& s, unsigned width)
{
    return unit::korstr(held_text(s, width, true));
}

} // namespace kit
