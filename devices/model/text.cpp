#include "model/text.hpp"

#include "platform/sys/cp1251.hpp"
#include "common/unit.hpp"

#include <boost/format.hpp>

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

std::wstring decode(byte_t const* src, unsigned width, bool trim)
{
    std::wstring s;
    for (unsigned i = 0; i < width && src[i] != 0; ++i)
        s += platform::sys::cp1251_char(src[i]);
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
    std::wstring s = decode(src, width, trim);
    for (std::size_t i = 0; i < s.size(); ++i)
        if (is_unsaveable(s[i]))
            throw exception(boost::wformat(L"Текст \"%s\" содержит управляющий символ с кодом 0x%02X, "
                                           L"сохранить его в документе нельзя")
                            % s.substr(0, i) % unsigned(s[i]));
    return s;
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
