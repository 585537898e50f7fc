#include "platform/win/up_down.hpp"

#include "platform/win/ui.hpp"

#include <algorithm>
#include <cwctype>
#include <optional>

namespace platform::win {

using elem = htmlayout::element;

namespace {

// A whole decimal number, blanks around allowed; nullopt otherwise.
std::optional<long long> whole_number(const std::wstring& text)
{
    std::size_t i = 0, end = text.size();
    while (i < end && std::iswspace(text[i]))
        ++i;
    while (end > i && std::iswspace(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    if (i == end || end - i > 12)
        return std::nullopt;
    long long v = 0;
    for (; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        v = v * 10 + (text[i] - L'0');
    }
    return negative ? -v : v;
}

} // namespace

class up_down::events : public htmlayout::event_handler {
public:
    events(up_down& u, bool buddy) : event_handler(buddy ? htmlayout::HANDLE_KEY : htmlayout::HANDLE_MOUSE), u_(u) {}

protected:
    bool on_mouse(elem, elem target, unsigned cmd, htmlayout::point, unsigned buttons, unsigned) override
    {
        if (cmd != htmlayout::MOUSE_DOWN || !(buttons & htmlayout::MAIN_MOUSE_BUTTON) || !u_.enabled())
            return false;
        if (target.select_parent(".up"))
            u_.step(+1);
        else if (target.select_parent(".down"))
            u_.step(-1);
        return true;
    }
    bool on_key(elem, elem, unsigned cmd, unsigned code, unsigned alt) override
    {
        if (cmd != htmlayout::KEY_DOWN || alt || !u_.enabled())
            return false;
        if (code == htmlayout::VK_UP)
            return u_.step(+1), true;
        if (code == htmlayout::VK_DOWN)
            return u_.step(-1), true;
        return false;
    }

private:
    up_down& u_;
};

up_down::up_down() = default;

up_down::~up_down()
{
    destroy();
}

std::intptr_t up_down::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (msg) {
    case WM_CREATE: {
        elem e = element();
        if (!e.find_first(".up")) {
            e.clear();
            for (auto [cls, text] : {std::pair{L"up", L"\u25B2"}, std::pair{L"down", L"\u25BC"}}) {
                elem b = elem::create("span", text);
                e.append(b);
                b.set_attribute("class", cls);
            }
        }
        events_ = std::make_unique<events>(*this, false);
        e.attach_event_handler(events_.get(), events_->subscription());
        break;
    }
    case WM_DESTROY:
        events_.reset();
        buddy_events_.reset();
        break;
    case UDM_SETBUDDY: return reinterpret_cast<std::intptr_t>(set_buddy(reinterpret_cast<HWND>(wparam)));
    case UDM_GETBUDDY: return reinterpret_cast<std::intptr_t>(buddy());
    case UDM_SETRANGE32: set_range32(static_cast<int>(wparam), static_cast<int>(lparam)); return 0;
    case UDM_GETRANGE32:
        if (wparam)
            *reinterpret_cast<int*>(wparam) = low_;
        if (lparam)
            *reinterpret_cast<int*>(lparam) = high_;
        return 0;
    case UDM_SETPOS32: return set_pos32(static_cast<int>(lparam));
    case UDM_GETPOS32: return get_pos32(reinterpret_cast<bool*>(lparam));
    default: break;
    }
    return control_window::do_message(msg, wparam, lparam);
}

HWND up_down::set_buddy(HWND b)
{
    HWND old = buddy();
    buddy_events_.reset();
    buddy_ = is_window(b) ? b : nullptr;
    buddy_looked_up_ = true;
    attach_buddy();
    return old;
}

HWND up_down::buddy()
{
    if (!buddy_looked_up_ && parent()) {
        buddy_looked_up_ = true;
        const int id = element().get_attribute_int("buddy", 0);
        buddy_ = id ? parent()->item(id) : nullptr;
        attach_buddy();
    }
    return is_window(buddy_) ? buddy_ : nullptr;
}

void up_down::attach_buddy()
{
    if (!is_window(buddy_))
        return;
    buddy_events_ = std::make_unique<events>(*this, true);
    buddy_->element().attach_event_handler(buddy_events_.get(), buddy_events_->subscription());
}

void up_down::set_range32(int low, int high)
{
    low_ = low;
    high_ = high;
    pos_ = std::clamp(pos_, std::min(low_, high_), std::max(low_, high_));
}

void up_down::show(int pos)
{
    pos_ = pos;
    if (HWND b = buddy())
        b->set_text(std::to_wstring(pos));
}

int up_down::set_pos32(int pos)
{
    const int old = pos_;
    show(std::clamp(pos, std::min(low_, high_), std::max(low_, high_)));
    return old;
}

int up_down::get_pos32(bool* error)
{
    bool bad = false;
    if (HWND b = buddy()) {
        auto v = whole_number(b->text());
        if (v && *v >= std::min(low_, high_) && *v <= std::max(low_, high_))
            pos_ = static_cast<int>(*v);
        else
            bad = true;
    }
    if (error)
        *error = bad;
    return pos_;
}

bool up_down::step(int direction)
{
    get_pos32();
    const int lo = std::min(low_, high_), hi = std::max(low_, high_);
    const int delta = (low_ <= high_ ? 1 : -1) * (direction > 0 ? 1 : -1);
    long long next = static_cast<long long>(pos_) + delta;
    if (next > hi)
        next = element().has_attribute("wrap") ? lo : hi;
    if (next < lo)
        next = element().has_attribute("wrap") ? hi : lo;
    if (next == pos_)
        return false;
    nmupdown n;
    n.pos = pos_;
    n.delta = static_cast<int>(next - pos_);
    if (notify_parent(n.hdr, UDN_DELTAPOS) != 0 || !is_created())
        return false;
    show(static_cast<int>(next));
    if (HWND b = buddy(); b && b->parent())
        post_message(b->parent(), WM_COMMAND, make_wparam(static_cast<unsigned>(b->id()), EN_CHANGE),
                     reinterpret_cast<std::intptr_t>(b));
    return true;
}

} // namespace platform::win
