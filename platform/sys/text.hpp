#pragma once
// Small text helpers shared by the whole tree: ASCII case, trimming, base64.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sys {

// ASCII letters in lower case; every other byte as it is (no locale is consulted).
std::string ascii_lower(std::string_view s);
wchar_t ascii_lower(wchar_t c);
// Whether `s` starts with `prefix`, ASCII letters of either case alike.
bool starts_with_any_case(std::string_view s, std::string_view prefix);

// Without the leading and trailing characters of `blanks` (by default the ASCII white space).
std::string_view trim(std::string_view s, std::string_view blanks = " \t\n\v\f\r");
std::wstring_view trim(std::wstring_view s, std::wstring_view blanks = L" \t\n\v\f\r");

// Standard base64 with "=" padding.
std::string base64_encode(std::span<const unsigned char> bytes);
// The bytes of base64 text; characters outside the alphabet (padding, line breaks) are skipped.
std::vector<unsigned char> base64_decode(std::string_view text);

} // namespace platform::sys
