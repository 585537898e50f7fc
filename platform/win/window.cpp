#include "platform/win/window.hpp"

#include "platform/win/frame.hpp"
#include "platform/win/ui.hpp"

#include <algorithm>

namespace platform::win {

window::window() = default;

window::~window()
{
    destroy();
}

void window::create(HWND parent, const std::wstring& text, bool own_document)
{
    if (created_)
        return;
    ui& u = ui::get();
    parent_ = parent && u.is_window(parent) ? parent : nullptr;
    text_ = text;
    if (!parent_ || own_document) {
        view_ = std::make_unique<htmlayout::view>();
        view_->set_clipboard(&u.clipboard_for_fields());
    }
    created_ = true;
    if (parent_)
        parent_->children_.push_back(this);
    u.registered(*this);
    // A window with its own document inside a document window: its keys reach the frame too.
    if (view_ && parent_)
        for (HWND a = parent_; a; a = a->parent())
            if (auto* doc = dynamic_cast<mdi_child*>(a)) {
                doc->take_keys_of(*this);
                break;
            }
    send(WM_CREATE);
}

void window::create_control(HWND parent, int id, htmlayout::element e)
{
    if (created_ || !parent || !ui::get().is_window(parent))
        return;
    id_ = id;
    element_ = std::move(e);
    visible_ = true;
    create(parent);
}

HWND window::adopt(std::unique_ptr<window> child)
{
    HWND h = child.get();
    adopted_.push_back(std::move(child));
    return h;
}

void window::destroy()
{
    if (!created_)
        return;
    ui& u = ui::get();
    send(WM_DESTROY);
    const auto children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (u.is_window(*it))
            (*it)->destroy();
    adopted_.clear();
    if (parent_)
        parent_->remove_child(this);
    u.unregistered(*this);
    created_ = false;
    visible_ = false;
    element_ = {};
    view_.reset();
    parent_ = nullptr;
}

void window::remove_child(window* w)
{
    children_.erase(std::remove(children_.begin(), children_.end(), w), children_.end());
}

HWND window::top_level()
{
    window* w = this;
    while (w->parent_)
        w = w->parent_;
    return w;
}

HWND window::item(int id) const
{
    for (HWND c : children_) {
        if (c->id_ == id)
            return c;
        if (HWND d = c->item(id))
            return d;
    }
    return nullptr;
}

bool window::is_ancestor_of(const window* w) const
{
    for (; w; w = w->parent_)
        if (w->parent_ == this)
            return true;
    return false;
}

void window::set_text(const std::wstring& text)
{
    do_set_text(text);
    if (created_)
        ui::get().notify([&](window_listener& l) { l.changed(*this, window_change::text); });
}

void window::show(int cmd)
{
    const bool was = visible_;
    visible_ = cmd != SW_HIDE;
    if (cmd == SW_SHOWMAXIMIZED || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWNORMAL)
        placement_.show_cmd = cmd;
    else if (cmd == SW_RESTORE)
        placement_.show_cmd = SW_SHOWNORMAL;
    if (element_)
        element_.set_attribute("hidden", visible_ ? nullptr : L"");
    if (!created_)
        return;
    if (was != visible_)
        send(WM_SHOWWINDOW, visible_ ? 1 : 0);
    if (cmd == SW_SHOWMAXIMIZED || cmd == SW_RESTORE || cmd == SW_SHOWNORMAL)
        send(WM_SIZE, cmd == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
             make_lparam(static_cast<unsigned>(placement_.normal.width()),
                         static_cast<unsigned>(placement_.normal.height())));
    ui::get().notify([&](window_listener& l) { l.changed(*this, window_change::shown); });
}

void window::enable(bool on)
{
    if (enabled_ == on && (!element_ || element_.enabled() == on))
        return;
    enabled_ = on;
    if (element_) {
        element_.set_state(on ? 0u : unsigned(htmlayout::STATE_DISABLED),
                           on ? unsigned(htmlayout::STATE_DISABLED) : 0u);
        if (on)
            element_.remove_attribute("disabled");
    }
    if (!created_)
        return;
    send(WM_ENABLE, on ? 1 : 0);
    ui::get().notify([&](window_listener& l) { l.changed(*this, window_change::enabled); });
}

bool window::enabled() const
{
    if (element_ && !element_.enabled())
        return false;
    for (const window* w = this; w; w = w->parent_)
        if (!w->enabled_)
            return false;
    return true;
}

void window::set_placement(const placement& p)
{
    const bool was_maximised = placement_.show_cmd == SW_SHOWMAXIMIZED;
    placement_ = p;
    move(p.normal);
    if (created_ && was_maximised != (p.show_cmd == SW_SHOWMAXIMIZED))
        send(WM_SIZE, p.show_cmd == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED, 0);
    if (created_)
        ui::get().notify([&](window_listener& l) { l.changed(*this, window_change::placement); });
}

void window::set_min_size(int width, int height)
{
    min_width_ = width;
    min_height_ = height;
}

void window::move(const rect& wanted)
{
    rect r = wanted;
    r.right = std::max(r.right, r.left + min_width_);
    r.bottom = std::max(r.bottom, r.top + min_height_);
    placement_.normal = r;
    if (!created_)
        return;
    send(WM_SIZE, 0, make_lparam(static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height())));
    ui::get().notify([&](window_listener& l) { l.changed(*this, window_change::placement); });
}

void window::set_progress_state(taskbar_state s)
{
    progress_state_ = s;
    if (s == taskbar_state::no_progress || s == taskbar_state::indeterminate)
        progress_value_ = {0, 0};
    if (created_)
        ui::get().notify([&](window_listener& l) { l.progress(*this); });
}

void window::set_progress_value(unsigned long long done, unsigned long long total)
{
    progress_value_ = {done, total};
    if (created_)
        ui::get().notify([&](window_listener& l) { l.progress(*this); });
}

htmlayout::view* window::document()
{
    if (view_)
        return view_.get();
    return parent_ ? parent_->document() : nullptr;
}

htmlayout::element window::element()
{
    if (element_)
        return element_;
    htmlayout::view* v = document();
    return v ? v->root() : htmlayout::element();
}

std::intptr_t window::send(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (!created_ || !ui::get().is_window(this))
        return 0;
    return do_message(msg, wparam, lparam);
}

std::intptr_t window::do_message(unsigned msg, std::uintptr_t, std::intptr_t)
{
    if (msg == WM_CLOSE)
        destroy();
    return 0;
}

} // namespace platform::win
