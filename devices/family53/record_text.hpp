#pragma once
// Texts of the family's records in the controller's own 8-bit character set.

#include "model/bytes.hpp"
#include "common/protocol.hpp"

#include <string>

namespace kit::family53 {

// The text as a field of `width` bytes gives it back.
inline std::wstring held_ctext(std::wstring const& text, unsigned width)
{
    std::string buf(width, ' ');
    protocol::encode_str(text, buf.data(), width);
    return protocol::decode_str(buf.data(), width);
}

// What a read of a field of `width` bytes leaves of the text `own`: the text itself where the field
// holds it as `read` (a letter the character set keeps as its Latin twin keeps the document's), else
// the text read.
inline std::wstring read_ctext(std::wstring const& own, std::wstring read, unsigned width)
{
    return own == read || held_ctext(own, width) == read ? own : read;
}

// A field entry's codec: `width` bytes at `at`, blank-padded, read back without trailing blanks;
// with `keep` a read leaves the text it reads over where the field holds that alike.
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
