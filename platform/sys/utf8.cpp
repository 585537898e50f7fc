#include "platform/sys/utf8.hpp"

namespace platform::sys {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_scalar(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Decodes one scalar at text[i]; advances i. Returns replacement on a malformed sequence.
char32_t decode(std::string_view text, std::size_t& i, bool& ok)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    ok = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        ok = false;
        return replacement;
    }
    std::size_t k = i + 1;
    for (int n = 1; n < length; ++n, ++k) {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
            i = k;
            ok = false;
            return replacement;
        }
        value = (value << 6) | (byte(k) & 0x3F);
    }
    i = k;
    if (value < minimum || !is_scalar(value)) {
        ok = false;
        return replacement;
    }
    return value;
}

void encode(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::wstring utf8_to_wide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    bool ok = true;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(static_cast<wchar_t>(decode(text, i, ok)));
    return out;
}

bool is_valid_utf8(std::string_view text)
{
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) {
        decode(text, i, ok);
        if (!ok)
            return false;
    }
    return true;
}

bool append_utf8(std::string& out, char32_t c)
{
    if (!is_scalar(c))
        return false;
    encode(out, c);
    return true;
}

std::string wide_to_utf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        encode(out, is_scalar(c) ? c : replacement);
    }
    return out;
}

} // namespace platform::sys
