#include "platform/win/control.hpp"

#include <algorithm>

namespace platform::win {

using elem = htmlayout::element;

control_window::kind control_window::type() {
    elem e = element();
    const std::string tag = e.get_element_type();
    if (tag == "progress") return kind::progress;
    switch (e.get_ctl_type()) {
    case htmlayout::CTL_CHECKBOX:
    case htmlayout::CTL_RADIO:
        return kind::check;
    case htmlayout::CTL_SELECT_SINGLE:
    case htmlayout::CTL_SELECT_MULTIPLE:
    case htmlayout::CTL_DD_SELECT:
        return kind::list;
    case htmlayout::CTL_EDIT:
    case htmlayout::CTL_NUMERIC:
    case htmlayout::CTL_TEXTAREA:
    case htmlayout::CTL_PASSWORD:
    case htmlayout::CTL_DECIMAL:
    case htmlayout::CTL_CURRENCY:
    case htmlayout::CTL_MASKED:
    case htmlayout::CTL_DATE:
    case htmlayout::CTL_TIME:
        return kind::edit;
    default:
        return tag == "select" ? kind::list : kind::text;
    }
}

std::vector<elem> control_window::options() { return element().find_all("option"); }

int control_window::add_string(const std::wstring& text) {
    elem e = element();
    elem box = e.find_first("popup");
    if (!box) box = e;
    const int index = count();
    elem o = elem::create("option", text);
    box.append(o);
    o.set_attribute("value", std::to_wstring(index));
    return index;
}

int control_window::count() { return static_cast<int>(options().size()); }

int control_window::cur_sel() {
    auto all = options();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get_state(htmlayout::STATE_CURRENT)) return static_cast<int>(i);
    return -1;
}

bool control_window::set_cur_sel(int index) {
    auto all = options();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        for (auto& o : all) o.set_state(0, htmlayout::STATE_CURRENT);
        return false;
    }
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (i != index) all[i].set_state(0, htmlayout::STATE_CURRENT);
    all[index].set_state(htmlayout::STATE_CURRENT);
    element().set_value(all[index].get_attribute_value("value"));
    return true;
}

std::wstring control_window::item_text(int index) {
    auto all = options();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[index].text() : std::wstring();
}

void control_window::reset_content() {
    for (auto& o : options()) o.destroy();
}

int control_window::set_pos(int pos) {
    const int old = bar_.pos;
    bar_.pos = std::clamp(pos, bar_.low, bar_.high);
    elem e = element();
    e.set_attribute("max", std::to_wstring(bar_.high - bar_.low));
    e.set_attribute("value", std::to_wstring(bar_.pos - bar_.low));
    return old;
}

std::intptr_t control_window::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    switch (msg) {
    case BM_GETCHECK:
        return element().get_state(htmlayout::STATE_CHECKED) ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (wparam == BST_CHECKED) element().set_state(htmlayout::STATE_CHECKED);
        else element().set_state(0, htmlayout::STATE_CHECKED);
        return 0;
    case PBM_SETRANGE: {
        const auto old = make_lparam(static_cast<unsigned>(bar_.low), static_cast<unsigned>(bar_.high));
        bar_.low = static_cast<int>(loword(static_cast<std::uintptr_t>(lparam)));
        bar_.high = static_cast<int>(hiword(static_cast<std::uintptr_t>(lparam)));
        set_pos(bar_.pos);
        return old;
    }
    case PBM_SETRANGE32:
        bar_.low = static_cast<int>(wparam);
        bar_.high = static_cast<int>(lparam);
        set_pos(bar_.pos);
        return 0;
    case PBM_GETRANGE:
        return wparam ? bar_.low : bar_.high;
    case PBM_SETPOS:
        return set_pos(static_cast<int>(wparam));
    case PBM_DELTAPOS:
        return set_pos(bar_.pos + static_cast<int>(wparam));
    case PBM_SETSTEP: {
        const int old = bar_.step;
        bar_.step = static_cast<int>(wparam);
        return old;
    }
    case PBM_STEPIT: {
        // Past the upper limit the bar starts over from the lower one.
        const int next = bar_.pos + bar_.step;
        return set_pos(next > bar_.high ? bar_.low : next);
    }
    case PBM_GETPOS:
        return bar_.pos;
    case CB_ADDSTRING:
    case LB_ADDSTRING:
        return add_string(lparam ? reinterpret_cast<const wchar_t*>(lparam) : L"");
    case CB_GETCOUNT:
    case LB_GETCOUNT:
        return count();
    case CB_GETCURSEL:
    case LB_GETCURSEL:
        return cur_sel();
    case CB_SETCURSEL:
    case LB_SETCURSEL:
        return set_cur_sel(static_cast<int>(wparam)) ? static_cast<int>(wparam) : CB_ERR;
    case CB_RESETCONTENT:
    case LB_RESETCONTENT:
        reset_content();
        return 0;
    default:
        return window::do_message(msg, wparam, lparam);
    }
}

std::wstring control_window::do_get_text() const {
    auto* self = const_cast<control_window*>(this);
    elem e = self->element();
    if (!e) return {};
    switch (self->type()) {
    case kind::edit:
        return e.get_value().to_string();
    case kind::list: {
        const int i = self->cur_sel();
        return i < 0 ? std::wstring() : self->item_text(i);
    }
    default:
        return e.text();
    }
}

void control_window::do_set_text(const std::wstring& text) {
    elem e = element();
    if (!e) return;
    if (type() == kind::edit) e.set_value(htmlayout::value(text));
    else e.set_text(text);
}

} // namespace platform::win
