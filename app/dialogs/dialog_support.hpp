#pragma once
// What the program's dialogs share: control access by id, spin buttons beside number fields,
// list double clicks and keys, and dialog layouts kept in the registry.

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"
#include "platform/win/window.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

using platform::win::HWND;

platform::win::control_window* control(HWND dlg, int id);
std::wstring item_text(HWND dlg, int id);
void set_item_text(HWND dlg, int id, const std::wstring& text);
bool is_checked(HWND dlg, int id);
void set_checked(HWND dlg, int id, bool on);
void enable_item(HWND dlg, int id, bool on);
void show_item(HWND dlg, int id, bool on);
// Selected item of a list or combo box, -1 when none.
int selection(HWND dlg, int id);
// Limits an edit to n characters.
void limit_text(HWND dlg, int id, unsigned n);

// The arrows of a spin control: each press moves the number in its buddy field within the range.
class spin : public htmlayout::event_handler {
public:
    spin() : htmlayout::event_handler(htmlayout::HANDLE_BEHAVIOR_EVENT) {}
    void attach(HWND dlg, int spin_id, int buddy_id, long low, long high, long pos);
    // The buddy's number when it is one within the range.
    std::optional<long> pos() const;

protected:
    bool on_event(htmlayout::element he, htmlayout::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    HWND dlg_ = nullptr;
    int buddy_ = 0;
    long low_ = 0, high_ = 0;
};

// Double clicks and key presses on a list: given to the callbacks, the key with the keyboard state.
class list_input : public htmlayout::event_handler {
public:
    list_input() : htmlayout::event_handler(htmlayout::HANDLE_MOUSE | htmlayout::HANDLE_KEY) {}
    void attach(HWND dlg, int list_id);
    std::function<void()> on_double_click;
    std::function<void(unsigned key, unsigned alt)> on_key_down;

protected:
    bool on_mouse(htmlayout::element he, htmlayout::element target, unsigned cmd, htmlayout::point pos, unsigned buttons,
                  unsigned alt) override;
    bool on_key(htmlayout::element he, htmlayout::element target, unsigned cmd, unsigned code, unsigned alt) override;
};

// Report lists: an element with a header row and a list of rows, each row cells in columns.
// The template gives <div class=listview ctl=..><div class=header></div><widget type=select
// class=rows></widget></div>; selection and keys are the list's own.
struct list_column {
    std::wstring title;
    int width = 100;
    bool right = false;
};
void list_set_columns(HWND dlg, int id, const std::vector<list_column>& columns);
// Appends a row; icon is a class of the row's first cell ("warning", "error"), empty for none.
int list_add_row(HWND dlg, int id, const std::vector<std::wstring>& cells, const std::wstring& icon = {});
int list_count(HWND dlg, int id);
std::wstring list_cell(HWND dlg, int id, int row, int column);
std::wstring list_icon(HWND dlg, int id, int row);
int list_column_width(HWND dlg, int id, int column);
std::vector<std::wstring> list_headers(HWND dlg, int id);

// A dialog layout under the program's registry key: integers by name. nullopt when the key or
// the child is missing; a value missing from a present child reads as 0.
std::optional<std::map<std::wstring, int>> read_layout(const std::wstring& child, const std::vector<std::wstring>& names);
void write_layout(const std::wstring& child, const std::vector<std::pair<std::wstring, int>>& values);

} // namespace dialogs
