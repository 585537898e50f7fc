/*
 * Lets an element of a document be used like a native control: window messages for check boxes,
 * lists and progress bars are carried out on the element's states, attributes and options.
 * do_message() picks the operation, and messages it does not know go to the base window. Check
 * state, selection and text live in the document and are read from it each time; only the progress
 * bar's range, position and step are kept here, in bar_. Notifications go to the parent window,
 * either sent or posted. make_control_window() picks the class for an element.
 */
#include "platform/win/control.hpp"

#include "platform/win/date_time.hpp"
#include "platform/win/ip_address.hpp"
#include "platform/win/list_view.hpp"
#include "platform/win/tree_view.hpp"
#include "platform/win/ui.hpp"
#include "platform/win/up_down.hpp"

#include <algorithm>

namespace platform::win {

using elem = htmlayout::element;

// Worked out anew at each call. The progress tag is tested first, and a select whose control type
// is none of those listed still counts as a list.
control_window::kind control_window::type()
{
    elem e = element();
    const std::string tag = e.get_element_type();
    if (tag == "progress")
        return kind::progress;
    switch (e.get_ctl_type()) {
    case htmlayout::CTL_CHECKBOX:
    case htmlayout::CTL_RADIO: return kind::check;
    case htmlayout::CTL_SELECT_SINGLE:
    case htmlayout::CTL_SELECT_MULTIPLE:
    case htmlayout::CTL_DD_SELECT: return kind::list;
    case htmlayout::CTL_EDIT:
    case htmlayout::CTL_NUMERIC:
    case htmlayout::CTL_TEXTAREA:
    case htmlayout::CTL_PASSWORD:
    case htmlayout::CTL_DECIMAL:
    case htmlayout::CTL_CURRENCY:
    case htmlayout::CTL_MASKED:
    case htmlayout::CTL_DATE:
    case htmlayout::CTL_TIME: return kind::edit;
    default: return tag == "select" ? kind::list : kind::text;
    }
}

// In document order, which is what makes a position in this vector the item index of the list
// messages.
std::vector<elem> control_window::options()
{
    return element().find_all("option");
}

// The index is taken before the option is added, so it is the new item's position: the third item
// gets index 2 and the value "2". set_cur_sel() later uses that value.
int control_window::add_string(const std::wstring& text)
{
    elem e = element();
    // A drop-down keeps its options in a popup element; a plain list holds them itself.
    elem box = e.find_first("popup");
    if (!box)
        box = e;
    const int index = count();
    elem o = elem::create("option", text);
    box.append(o);
    o.set_attribute("value", std::to_wstring(index));
    return index;
}

int control_window::count()
{
    return static_cast<int>(options().size());
}

// Returns the first option marked current, or -1 when there is none.
int control_window::cur_sel()
{
    auto all = options();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get_state(htmlayout::STATE_CURRENT))
            return static_cast<int>(i);
    return -1;
}

bool control_window::set_cur_sel(int index)
{
    auto all = options();
    // An index out of range, -1 included, clears the selection and reports false, so the caller of
    // the message gets CB_ERR even when clearing was the aim.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        for (auto& o : all)
            o.set_state(0, htmlayout::STATE_CURRENT);
        return false;
    }
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (i != index)
            all[i].set_state(0, htmlayout::STATE_CURRENT);
    all[index].set_state(htmlayout::STATE_CURRENT);
    // The state marks the option, and the value makes the control itself show it; both have to
    // agree.
    element().set_value(all[index].get_attribute_value("value"));
    return true;
}

std::wstring control_window::item_text(int index)
{
    auto all = options();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[index].text() : std::wstring();
}

void control_window::reset_content()
{
    // Goes over a vector made beforehand, so destroying the options does not disturb the loop.
    for (auto& o : options())
        o.destroy();
}

// Returns the position before the change, as PBM_SETPOS and its relatives answer. The element
// counts from 0, so both numbers are shifted by the lower limit: in a range of 10 to 60, position
// 35 is written as max 50 and value 25. The lower limit must not be above the upper one, which
// std::clamp requires.
int control_window::set_pos(int pos)
{
    const int old = bar_.pos;
    bar_.pos = std::clamp(pos, bar_.low, bar_.high);
    elem e = element();
    e.set_attribute("max", std::to_wstring(bar_.high - bar_.low));
    e.set_attribute("value", std::to_wstring(bar_.pos - bar_.low));
    return old;
}

std::intptr_t control_window::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (msg) {
    case BM_GETCHECK: return element().get_state(htmlayout::STATE_CHECKED) ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (wparam == BST_CHECKED)
            element().set_state(htmlayout::STATE_CHECKED);
        else
            element().set_state(0, htmlayout::STATE_CHECKED);
        return 0;
    case PBM_SETRANGE: {
        const auto old = make_lparam(static_cast<unsigned>(bar_.low), static_cast<unsigned>(bar_.high));
        // This message packs both limits into lparam as 16-bit halves; PBM_SETRANGE32 brings them
        // as whole numbers.
        bar_.low = static_cast<int>(loword(static_cast<std::uintptr_t>(lparam)));
        bar_.high = static_cast<int>(hiword(static_cast<std::uintptr_t>(lparam)));
        // Setting the same position again brings it into the new range and writes the new maximum
        // to the element.
        set_pos(bar_.pos);
        return old;
    }
    case PBM_SETRANGE32:
        bar_.low = static_cast<int>(wparam);
        bar_.high = static_cast<int>(lparam);
        set_pos(bar_.pos);
        return 0;
    // A nonzero wparam asks for the lower limit, zero for the upper.
    case PBM_GETRANGE: return wparam ? bar_.low : bar_.high;
    case PBM_SETPOS: return set_pos(static_cast<int>(wparam));
    // wparam is read as a signed number, so a negative step moves the bar back.
    case PBM_DELTAPOS: return set_pos(bar_.pos + static_cast<int>(wparam));
    case PBM_SETSTEP: {
        const int old = bar_.step;
        bar_.step = static_cast<int>(wparam);
        return old;
    }
    case PBM_STEPIT: {
        // Past the upper limit the bar starts over from the lower one.
        const int next = bar_.pos + bar_.step;
        // With a range of 0 to 100 and a step of 30, the bar goes from 90 to 0, as 120 is past the
        // limit; landing exactly on 100 is kept.
        return set_pos(next > bar_.high ? bar_.low : next);
    }
    case PBM_GETPOS: return bar_.pos;
    // Combo box and list box messages share their code, since both are a list of options here. A
    // null text adds an empty item.
    case CB_ADDSTRING:
    case LB_ADDSTRING: return add_string(lparam ? reinterpret_cast<const wchar_t*>(lparam) : L"");
    case CB_GETCOUNT:
    case LB_GETCOUNT: return count();
    case CB_GETCURSEL:
    case LB_GETCURSEL: return cur_sel();
    case CB_SETCURSEL:
    case LB_SETCURSEL: return set_cur_sel(static_cast<int>(wparam)) ? static_cast<int>(wparam) : CB_ERR;
    case CB_RESETCONTENT:
    case LB_RESETCONTENT: reset_content(); return 0;
    default: return window::do_message(msg, wparam, lparam);
    }
}

std::wstring control_window::do_get_text() const
{
    // The helpers used here are not const, though nothing is changed by reading the text.
    auto* self = const_cast<control_window*>(this);
    elem e = self->element();
    if (!e)
        return {};
    switch (self->type()) {
    // What the user typed is the element's value and not its text. A list gives the text of its
    // current item, or nothing when no item is current.
    case kind::edit: return e.get_value().to_string();
    case kind::list: {
        const int i = self->cur_sel();
        return i < 0 ? std::wstring() : self->item_text(i);
    }
    default: return e.text();
    }
}

void control_window::do_set_text(const std::wstring& text)
{
    elem e = element();
    if (!e)
        return;
    if (type() == kind::edit)
        e.set_value(htmlayout::value(text));
    else
        e.set_text(text);
}

// Fills the common header and sends it, so the parent has answered when this returns and H may
// live on the caller's stack. The result is the parent's answer, or 0 without a parent.
std::intptr_t control_window::notify_parent(nmhdr& h, unsigned code)
{
    h.hwnd_from = this;
    h.id_from = static_cast<std::uintptr_t>(id());
    h.code = code;
    HWND p = parent();
    return p ? p->send(WM_NOTIFY, h.id_from, reinterpret_cast<std::intptr_t>(&h)) : 0;
}

// Posted and not sent: the parent handles it later from the queue, and its answer is not known
// here. wparam holds the id in its low half and the code in the high one.
void control_window::command_parent(unsigned code)
{
    if (HWND p = parent())
        post_message(p, WM_COMMAND, make_wparam(static_cast<unsigned>(id()), code),
                     reinterpret_cast<std::intptr_t>(this));
}

// Only chooses the class; the element is not attached here. The type attribute decides for the
// composite controls whatever their tag is, but date and time count only on an input element. Any
// other element gets the plain control_window.
std::unique_ptr<control_window> make_control_window(htmlayout::element e)
{
    const std::wstring type = e.get_attribute("type");
    const std::string tag = e.get_element_type();
    if (type == L"list-view")
        return std::make_unique<list_view>();
    if (type == L"tree-view")
        return std::make_unique<tree_view>();
    if (type == L"up-down")
        return std::make_unique<up_down>();
    if (type == L"ip-address")
        return std::make_unique<ip_address>();
    if (tag == "input" && (type == L"date" || type == L"time"))
        return std::make_unique<date_time_picker>();
    return std::make_unique<control_window>();
}

// States are matched as single words of the data-state attribute, so an item that is both
// "current" and "expanded" gets both rules. A collapsed tree item hides its direct sublist only,
// and with it everything deeper.
const char* const common_controls_css = R"css(
[type=list-view] { display: flex; flex-direction: column; overflow: auto; border: 1px solid #999; background: #fff; outline: none; }
[type=list-view] > .header { display: flex; position: sticky; top: 0; background: #eee; }
[type=list-view] .column { flex: none; box-sizing: border-box; padding: 1px 4px; border-right: 1px solid #ccc; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; cursor: default; resize: horizontal; }
[type=list-view] .row { display: flex; cursor: default; }
[type=list-view] .cell { flex: none; box-sizing: border-box; padding: 1px 4px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
[type=list-view] [align=right] { text-align: right; }
[type=list-view] .row[data-state~="current"] { background: #3875d7; color: #fff; }
.icon.warning::before { content: "⚠"; color: #c90; margin-right: 3px; }
.icon.error::before { content: "✖"; color: #c00; margin-right: 3px; }
.icon.folder::before { content: "■"; color: #d9a400; margin-right: 3px; }
.icon.file::before { content: "□"; color: #777; margin-right: 3px; }
[type=tree-view] { list-style: none; padding: 2px; margin: 0; overflow: auto; border: 1px solid #999; background: #fff; outline: none; }
[type=tree-view] ul { list-style: none; padding-left: 16px; margin: 0; }
[type=tree-view] li[data-state~="collapsed"] > ul { display: none; }
[type=tree-view] .toggle { display: inline-block; width: 12px; cursor: default; }
[type=tree-view] li[data-state~="collapsed"] > .toggle::before { content: "+"; }
[type=tree-view] li[data-state~="expanded"] > .toggle::before { content: "−"; }
[type=tree-view] li[data-state~="current"] > .caption { background: #3875d7; color: #fff; }
[type=up-down] { display: inline-flex; flex-direction: column; vertical-align: middle; }
[type=up-down] .up, [type=up-down] .down { font-size: 7px; line-height: 9px; padding: 0 3px; border: 1px solid #999; background: #eee; cursor: default; user-select: none; }
[type=ip-address] { display: inline-flex; align-items: center; border: 1px solid #999; background: #fff; }
[type=ip-address] input { width: 3em; border: none; text-align: center; }
)css";

} // namespace platform::win
