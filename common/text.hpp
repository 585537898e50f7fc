#pragma once
// Conversions between the program's wide texts and UTF-8.

#include <string>

// Wide text to UTF-8. A lone surrogate throws std::runtime_error ("unicode: ...").
std::string utf16_to_utf8(const std::wstring& text);

// UTF-8 to wide text. Ill-formed input throws std::runtime_error ("unicode: ...").
std::wstring utf8_to_utf16(const std::string& text);
std::wstring utf8_to_utf16(const char* text);
