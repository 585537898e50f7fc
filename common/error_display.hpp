#pragma once
// The one way errors reach the user: the owner flashes and an error box shows the text.

#include "platform/win/window.hpp"

#include <boost/format.hpp>

#include <exception>
#include <string>
#include <vector>

using platform::win::HWND;

// Caption: in the edition lavo the string caption_id (0xFFFFFFFF: 131), otherwise always the
// program title (string 128); strings of the executable.
void show_error(HWND owner, const std::exception& e, unsigned caption_id = 0xFFFFFFFF);
void show_error(HWND owner, const boost::wformat& f, unsigned caption_id = 0xFFFFFFFF);
void show_error(HWND owner, const wchar_t* text, unsigned caption_id = 0xFFFFFFFF);
// The same with a warning's icon: something did not happen as asked, though nothing failed.
void show_warning(HWND owner, const std::wstring& text);
// The message that tells a read's notes (what the configuration keeps otherwise than the
// controller) to the user.
std::wstring read_notes_text(const std::vector<std::wstring>& notes);
