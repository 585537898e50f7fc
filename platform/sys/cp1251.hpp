#pragma once
// Windows-1251 by our own tables; the process locale is never consulted.

#include <string>
#include <string_view>

namespace platform::sys {

// The character of a byte. 0x98, which the code page leaves unmapped, becomes U+0098 (as Windows
// does), so every byte converts back to itself.
wchar_t cp1251_char(unsigned char byte);
// The byte of a character; -1 when the code page has none.
int cp1251_byte(wchar_t c);

std::wstring cp1251_to_wide(std::string_view bytes);
// Characters the code page lacks become the replacement byte.
std::string wide_to_cp1251(std::wstring_view text, char replacement = '?');

} // namespace platform::sys
