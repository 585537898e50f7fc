// Event dispatch: sinking and bubbling through handlers, default actions of the controls,
// posted events and method calls.

#include "platform/dom/view_parts.hpp"
#include "platform/dom/control.hpp"

#include <algorithm>

namespace htmlayout {

// Routes events to handlers first and to the controls' built-in actions only when no handler took
// them. Both walks follow an ancestor path in which a shown popup continues at its anchor. Posted
// events wait in a queue that drains when the outermost input scope ends or when pump runs, and
// the journal is flushed after that. Method calls skip the path and stay on one node.
std::vector<node_ref> view::chain(node* target) const
{
    std::vector<node_ref> up;
    int guard = 0;
    for (node* p = target; p && guard < 100000; ++guard) {
        up.push_back(node_ref(p));
        // A popup anchored to a button yields root, ..., button, popup, item, whatever its tree
        // parent is; without a live anchor the parent is used.
        auto it = std::find_if(popups_.begin(), popups_.end(), [&](auto& e) { return e.popup.get() == p; });
        p = it != popups_.end() && it->anchor ? it->anchor.get() : p->parent;
    }
    std::reverse(up.begin(), up.end());
    return up;
}

// Asks controls from the target outwards and stops at the first that returns true.
bool view::run_default(node* target, const std::function<bool(control&, node&)>& f)
{
    for (auto& n : [&] {
             auto c = chain(target);
             std::reverse(c.begin(), c.end());
             return c;
         }())
        if (n->ctl && f(*n->ctl, *n))
            return true;
    return false;
}

void view::end_input()
{
    // Nested scopes only count down: at depth 2 this leaves 1 and returns, so one flush covers the
    // whole input.
    if (--input_depth_ > 0)
        return;
    input_depth_ = 0;
    {
        // Events delivered now leave the flush to this call.
        depth_hold hold(input_depth_);
        deliver_posted();
        redraw_pending();
    }
    flush_changes();
}

bool view::send_event(element target, unsigned code, element source, std::uintptr_t reason)
{
    node* t = target.get_node();
    if (!t || t->get_view() != this)
        return false;
    input_scope scope(*this);
    behavior_event_params p;
    p.target = target;
    p.source = source ? source : target;
    p.reason = reason;
    bool handled =
        dispatch(t, HANDLE_BEHAVIOR_EVENT, p, code,
                 [](event_handler& h, element he, behavior_event_params& q) { return h.handle_event(he, q); });
    if (!handled) {
        p.cmd = code;
        handled = run_default(t, [&](control& c, node& n) { return c.event(*this, n, p); });
    }
    return handled;
}

void view::post_event(element target, unsigned code, element source, std::uintptr_t reason)
{
    if (!target || target.get_node()->get_view() != this)
        return;
    posted_.push_back({node_ref(target.get_node()), node_ref(source.get_node()), code, reason});
}

bool view::deliver_posted()
{
    bool any = false;
    // Events posted by handlers during the loop are delivered too. Each is popped before it is
    // sent, so a nested pump cannot deliver it twice.
    while (!posted_.empty()) {
        posted e = std::move(posted_.front());
        posted_.pop_front();
        any = true;
        // The target may have left the document since posting; its event is then dropped.
        if (e.target->get_view() == this)
            send_event(element(e.target.get()), e.code, element(e.source.get()), e.reason);
    }
    return any;
}

void view::pump()
{
    // Posted events are delivered also while an event is being handled, as a message loop
    // turned inside a handler delivers them; the changes then go out at once.
    {
        depth_hold hold(input_depth_);
        deliver_posted();
    }
    flush_changes();
}

bool view::call_method(element he, method_params& p)
{
    node* n = he.get_node();
    if (!n || n->get_view() != this)
        return false;
    // Handlers may attach or detach during a call, so the walk uses a copy, last entry first, and
    // skips those no longer attached.
    auto snapshot = n->handlers;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!(it->groups & HANDLE_METHOD_CALL))
            continue;
        bool still =
            std::any_of(n->handlers.begin(), n->handlers.end(), [&](auto& e) { return e.handler == it->handler; });
        if (still && it->handler->handle_method_call(he, p))
            return true;
    }
    if (!n->ctl)
        return false;
    if (auto* x = dynamic_cast<xcall_params*>(&p))
        return n->ctl->xcall(*this, *n, *x);
    if (auto* v = dynamic_cast<value_params*>(&p)) {
        // Any other method id counts as a set, which is journaled for the mirror.
        if (p.method_id == GET_VALUE)
            v->val = n->ctl->get_value(*this, *n);
        else {
            n->ctl->set_value(*this, *n, v->val);
            journal(change_kind::value, n);
        }
        return true;
    }
    return false;
}

} // namespace htmlayout
