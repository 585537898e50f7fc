/*
 * Walks the node tree and carries an event through the handlers along a path. dispatch goes over
 * the path front to back with SINKING set, then back to front without it. The first handler that
 * returns true ends the event and leaves HANDLED in p.cmd.
 */
#pragma once
// What the parts of the view share: tree walks and the dispatch of an event through handlers.

#include "platform/dom/handler_failure.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <functional>

namespace htmlayout {

inline void for_each_node(node* n, const std::function<void(node*)>& f)
{
    f(n);
    // The list is copied because f may change it, but only after f has seen n, so children that f
    // adds there are walked too.
    auto kids = n->children;
    for (auto& c : kids)
        for_each_node(c.get(), f);
}

// A node counts as inside itself.
inline bool inside(const node* n, const node* ancestor)
{
    for (const node* p = n; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

template <class P, class Call>
bool view::dispatch(node* target, unsigned group, P& p, unsigned code, Call call, bool sink, bool bubble)
{
    auto path = chain(target);
    auto visit = [&](node* n) {
        // Handlers may attach or detach others while they run, so a copy is walked, last entry
        // first.
        auto snapshot = n->handlers;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (!(it->groups & group))
                continue;
            // One detached earlier in this visit is skipped.
            bool still =
                std::any_of(n->handlers.begin(), n->handlers.end(), [&](auto& e) { return e.handler == it->handler; });
            if (!still)
                continue;
            bool handled;
            try {
                handled = call(*it->handler, element(n), p);
            } catch (const std::exception& e) {
                // The handler's failure ends the event here; the engine's state is as it was.
                if (!report_handler_failure(*this, e))
                    throw;
                handled = true;
            }
            if (handled)
                return true;
        }
        return false;
    };
    if (sink)
        for (auto& n : path) {
            p.cmd = code | SINKING;
            if (visit(n.get())) {
                p.cmd |= HANDLED;
                return true;
            }
        }
    if (bubble)
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            p.cmd = code;
            if (visit(it->get())) {
                p.cmd |= HANDLED;
                return true;
            }
        }
    p.cmd = code;
    return false;
}

} // namespace htmlayout
