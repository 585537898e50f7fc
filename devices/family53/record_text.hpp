#pragma once
// Texts of the family's records in the controller's own 8-bit character set.

#include "model/bytes.hpp"
#include "common/protocol.hpp"

#include <array>
#include <cctype>
#include <string>

namespace kit::family53 {

// The text as a field of `width` bytes gives it back.
inline std::wstring held_ctext(std::wstring const& text, unsigned width)
{
    std::string buf(width, ' ');
    protocol::encode_str(text, buf.data(), width);
    return protocol::decode_str(buf.data(), width);
}

// The Cyrillic letter the character set sends as the Latin letter `c`, or 0.
inline wchar_t cyrillic_twin(wchar_t c)
{
    static auto const twins = [] {
        std::array<wchar_t, 0x80> t{};
        for (wchar_t y = 0x0410; y <= 0x044F; ++y) {
            char b = 0;
            protocol::encode_str(std::wstring(1, y), &b, 1);
            if (auto const u = static_cast<unsigned char>(b); u < 0x80 && std::isalpha(u))
                t[u] = y;
        }
        return t;
    }();
    return c >= 0 && c < 0x80 ? twins[std::size_t(c)] : 0;
}

// The text read with each word in its own letters: the character set sends a Cyrillic letter shaped
// like a Latin one as that Latin letter, so in a word holding a Cyrillic letter and no Latin letter
// without a twin the twins are Cyrillic again (T, o, к reads «Ток»). A word of twins alone stays Latin.
inline std::wstring cyrillic_words(std::wstring text)
{
    auto const latin = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    auto const cyrillic = [](wchar_t c) { return c >= 0x0400 && c <= 0x04FF; };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        bool own = false;
        bool foreign = false;
        for (; end < text.size() && (latin(text[end]) || cyrillic(text[end])); ++end) {
            own = own || cyrillic(text[end]);
            foreign = foreign || (latin(text[end]) && !cyrillic_twin(text[end]));
        }
        if (own && !foreign)
            for (std::size_t k = i; k < end; ++k)
                if (wchar_t const y = cyrillic_twin(text[k]))
                    text[k] = y;
        i = end > i ? end : i + 1;
    }
    return text;
}

// What a read of a field of `width` bytes leaves of the text `own`: the text itself where the field
// holds it as `read` (a letter the character set keeps as its Latin twin keeps the document's), else
// the text read in its words' own letters.
inline std::wstring read_ctext(std::wstring const& own, std::wstring read, unsigned width)
{
    return own == read || held_ctext(own, width) == read ? own : cyrillic_words(std::move(read));
}

// A field entry's codec: `width` bytes at `at`, blank-padded, read back without trailing blanks;
// with `keep` (a text stored as typed) a read leaves the text it reads over where the field holds
// that alike, and gives a word in Cyrillic letters back in them.
struct ctext {
    static constexpr bool placed = true;
    unsigned at;
    unsigned width;
    bool keep = false;
    void pack(byte_t* r, std::wstring const& v) const { protocol::encode_str(v, r + at, width); }
    void unpack(byte_t const* r, std::wstring& v) const
    {
        std::wstring read = protocol::decode_str(r + at, width);
        v = keep ? read_ctext(v, std::move(read), width) : std::move(read);
    }
};

// Texts are equal when a field of `width` bytes holds them alike.
inline auto ctext_eq(unsigned width)
{
    return [width](std::wstring const& a, std::wstring const& b) {
        return a == b || held_ctext(a, width) == held_ctext(b, width);
    };
}

} // namespace kit::family53
