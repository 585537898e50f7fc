// Timers on the view's headless clock.

#include "platform/dom/view_parts.hpp"
#include <algorithm>

namespace htmlayout {

void view::start_timer(element he, unsigned ms, std::uintptr_t id)
{
    node* n = he.get_node();
    if (!n || n->get_view() != this)
        return;
    // Starting a timer with an id already in use on the element replaces the old one.
    stop_timer(he, id);
    // An interval of 0 only stops the timer; stored, it would keep advance_time looping forever.
    if (ms == 0)
        return;
    timers_.push_back({node_ref(n), id, ms, now_ + ms});
}

void view::stop_timer(element he, std::uintptr_t id)
{
    std::erase_if(timers_, [&](auto& t) { return t.target.get() == he.get_node() && t.id == id; });
}

std::optional<unsigned> view::next_timer_due() const
{
    std::optional<unsigned> best;
    for (auto& t : timers_) {
        // A timer already due gives 0.
        unsigned in = t.due > now_ ? static_cast<unsigned>(t.due - now_) : 0;
        if (!best || in < *best)
            best = in;
    }
    return best;
}

// Runs the timers in order of due time, with the clock set to each. Advancing by 100 runs a 30 ms
// timer at 30, 60 and 90 and leaves the clock at 100.
void view::advance_time(unsigned ms)
{
    unsigned long long end = now_ + ms;
    input_scope scope(*this);
    while (true) {
        auto it = std::min_element(timers_.begin(), timers_.end(), [](auto& a, auto& b) { return a.due < b.due; });
        if (it == timers_.end() || it->due > end)
            break;
        now_ = it->due;
        // Handlers may start and stop timers, so a copy is used and the next due time is set
        // before they run.
        timer t = *it;
        it->due += t.interval;
        node* n = t.target.get();
        timer_params p;
        p.timer_id = t.id;
        bool keep = false;
        auto snapshot = n->handlers;
        for (auto h = snapshot.rbegin(); h != snapshot.rend(); ++h)
            if ((h->groups & HANDLE_TIMER) && h->handler->handle_timer(element(n), p)) {
                keep = true;
                break;
            }
        if (!keep)
            stop_timer(element(n), t.id);
    }
    now_ = end;
}

} // namespace htmlayout
