#pragma once
// UTF-8 at every boundary, std::wstring (UTF-32) inside.

#include <string>
#include <string_view>

namespace platform::sys {

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding goes on.
std::wstring utf8_to_wide(std::string_view text);
// Encodes to UTF-8; a value that is no Unicode scalar becomes U+FFFD.
std::string wide_to_utf8(std::wstring_view text);
// Appends the UTF-8 form of one character; false, with nothing appended, when the value is
// no Unicode scalar (a surrogate or above U+10FFFF).
bool append_utf8(std::string& out, char32_t c);
// True when the text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

} // namespace platform::sys
