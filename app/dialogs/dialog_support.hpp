#pragma once
// What the program's dialogs share: control access by id, spin controls, report lists,
// list box double clicks, and dialog layouts kept in the registry.

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"
#include "platform/win/list_view.hpp"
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

// Double clicks on a list box, given to the callback.
class list_input : public htmlayout::event_handler {
public:
    list_input() : htmlayout::event_handler(htmlayout::HANDLE_MOUSE) {}
    void attach(HWND dlg, int list_id);
    std::function<void()> on_double_click;

protected:
    bool on_mouse(htmlayout::element he, htmlayout::element target, unsigned cmd, htmlayout::point pos,
                  unsigned buttons, unsigned alt) override;
};

// Spin controls: range and position, written into the buddy.
void set_spin(HWND dlg, int spin_id, int low, int high, int pos);

// Report lists (list views): columns, rows of cells with an icon class.
struct list_column {
    std::wstring title;
    int width = 100;
    bool right = false;
};
platform::win::list_view* list(HWND dlg, int id);
void list_set_columns(HWND dlg, int id, const std::vector<list_column>& columns);
// Appends a row; icon: an image class ("warning", "error"), empty for none.
int list_add_row(HWND dlg, int id, const std::vector<std::wstring>& cells, const std::wstring& icon = {});
int list_count(HWND dlg, int id);
std::wstring list_cell(HWND dlg, int id, int row, int column);
std::wstring list_icon(HWND dlg, int id, int row);
int list_column_width(HWND dlg, int id, int column);
std::vector<std::wstring> list_headers(HWND dlg, int id);
int list_selection(HWND dlg, int id);

// A dialog layout under the program's registry key: integers by name. nullopt when the key or
// the child is missing; a value missing from a present child reads as 0.
std::optional<std::map<std::wstring, int>> read_layout(const std::wstring& child,
                                                       const std::vector<std::wstring>& names);
void write_layout(const std::wstring& child, const std::vector<std::pair<std::wstring, int>>& values);

} // namespace dialogs
