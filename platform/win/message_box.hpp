#pragma once
// Message boxes: a text, a caption, an icon and a row of buttons; modal to the caller.

#include "platform/win/window.hpp"

#include <string>

namespace platform::win {

// type: MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL with MB_ICONERROR, MB_ICONWARNING,
// MB_ICONINFORMATION or MB_ICONQUESTION. Returns the id of the button chosen (IDOK ...).
// The texts are shown as plain text.
int message_box(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type);

} // namespace platform::win
