#pragma once
// Fixed-width Windows-1251 text fields of controller records.

#include "model/bytes.hpp"

#include <string>

namespace ORDIK_MODULE_NS {

// Writes exactly `width` bytes: the text cut or padded with spaces; a character that
// Windows-1251 lacks becomes a space.
void pack_text(byte_t* dest, unsigned width, std::wstring const& text);

// Reads up to `width` bytes or the first zero byte; with `trim` trailing white space is removed.
// Decoding is the exact inverse of pack_text over the whole code page.
std::wstring unpack_text(byte_t const* src, unsigned width, bool trim);

} // namespace ORDIK_MODULE_NS
