#pragma once
// Letter case and white space by fixed rules, never by the process locale: Latin letters
// and the Cyrillic letters of Windows-1251 fold; every other character stays as it is.

#include <string>
#include <string_view>

namespace kit {

wchar_t fold_lower(wchar_t c);
wchar_t fold_upper(wchar_t c);
std::wstring fold_lower(std::wstring_view text);
std::wstring fold_upper(std::wstring_view text);

// The white space of formula texts: the ASCII controls 9-13, the blank and the other
// Unicode spaces.
bool is_space(wchar_t c);

} // namespace kit
