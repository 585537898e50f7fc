#include "app/dialogs/dialog_support.hpp"

#include "s11n/registry.hpp"
#include "s11n/storage.hpp"

#include "platform/win/ui.hpp"

#include <algorithm>

namespace dialogs {

using namespace platform::win;
using htmlayout::element;

control_window* control(HWND dlg, int id)
{
    if (!is_window(dlg))
        return nullptr;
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

// ---- spin ----

void spin::attach(HWND dlg, int spin_id, int buddy_id, long low, long high, long pos)
{
    dlg_ = dlg;
    buddy_ = buddy_id;
    low_ = low;
    high_ = high;
    if (HWND b = dlg->item(buddy_id)) {
        element e = b->element();
        e.set_attribute("min", std::to_wstring(low));
        e.set_attribute("max", std::to_wstring(high));
        b->set_text(std::to_wstring(std::clamp(pos, low, high)));
    }
    if (HWND s = dlg->item(spin_id))
        s->element().attach_event_handler(this, htmlayout::HANDLE_BEHAVIOR_EVENT);
}

std::optional<long> spin::pos() const
{
    const std::wstring t = item_text(dlg_, buddy_);
    if (t.empty() || t.size() > 10 || !std::all_of(t.begin(), t.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return std::nullopt;
    const long long v = std::stoll(t);
    if (v < low_ || v > high_)
        return std::nullopt;
    return static_cast<long>(v);
}

bool spin::on_event(element he, element target, unsigned cmd, std::uintptr_t)
{
    if (cmd != htmlayout::BUTTON_CLICK || !is_window(dlg_))
        return false;
    const bool up = target.select_parent(".up") != element();
    if (!up && target.select_parent(".down") == element())
        return false;
    HWND s = nullptr;
    for (HWND c : dlg_->children())
        if (c->element() == he)
            s = c;
    if (s && !s->enabled())
        return true;
    long v = pos().value_or(up ? low_ - 1 : high_ + 1);
    v = std::clamp(up ? v + 1 : v - 1, low_, high_);
    set_item_text(dlg_, buddy_, std::to_wstring(v));
    return true;
}

// ---- list input ----

void list_input::attach(HWND dlg, int list_id)
{
    if (HWND l = dlg->item(list_id))
        l->element().attach_event_handler(this, htmlayout::HANDLE_MOUSE | htmlayout::HANDLE_KEY);
}

bool list_input::on_mouse(element, element, unsigned cmd, htmlayout::point, unsigned, unsigned)
{
    if (cmd == htmlayout::MOUSE_DCLICK && on_double_click) {
        on_double_click();
        return true;
    }
    return false;
}

bool list_input::on_key(element, element, unsigned cmd, unsigned code, unsigned alt)
{
    if (cmd == htmlayout::KEY_DOWN && on_key_down)
        on_key_down(code, alt);
    return false;
}

// ---- report lists ----

namespace {

element list_element(HWND dlg, int id)
{
    HWND c = is_window(dlg) ? dlg->item(id) : nullptr;
    return c ? c->element() : element();
}

std::vector<element> list_rows(HWND dlg, int id)
{
    element l = list_element(dlg, id);
    return l ? l.find_all("option") : std::vector<element>();
}

void set_width(element e, int width)
{
    e.set_style_attribute("width", (std::to_wstring(width) + L"px").c_str());
    e.set_attribute("width", std::to_wstring(width));
}

} // namespace

void list_set_columns(HWND dlg, int id, const std::vector<list_column>& columns)
{
    element l = list_element(dlg, id);
    element header = l ? l.find_first(".header") : element();
    if (!header)
        return;
    header.clear();
    for (const auto& c : columns) {
        element h = element::create("span", c.title);
        header.append(h);
        h.set_attribute("class", c.right ? L"column right" : L"column");
        set_width(h, c.width);
    }
}

int list_add_row(HWND dlg, int id, const std::vector<std::wstring>& cells, const std::wstring& icon)
{
    element l = list_element(dlg, id);
    element rows = l ? l.find_first(".rows") : element();
    if (!rows)
        return -1;
    auto headers = l.find_all(".header .column");
    const int index = list_count(dlg, id);
    element row = element::create("option");
    rows.append(row);
    row.set_attribute("value", std::to_wstring(index));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        element cell = element::create("span", cells[i]);
        row.append(cell);
        std::wstring cls = L"cell";
        if (i == 0 && !icon.empty())
            cls += L" icon " + icon;
        if (i < headers.size() && headers[i].get_attribute("class") == L"column right")
            cls += L" right";
        cell.set_attribute("class", cls);
        if (i < headers.size())
            set_width(cell, headers[i].get_attribute_int("width", 100));
    }
    return index;
}

int list_count(HWND dlg, int id) { return static_cast<int>(list_rows(dlg, id).size()); }

std::wstring list_cell(HWND dlg, int id, int row, int column)
{
    auto rows = list_rows(dlg, id);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    auto cells = rows[static_cast<std::size_t>(row)].find_all(".cell");
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)].text()
                                                                   : std::wstring();
}

std::wstring list_icon(HWND dlg, int id, int row)
{
    auto rows = list_rows(dlg, id);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    element first = rows[static_cast<std::size_t>(row)].find_first(".cell");
    if (!first)
        return {};
    if (first.test(".warning"))
        return L"warning";
    if (first.test(".error"))
        return L"error";
    return {};
}

int list_column_width(HWND dlg, int id, int column)
{
    element l = list_element(dlg, id);
    auto headers = l ? l.find_all(".header .column") : std::vector<element>();
    return column >= 0 && column < static_cast<int>(headers.size())
        ? headers[static_cast<std::size_t>(column)].get_attribute_int("width", 0)
        : 0;
}

std::vector<std::wstring> list_headers(HWND dlg, int id)
{
    std::vector<std::wstring> out;
    element l = list_element(dlg, id);
    if (l)
        for (element h : l.find_all(".header .column"))
            out.push_back(h.text());
    return out;
}

// ---- layouts ----

std::optional<std::map<std::wstring, int>> read_layout(const std::wstring& child, const std::vector<std::wstring>& names)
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
        long long v = 0;
        it->get(n, v);
        out[n] = static_cast<int>(v);
    }
    return out;
}

void write_layout(const std::wstring& child, const std::vector<std::pair<std::wstring, int>>& values)
{
    s11n::storage root(nullptr, L"ordik");
    auto& node = root.put_child(child);
    for (const auto& [name, v] : values)
        node.put(name, v);
    s11n::registry::write(s11n::registry::app_reg_key(), root);
}

} // namespace dialogs
