/*
 * Converts bytes, numbers and addresses between their text forms without keeping state between
 * calls, apart from one regex table built on first use.
 */
#include "common/utility.hpp"

#include "platform/sys/cp1251.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/regex.hpp>

#include <charconv>
#include <cstring>
#include <string_view>

std::wstring ansi_to_utf16(const char* text, unsigned length, unsigned code_page)
{
    if (text == nullptr)
        return {};
    const std::string_view bytes(text, length == 0xFFFFFFFF ? std::strlen(text) : length);
    switch (code_page) {
    case 65001: return platform::sys::utf8_to_wide(bytes);
    // ASCII is seven-bit, so a byte from 0x80 up becomes '?'.
    case 20127: {
        std::wstring out;
        for (char c : bytes)
            out.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<wchar_t>(c) : L'?');
        return out;
    }
    default: return platform::sys::cp1251_to_wide(bytes);
    }
}

std::wstring hex_str(unsigned value, unsigned width)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::wstring digits(buf, r.ptr);
    if (width > 8)
        width = 8;
    // Pads but never cuts: 0x1A at width 4 gives "001a", 0x12345 stays "12345".
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), L'0');
    return digits;
}

void replace_dots(std::wstring& text)
{
    for (wchar_t& c : text)
        if (c == L'.')
            c = L',';
}

// Arithmetic truncation would expose the binary error: 0.7f is stored as about 0.69999999, but its
// text is "0.700000", so n = 1 gives 0.7 and not 0.6. With n = 0 the text ends at the point.
float cut(float x, unsigned n)
{
    // Through the "%f" text, so the digits are the ones shown.
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::fixed, 6);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const auto point = text.find('.');
    if (point != std::string_view::npos)
        text = text.substr(0, point + 1 + (n > 6 ? 6 : n));
    float value = x;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool is_valid_ip(const std::wstring& text)
{
    static const boost::wregex refused[] = {boost::wregex(L"(0\\.)(0\\.)(0\\.)(0)")};
    for (const auto& rx : refused)
        if (boost::regex_match(text, rx))
            return false;
    return true;
}

bool is_windows_xp_or_later()
{
    return true;
}

bool is_theme_active(const wchar_t*)
{
    return false;
}
