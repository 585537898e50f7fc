#include "common/text.hpp"

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

void put_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        return;
    }
    int extra;
    unsigned char lead;
    if (cp < 0x800) {
        extra = 1;
        lead = 0xC0;
    } else if (cp < 0x10000) {
        extra = 2;
        lead = 0xE0;
    } else if (cp <= 0x1FFFFF) {
        extra = 3;
        lead = 0xF0;
    } else if (cp <= 0x3FFFFFF) {
        extra = 4;
        lead = 0xF8;
    } else {
        extra = 5;
        lead = 0xFC;
    }
    out.push_back(static_cast<char>(lead | (cp >> (6 * extra))));
    for (int i = extra - 1; i >= 0; --i)
        out.push_back(static_cast<char>(0x80 | ((cp >> (6 * i)) & 0x3F)));
}

std::wstring decode(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i++]);
        if (b < 0x80) {
            out.push_back(static_cast<wchar_t>(b));
            continue;
        }
        if (b < 0xC0)
            throw std::runtime_error("unicode: ill-defined utf8 (< 192)");
        if (b >= 0xFE)
            throw std::runtime_error("unicode: ill-defined utf8 (>= 254)");
        std::size_t extra;
        char32_t cp;
        if (b < 0xE0) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b < 0xF0) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b < 0xF8) {
            extra = 3;
            cp = b & 0x07;
        } else if (b < 0xFC) {
            extra = 4;
            cp = b & 0x03;
        } else {
            extra = 5;
            cp = b & 0x01;
        }
        if (text.size() - i < extra)
            throw std::runtime_error("unicode: utf32 conversion ran out of input");
        for (std::size_t k = 0; k < extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x7F);
        // Wide strings hold whole code points here, so no surrogate pairs are made.
        out.push_back(static_cast<wchar_t>(cp));
    }
    return out;
}

} // namespace

std::string utf16_to_utf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto cp = static_cast<char32_t>(text[i]);
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            throw std::runtime_error("unicode: utf16 low surrogate found without high surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A pair that came in from UTF-16 data; a high surrogate needs its low half.
            if (i + 1 == text.size())
                throw std::runtime_error("unicode: utf16 high surrogate found without low surrogate");
            auto next = static_cast<char32_t>(text[i + 1]);
            if (next < 0xDC00 || next > 0xDFFF)
                throw std::runtime_error("unicode: utf16 high surrogate found without low surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
            ++i;
        }
        put_utf8(out, cp);
    }
    return out;
}

std::wstring utf8_to_utf16(const std::string& text)
{
    return decode(text);
}

std::wstring utf8_to_utf16(const char* text)
{
    return decode(std::string_view(text, std::strlen(text)));
}
