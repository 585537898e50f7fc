#include "editors/list_editor.hpp"

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <utility>

namespace kit {

// The user's input to the page: a press, a key or a changed field touches the item shown, but for
// choosing in the list (a field inside the list, such as a count, touches it too).
class list_editor::input_watch : public hl::event_handler {
public:
    explicit input_watch(list_editor& page)
        : event_handler(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_BEHAVIOR_EVENT), page_(page)
    {}

protected:
    bool on_mouse(hl::element, hl::element target, unsigned cmd, hl::point, unsigned, unsigned) override
    {
        if (cmd == (hl::MOUSE_DOWN | hl::SINKING) || (cmd & ~hl::SINKING) == (hl::MOUSE_UP | hl::DRAGGING))
            touched_by(target);
        return false;
    }
    bool on_key(hl::element, hl::element target, unsigned cmd, unsigned, unsigned) override
    {
        if (cmd == (hl::KEY_DOWN | hl::SINKING))
            touched_by(target);
        return false;
    }
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        switch (cmd) {
        case hl::BUTTON_CLICK | hl::SINKING:
        case hl::BUTTON_STATE_CHANGED | hl::SINKING:
        case hl::EDIT_VALUE_CHANGED | hl::SINKING:
        case hl::SELECT_SELECTION_CHANGED | hl::SINKING: touched_by(target); break;
        default: break;
        }
        return false;
    }

private:
    void touched_by(const hl::element& target)
    {
        for (hl::element e = target; e; e = e.parent()) {
            if (e == page_.nav_)
                return;
            const std::string tag = e.get_element_type();
            if (tag == "input" || tag == "widget")
                break;
        }
        page_.touch();
    }

    list_editor& page_;
};

namespace {

// A branch of a list by its item's key, or its caption where it is no item.
std::wstring branch_name(const hl::element& option)
{
    const hl::value key = option.get_attribute_value("value");
    return key.is_undefined() ? L"\x1f" + option.child(0).text() : key.to_string();
}

std::vector<std::wstring> open_branches(const hl::element& list)
{
    std::vector<std::wstring> names;
    for (const hl::element& option : list.find_all("option"))
        if (option.find_first("option") && option.get_state(hl::STATE_EXPANDED)
            && !option.get_state(hl::STATE_COLLAPSED))
            names.push_back(branch_name(option));
    return names;
}

void reopen_branches(const hl::element& list, const std::vector<std::wstring>& names)
{
    for (hl::element option : list.find_all("option"))
        if (option.find_first("option") && std::find(names.begin(), names.end(), branch_name(option)) != names.end())
            option.set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
}

} // namespace

list_editor::list_editor(const hl::element& root, std::string_view panel_selector, std::string_view view_selector,
                         std::string_view list_selector, std::string_view name_selector)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_FOCUS),
      panel_(root.find_first(panel_selector)),
      view_(root.find_first(view_selector)),
      nav_(panel_.find_first(list_selector)),
      pos_(panel_.find_first(name_selector)),
      root_(root),
      notice_(root.find_first("[name='only_box']"))
{
    nav_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_FOCUS);
    pos_.attach_event_handler(this, hl::HANDLE_FOCUS);
    watch_ = std::make_unique<input_watch>(*this);
    root_.attach_event_handler(watch_.get(), hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_BEHAVIOR_EVENT);
}

list_editor::~list_editor()
{
    root_.detach_event_handler(watch_.get());
    pos_.detach_event_handler(this);
    nav_.detach_event_handler(this);
}

hl::value list_editor::selected_key() const
{
    return control_value(nav_);
}

void list_editor::refresh()
{
    const bool content = has_content();
    notice_.set_style_attribute("display", content ? L"none" : L"block");
    if (!content || is_readonly())
        left_open_.clear();
    if (!content) {
        panel_.set_style_attribute("display", L"none");
        view_.set_style_attribute("display", L"none");
        forget_current();
        return;
    }
    if (is_readonly()) {
        panel_.set_style_attribute("display", L"none");
        view_.set_style_attribute("display", L"block");
        show_report();
        return;
    }
    // The page's style sheet lays the panel out (a frame-set of list and detail panel).
    panel_.set_style_attribute("display", nullptr);
    view_.set_style_attribute("display", L"none");
    // A list refreshed where it is shown (after a save or a check) is built again as the user left
    // it; one shown anew opens as the page lays it out.
    const std::vector<std::wstring> left_open = std::exchange(left_open_, {});
    fill_list();
    reopen_branches(nav_, left_open);
    // With nothing shown the page opens on its first item; an item shown that has gone leaves none.
    const bool kept = has_item(current_key_);
    const hl::value key = kept ? current_key_ : current_key_.is_undefined() ? first_item() : hl::value();
    set_control_value(nav_, key);
    current_key_ = key;
    // The item opened on stays the model's until the user touches it.
    if (!kept)
        untouched_ = !key.is_undefined();
    opening_ = !kept && untouched_;
    show_item(current_key_);
    keep_focused_text(root_);
    if (opening_)
        opened_fields_ = fields();
    opening_ = false;
}

bool list_editor::untouched() const
{
    // A field set other than by the user's input (by the program on his behalf) touches it too.
    return untouched_ && (opening_ || fields() == opened_fields_);
}

std::wstring list_editor::fields() const
{
    std::wstring out;
    for (const hl::element& e : root_.find_all("[name]")) {
        bool listed = false;
        for (hl::element a = e; a && !listed; a = a.parent())
            listed = a == nav_;
        if (!listed)
            out += control_value(e).to_string() + L'\x1f' + held_text(e) + L'\x1e';
    }
    return out;
}

hl::value list_editor::first_item()
{
    // An item of a group before a group that is an item itself (a list's header).
    hl::element first;
    for (hl::element option : nav_.find_all("option")) {
        const hl::value key = option.get_attribute_value("value");
        if (key.is_undefined() || option.get_state(hl::STATE_DISABLED) || !has_item(key))
            continue;
        const bool group = bool(option.find_first("option"));
        if (!first || !group)
            first = option;
        if (!group)
            break;
    }
    if (!first)
        return hl::value();
    // A grouped list opens the item's groups.
    for (hl::element group = first.parent(); group && !(group == nav_); group = group.parent())
        if (group.get_element_type() == "option")
            group.set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
    return first.get_attribute_value("value");
}

void list_editor::leave_for_commit()
{
    take_back_emptied_formula(root_);
}

void list_editor::keep_branches()
{
    if (!is_readonly() && nav_)
        left_open_ = open_branches(nav_);
}

void list_editor::commit()
{
    leave_for_commit();
    if (!has_content() || untouched())
        return;
    committing_ = true;
    try {
        apply_item(selected_key());
    } catch (...) {
        committing_ = false;
        throw;
    }
    committing_ = false;
}

void list_editor::refuse(const std::exception& e)
{
    committing_ = false;
    if (hl::element field = refused_field()) {
        field.set_state(hl::STATE_FOCUS);
        field.scroll_to_view();
    }
    std::wstring name;
    const hl::value key = selected_key();
    for (const hl::element& option : nav_.find_all("option"))
        if (option.get_attribute_value("value") == key) {
            // A group that is an item itself is named by its caption.
            const hl::element caption = option.find_first("option") ? option.child(0) : option;
            name = caption.text();
            break;
        }
    if (name.empty())
        throw;
    throw ::exception(name + L": " + what_text(e));
}

bool list_editor::navigate(const record& r)
{
    const hl::value key = record_key(r);
    if (key.is_undefined())
        return false;
    set_control_value(nav_, key);
    nav_.send_event(hl::SELECT_SELECTION_CHANGED, nav_);
    if (hl::element field = record_field(r)) {
        field.set_state(hl::STATE_FOCUS);
        field.update(hl::REDRAW_NOW);
        field.scroll_to_view();
    }
    return true;
}

void list_editor::mark_active_groups()
{
    for (hl::element group : nav_.find_all("option")) {
        if (group.children_count() == 0 || group.find_first("option") == hl::element())
            continue;
        hl::element caption = group.child(0);
        caption.set_attribute("active", group.find_first("option[active]") ? L"" : nullptr);
    }
}

bool list_editor::run_or_show(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        show_refusal(e);
        return false;
    }
}

void list_editor::show_refusal(const std::exception& e)
{
    if (committing_)
        refuse(e);
    show_error(platform::win::window_of(panel_), e);
}

bool list_editor::keep_selection()
{
    set_control_value(nav_, current_key_);
    return true;
}

bool list_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    // The list's own handler sees each change once, whatever else the page attaches to.
    if (!nav_ || !(he == nav_) || !(target == nav_) || (cmd & ~hl::SINKING) != hl::SELECT_SELECTION_CHANGED)
        return false;
    const hl::value key = selected_key();
    if (key == current_key_)
        return false;
    if (cmd & hl::SINKING) {
        take_back_emptied_formula(root_);
        if (untouched())
            return false;
        if (!apply_item(current_key_))
            return keep_selection();
        update_item_option(current_key_);
        return false;
    }
    if (!show_item(key))
        return keep_selection();
    keep_focused_text(root_);
    current_key_ = key;
    untouched_ = false;
    return false;
}

bool list_editor::on_focus(hl::element he, hl::element target, unsigned cmd)
{
    if (cmd == hl::FOCUS_GOT && he == nav_ && current_key_.is_undefined() && nav_.children_count() > 0)
        nav_.post_event(hl::SELECT_SELECTION_CHANGED, nav_);
    else if (cmd == (hl::FOCUS_LOST | hl::SINKING) && pos_ && (target == pos_ || he == pos_) && !untouched())
        update_item_option(current_key_);
    return false;
}

} // namespace kit
