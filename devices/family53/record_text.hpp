#pragma once
// Texts of the family's records in the controller's own 8-bit character set.

#include "model/bytes.hpp"
#include "common/protocol.hpp"

#include <string>

namespace kit::family53 {

// A field entry's codec: `width` bytes at `at`, blank-padded, read back without trailing blanks.
struct ctext {
    static constexpr bool placed = true;
    unsigned at;
    unsigned width;
    void pack(byte_t* r, std::wstring const& v) const { protocol::encode_str(v, r + at, width); }
    void unpack(byte_t const* r, std::wstring& v) const { v = protocol::decode_str(r + at, width); }
};

// The text as a field of `width` bytes gives it back.
inline std::wstring held_ctext(std::wstring const& text, unsigned width)
{
    std::string buf(width, ' ');
    protocol::encode_str(text, buf.data(), width);
    return protocol::decode_str(buf.data(), width);
}

// Texts are equal when a field of `width` bytes holds them alike.
inline auto ctext_eq(unsigned width)
{
    return [width](std::wstring const& a, std::wstring const& b) {
        return a == b || held_ctext(a, width) == held_ctext(b, width);
    };
}

} // namespace kit::family53
