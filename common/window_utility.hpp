#pragma once
// Message boxes, the message pump and the dialog-control helpers of the user-interface thread.

#include "platform/win/window.hpp"

#include <string>

using platform::win::HWND;

// Information box with OK; an empty caption is the program title (string 128 of the executable).
void notify(HWND owner, const std::wstring& text, const std::wstring& caption = {});
// Warning box with Yes and No; true for Yes; an empty caption is the program title.
bool confirm(HWND owner, const std::wstring& text, const std::wstring& caption = {});
// Flashes the caption and task-bar button three times.
void flash_window(HWND h);
// Dispatches every message waiting for h (null: for every window) and returns when none is left.
void process_messages(HWND h);

// Controls by dialog and id, or by window.
void set_dlg_item_text(HWND dlg, int id, const std::wstring& text);
std::wstring dlg_item_text(HWND dlg, int id);
void set_wnd_text(HWND h, const std::wstring& text);
std::wstring wnd_text(HWND h);
void set_dlg_item_int(HWND dlg, int id, int value);
void set_dlg_item_int(HWND dlg, int id, unsigned value);
// True when the text is a number; value is stored in any case (0 when it is not).
bool dlg_item_int(HWND dlg, int id, int& value);
bool dlg_item_int(HWND dlg, int id, unsigned& value);
// The float's stored text form ("%.9g"); reading takes a decimal point only and keeps value on failure.
void set_dlg_item_float(HWND dlg, int id, float value);
bool dlg_item_float(HWND dlg, int id, float& value);
void set_dlg_item_check(HWND dlg, int id, bool on);
bool dlg_item_check(HWND dlg, int id);
// The selected entry's text; empty when nothing is selected.
std::wstring combo_box_text(HWND combo);
std::wstring list_box_text(HWND list);
