#pragma once
// Fixed-width Windows-1251 text fields of controller records.

#include "model/bytes.hpp"

#include <string>

namespace kit {

// Writes exactly `width` bytes: the text cut or padded with spaces; a character that
// Windows-1251 lacks becomes a space.
void pack_text(byte_t* dest, unsigned width, std::wstring const& text);

// Reads up to `width` bytes or the first zero byte; with `trim` trailing white space is removed.
// Decoding is the exact inverse of pack_text over the whole code page but the control characters
// other than tab, line feed and carriage return: no document can hold them, they read as blanks.
std::wstring unpack_text(byte_t const* src, unsigned width, bool trim);

// The text as a field of `width` bytes gives it back: cut, with blanks for characters the code
// page lacks, and trimmed like unpack_text.
std::wstring held_text(std::wstring const& text, unsigned width, bool trim);
// A trimmed field of `width` bytes gives the text back so, in the characters the controller shows.
std::wstring record_text(std::wstring const& s, unsigned width);
// Texts are equal when a trimmed record field of `width` bytes holds them alike.
inline bool same_text(std::wstring const& a, std::wstring const& b, unsigned width)
{
    return a == b || record_text(a, width) == record_text(b, width);
}

// What a read of a field of `width` bytes leaves of the text `own`: the text itself where the field
// holds it as `read` (a Cyrillic letter the controller keeps in its Latin form keeps its letter), else
// the text read.
inline std::wstring read_text(std::wstring const& own, std::wstring const& read, unsigned width)
{
    return same_text(own, read, width) ? own : read;
}

} // namespace kit
