#pragma once
// Small text and number helpers.

#include <string>

// Bytes of a code page to text (1251 and 0 for Windows-1251, 65001 for UTF-8, 20127 ASCII);
// a length of 0xFFFFFFFF reads up to the terminating NUL.
std::wstring ansi_to_utf16(const char* text, unsigned length, unsigned code_page);

// Lower-case hexadecimal, zero-padded to width digits (at most 8).
std::wstring hex_str(unsigned value, unsigned width);

// Every '.' becomes ','.
void replace_dots(std::wstring& text);

// x truncated to n decimals (n at most 6).
float cut(float x, unsigned n);

// False only for the address 0.0.0.0.
bool is_valid_ip(const std::wstring& text);

bool is_windows_xp_or_later();
bool is_theme_active(const wchar_t* name);
