/*
 * Gives the dialogs access to their controls by id, looking the control up anew on each call.
 * Apart from list_input::attach and the layout functions, a dialog that is no window or a missing
 * control is tolerated: setters do nothing and getters return empty text, false, 0 or -1. The list
 * functions share list() for the lookup and icon_classes for the images. The layout functions keep
 * named integers under the program's registry key.
 */
#include "app/dialogs/dialog_support.hpp"

#include "common/s11n/registry.hpp"
#include "common/s11n/storage.hpp"

#include "platform/win/ui.hpp"

#include <algorithm>

namespace dialogs {

using namespace platform::win;
using htmlayout::element;

control_window* control(HWND dlg, int id)
{
    if (!is_window(dlg))
        return nullptr;
    // The cast also gives null when the item exists but is of another class, so callers need just
    // one test.
    return dynamic_cast<control_window*>(dlg->item(id));
}

std::wstring item_text(HWND dlg, int id)
{
    HWND c = is_window(dlg) ? dlg->item(id) : nullptr;
    return c ? c->text() : std::wstring();
}

void set_item_text(HWND dlg, int id, const std::wstring& text)
{
    if (HWND c = is_window(dlg) ? dlg->item(id) : nullptr)
        c->set_text(text);
}

bool is_checked(HWND dlg, int id)
{
    HWND c = is_window(dlg) ? dlg->item(id) : nullptr;
    // Only BST_CHECKED counts; a box in the indeterminate state reads as not checked.
    return c && send_message(c, BM_GETCHECK) == BST_CHECKED;
}

void set_checked(HWND dlg, int id, bool on)
{
    if (HWND c = is_window(dlg) ? dlg->item(id) : nullptr)
        send_message(c, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
}

void enable_item(HWND dlg, int id, bool on)
{
    if (HWND c = is_window(dlg) ? dlg->item(id) : nullptr)
        c->enable(on);
}

void show_item(HWND dlg, int id, bool on)
{
    if (HWND c = is_window(dlg) ? dlg->item(id) : nullptr) {
        c->show(on ? SW_SHOW : SW_HIDE);
        // The page element is kept in step with the window: nullptr takes the attribute away, and
        // its mere presence, even with an empty value, hides the element.
        c->element().set_attribute("hidden", on ? nullptr : L"");
    }
}

int selection(HWND dlg, int id)
{
    auto* c = control(dlg, id);
    return c ? c->cur_sel() : -1;
}

void limit_text(HWND dlg, int id, unsigned n)
{
    if (HWND c = is_window(dlg) ? dlg->item(id) : nullptr)
        c->element().set_attribute("maxlength", std::to_wstring(n));
}

// ---- list box input ----

void list_input::attach(HWND dlg, int list_id)
{
    // The element is given a pointer to this object, so the list_input must live as long as it is
    // attached.
    if (HWND l = dlg->item(list_id))
        l->element().attach_event_handler(this, htmlayout::HANDLE_MOUSE);
}

bool list_input::on_mouse(element, element, unsigned cmd, htmlayout::point, unsigned, unsigned)
{
    // True marks the event as handled. Without a callback the double click is passed on like any
    // other mouse event.
    if (cmd == htmlayout::MOUSE_DCLICK && on_double_click) {
        on_double_click();
        return true;
    }
    return false;
}

// ---- spin ----

void set_spin(HWND dlg, int spin_id, int low, int high, int pos)
{
    HWND s = is_window(dlg) ? dlg->item(spin_id) : nullptr;
    if (!s)
        return;
    // The range goes first because a spin control keeps its position within its range: 200 sent
    // while the range is still 0 to 100 would end up as 100.
    send_message(s, UDM_SETRANGE32, static_cast<std::uintptr_t>(low), high);
    send_message(s, UDM_SETPOS32, 0, pos);
}

// ---- report lists ----

namespace {

// The position here is the image index, "warning" 0 and "error" 1. list_add_row turns a name into
// the index and list_icon turns it back, so both depend on this order.
const std::vector<std::wstring> icon_classes{L"warning", L"error"};

} // namespace

list_view* list(HWND dlg, int id)
{
    return is_window(dlg) ? dynamic_cast<list_view*>(dlg->item(id)) : nullptr;
}

void list_set_columns(HWND dlg, int id, const std::vector<list_column>& columns)
{
    auto* l = list(dlg, id);
    if (!l)
        return;
    l->set_image_list(icon_classes);
    // Inserting at column_count() appends, which keeps the given order. A second call adds its
    // columns after the existing ones.
    for (const auto& c : columns)
        l->insert_column(l->column_count(), c.title, c.right ? LVCFMT_RIGHT : LVCFMT_LEFT, c.width);
}

int list_add_row(HWND dlg, int id, const std::vector<std::wstring>& cells, const std::wstring& icon)
{
    auto* l = list(dlg, id);
    if (!l)
        return -1;
    const auto found = std::find(icon_classes.begin(), icon_classes.end(), icon);
    // An empty or unknown icon name gives -1, no image.
    const int image = found == icon_classes.end() ? -1 : static_cast<int>(found - icon_classes.begin());
    // The first cell creates the row and the others are set on the index it returns, so a row is
    // made even when cells is empty.
    const int row = l->add_item(cells.empty() ? std::wstring() : cells.front(), image);
    for (std::size_t i = 1; i < cells.size(); ++i)
        l->set_item_text(row, static_cast<int>(i), cells[i]);
    return row;
}

int list_count(HWND dlg, int id)
{
    auto* l = list(dlg, id);
    return l ? l->item_count() : 0;
}

std::wstring list_cell(HWND dlg, int id, int row, int column)
{
    auto* l = list(dlg, id);
    return l ? l->get_item_text(row, column) : std::wstring();
}

std::wstring list_icon(HWND dlg, int id, int row)
{
    auto* l = list(dlg, id);
    const int image = l ? l->get_item_image(row) : -1;
    // The range test covers a missing list and a row without an image, both -1, before the value
    // is used as an index.
    return image >= 0 && image < static_cast<int>(icon_classes.size()) ? icon_classes[static_cast<std::size_t>(image)]
                                                                       : std::wstring();
}

int list_column_width(HWND dlg, int id, int column)
{
    auto* l = list(dlg, id);
    return l ? l->get_column_width(column) : 0;
}

std::vector<std::wstring> list_headers(HWND dlg, int id)
{
    std::vector<std::wstring> out;
    if (auto* l = list(dlg, id))
        for (int i = 0; i < l->column_count(); ++i)
            out.push_back(l->column_text(i));
    return out;
}

int list_selection(HWND dlg, int id)
{
    auto* l = list(dlg, id);
    return l ? l->selected_index() : -1;
}

// ---- layouts ----

std::optional<std::map<std::wstring, int>> read_layout(const std::wstring& child,
                                                       const std::vector<std::wstring>& names)
{
    const std::wstring key = s11n::registry::app_reg_key();
    if (!s11n::registry::exists(key))
        return std::nullopt;
    s11n::storage root;
    s11n::registry::read(key, root);
    auto it = root.find(child);
    if (it == root.end())
        return std::nullopt;
    std::map<std::wstring, int> out;
    for (const auto& n : names) {
        // Reset for each name, so that a missing value cannot take over the one read before it.
        long long v = 0;
        it->get(n, v);
        out[n] = static_cast<int>(v);
    }
    return out;
}

void write_layout(const std::wstring& child, const std::vector<std::pair<std::wstring, int>>& values)
{
    // The tree holds just this child and its integers. It goes under the key that read_layout
    // reads, so child and value names must be the same in both calls.
    s11n::storage root(nullptr, L"ordik");
    auto& node = root.put_child(child);
    for (const auto& [name, v] : values)
        node.put(name, v);
    s11n::registry::write(s11n::registry::app_reg_key(), root);
}

} // namespace dialogs
