// Element states and keyboard focus.

#include "platform/dom/view_parts.hpp"
#include "platform/dom/control.hpp"

#include <algorithm>
#include <string_view>

namespace htmlayout {

void view::set_state(node* n, unsigned to_set, unsigned to_clear)
{
    if ((to_set & STATE_FOCUS) && focus_.get() != n)
        focus_to(n, false);
    else if ((to_clear & STATE_FOCUS) && focus_.get() == n)
        focus_to(nullptr, false);
    to_set &= ~STATE_FOCUS;
    to_clear &= ~STATE_FOCUS;
    unsigned old = n->state;
    n->state = (n->state & ~to_clear) | to_set;
    if ((to_clear & STATE_DISABLED) && n->find_attribute("disabled"))
        element(n).remove_attribute("disabled");
    if (n->state != old) {
        invalidate_styles_from(n);
        journal(change_kind::state, n);
    }
}

void view::focus_to(node* n, bool by_mouse)
{
    if (focus_.get() == n)
        return;
    input_scope scope(*this);
    node_ref old = focus_;
    if (old) {
        focus_params p;
        p.target = element(old.get());
        p.by_mouse_click = by_mouse;
        bool handled = dispatch(old.get(), HANDLE_FOCUS, p, FOCUS_LOST,
                                [](event_handler& h, element he, focus_params& q) { return h.handle_focus(he, q); });
        if (!handled)
            run_default(old.get(), [&](control& c, node& m) {
                p.cmd = FOCUS_LOST;
                return c.focus(*this, m, p);
            });
        if (old->state & STATE_FOCUS) {
            old->state &= ~STATE_FOCUS;
            journal(change_kind::state, old.get());
        }
    }
    focus_ = node_ref(n);
    if (n) {
        n->state |= STATE_FOCUS;
        journal(change_kind::state, n);
        focus_params p;
        p.target = element(n);
        p.by_mouse_click = by_mouse;
        bool handled = dispatch(n, HANDLE_FOCUS, p, FOCUS_GOT,
                                [](event_handler& h, element he, focus_params& q) { return h.handle_focus(he, q); });
        if (!handled && focus_.get() == n)
            run_default(n, [&](control& c, node& m) {
                p.cmd = FOCUS_GOT;
                return c.focus(*this, m, p);
            });
    }
    // Only the two elements' :focus changes; an old focus taken out of the tree styles nothing.
    if (old && old->parent)
        invalidate_styles_from(old.get());
    if (n)
        invalidate_styles_from(n);
    if (root_)
        journal(change_kind::focus, root_.get());
}

void view::set_focus(element e, bool by_mouse)
{
    node* n = e.get_node();
    if (n && n->get_view() != this)
        return;
    focus_to(n, by_mouse);
}

namespace {

// Whether the style's property is the word, quoted or not.
bool style_is(const computed_style& style, std::string_view name, std::wstring_view word)
{
    const std::wstring* s = style.find(name);
    if (!s)
        return false;
    std::wstring_view v = *s;
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v == word;
}

bool hidden(view& v, node* n)
{
    const auto style = v.style_of(n);
    return style_is(*style, "display", L"none") || style_is(*style, "visibility", L"hidden");
}

// The enabled tab stops of a subtree that are shown, in document order, each given to each until
// it says to stop (true, returned). What a hidden node holds is hidden too, and is not walked: a
// tab press costs the nodes shown up to the next stop, not the whole tree.
template <class Each>
bool each_shown_tab_stop(view& v, node* n, Each& each)
{
    if (!n->is_element() && n->children.empty())
        return false;
    if (hidden(v, n))
        return false;
    if (tab_stop(n) && !is_disabled(n) && each(n))
        return true;
    for (const auto& c : n->children)
        if (each_shown_tab_stop(v, c.get(), each))
            return true;
    return false;
}

// The stop the focus is in: the nearest of it and the nodes above it that is a shown enabled stop
// of the tree under root; nullptr for none.
node* stop_of(view& v, node* root, node* focus)
{
    std::vector<node*> up;
    for (node* p = focus; p; p = p->parent) {
        up.push_back(p);
        if (p == root)
            break;
    }
    if (up.empty() || up.back() != root)
        return nullptr;
    node* found = nullptr;
    for (auto it = up.rbegin(); it != up.rend(); ++it) {
        if (hidden(v, *it))
            break;
        if (tab_stop(*it) && !is_disabled(*it))
            found = *it;
    }
    return found;
}

} // namespace

void view::move_focus(bool backward)
{
    if (!root_)
        return;
    node* const from = stop_of(*this, root_.get(), focus_.get());
    node* next = nullptr;
    if (!backward) {
        // The stop after the one the focus is in, else the first.
        node* first = nullptr;
        bool passed = from == nullptr;
        auto each = [&](node* n) {
            if (!first)
                first = n;
            if (passed) {
                next = n;
                return true;
            }
            passed = n == from;
            return false;
        };
        each_shown_tab_stop(*this, root_.get(), each);
        if (!next)
            next = first;
    } else {
        // The stop before the one the focus is in, else the last.
        if (from) {
            node* before = nullptr;
            auto each = [&](node* n) {
                if (n == from)
                    return true;
                before = n;
                return false;
            };
            each_shown_tab_stop(*this, root_.get(), each);
            next = before;
        }
        if (!next) {
            auto each = [&](node* n) {
                next = n;
                return false;
            };
            each_shown_tab_stop(*this, root_.get(), each);
        }
    }
    if (next)
        focus_to(next, false);
}

} // namespace htmlayout
