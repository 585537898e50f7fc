#include "platform/win/ui.hpp"

#include "platform/dom/handler_failure.hpp"
#include "platform/win/failure_report.hpp"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <stdexcept>

namespace platform::win {

ui::ui() = default;

ui& ui::get()
{
    static ui instance;
    return instance;
}

bool ui::post(HWND h, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (h && !is_window(h))
        return false;
    queue_.push_back({h, msg, wparam, lparam, {}});
    return true;
}

void ui::post_input(HWND h, std::function<void()> input)
{
    if (h && !is_window(h))
        return;
    queue_.push_back({h, 0, 0, 0, std::move(input)});
}

void ui::post_quit(int code)
{
    queue_.push_back({nullptr, WM_QUIT, static_cast<std::uintptr_t>(code), 0, {}});
}

void ui::drop_quit()
{
    std::erase_if(queue_, [](const message& m) { return m.msg == WM_QUIT && !m.input; });
}

int ui::run()
{
    idle_due_ = true;
    for (;;) {
        if (queue_.empty()) {
            wait();
            continue;
        }
        message m = std::move(queue_.front());
        queue_.pop_front();
        if (m.msg == WM_QUIT && !m.input)
            return static_cast<int>(m.wparam);
        bool consumed = false;
        for (auto filters = filters_; auto& f : filters)
            if (f.second(m)) {
                consumed = true;
                break;
            }
        if (!consumed)
            dispatch(m);
    }
}

void ui::run_modal(window& w, const bool& done)
{
    // Every other top-level window stays painted but takes no input.
    std::vector<HWND> disabled;
    for (HWND t : windows_)
        if (t != &w && !t->parent() && t->enabled()) {
            t->enable(false);
            disabled.push_back(t);
        }
    struct restore {
        ui& u;
        window& w;
        std::vector<HWND>& disabled;
        ~restore()
        {
            u.modal_.pop_back();
            for (HWND t : disabled)
                if (u.is_window(t))
                    t->enable(true);
            if (u.is_window(&w))
                u.notify([&](window_listener& l) { l.modal(w, false); });
        }
    } guard{*this, w, disabled};
    modal_.push_back(&w);
    activate(&w);
    notify([&](window_listener& l) { l.modal(w, true); });
    flush();
    idle_due_ = true;
    while (!done && is_window(&w)) {
        if (queue_.empty()) {
            wait();
            continue;
        }
        message m = std::move(queue_.front());
        queue_.pop_front();
        if (m.msg == WM_QUIT && !m.input) {
            queue_.push_front(std::move(m)); // the main loop ends the program
            break;
        }
        dispatch(m);
    }
}

void ui::process_messages(HWND h)
{
    if (h && !is_window(h))
        return;
    if (io_.stopped())
        io_.restart();
    io_.poll();
    while (dispatch_next(h, h == nullptr)) {}
    flush();
}

void ui::serve_io()
{
    if (io_.stopped())
        io_.restart();
    io_.poll();
}

bool ui::dispatch_next(HWND only, bool all)
{
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const message& m) {
        if (m.msg == WM_QUIT && !m.input)
            return false;
        if (all)
            return true;
        return m.hwnd && (m.hwnd == only || only->is_ancestor_of(m.hwnd));
    });
    if (it == queue_.end())
        return false;
    message m = std::move(*it);
    queue_.erase(it);
    dispatch(m);
    return true;
}

namespace {

failure_report& report_of_failures()
{
    static failure_report r;
    return r;
}

} // namespace

void set_failure_report(failure_report r)
{
    report_of_failures() = std::move(r);
    if (!report_of_failures()) {
        htmlayout::set_failure_reporter(nullptr);
        return;
    }
    htmlayout::set_failure_reporter([](htmlayout::view& v, const std::exception& e) {
        HWND where = ui::get().active_window();
        for (HWND w : ui::get().windows())
            if (w->has_own_document() && w->document() == &v)
                where = w;
        const failure_report report = report_of_failures();
        report(where, e);
    });
}

void ui::dispatch(message& m)
{
    idle_due_ = true;
    HWND target = m.hwnd ? m.hwnd : active_window();
    try {
        if (m.input) {
            if (!m.hwnd || (is_window(target) && target->enabled()))
                m.input();
        } else if (m.hwnd && is_window(m.hwnd)) {
            m.hwnd->send(m.msg, m.wparam, m.lparam);
        }
    } catch (const std::exception& e) {
        if (!report_of_failures())
            throw;
        const failure_report report = report_of_failures();
        report(is_window(target) ? target : active_window(), e);
    }
    flush();
}

void ui::wait()
{
    // Idle work runs when the queue runs dry after messages, not for every wake of the context
    // (each batch sent to a screen wakes it too); what it changed goes to the screens at once.
    // After a round the loop looks again: that work may have ended it.
    if (idle_due_) {
        bool busy = false;
        for (auto idle = idle_; auto& f : idle)
            busy = f.second() || busy;
        idle_due_ = busy;
        flush();
        return;
    }
    if (io_.stopped())
        io_.restart();
    if (io_.run_one() == 0 && queue_.empty())
        throw std::logic_error("message loop: nothing is queued and nothing can arrive");
}

void ui::flush()
{
    // Events the documents posted outside user input are delivered here, not at the next input.
    for (HWND w : std::vector<HWND>(windows_))
        if (is_window(w) && w->has_own_document())
            w->document()->pump();
    notify([](window_listener& l) { l.flushed(); });
}

bool ui::is_window(const window* h) const
{
    return h && std::find(windows_.begin(), windows_.end(), h) != windows_.end();
}

HWND ui::active_window() const
{
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
        if ((*it)->visible())
            return *it;
    return activation_.empty() ? nullptr : activation_.back();
}

void ui::activate(HWND h)
{
    if (!is_window(h))
        return;
    h = h->top_level();
    activation_.erase(std::remove(activation_.begin(), activation_.end(), h), activation_.end());
    activation_.push_back(h);
}

HWND ui::focus() const
{
    HWND top = active_window();
    if (top) {
        htmlayout::view* v = top->document();
        htmlayout::element f = v ? v->focus_element() : htmlayout::element();
        if (f)
            for (HWND w : windows_)
                if (w->parent() && w->top_level() == top && w->element() == f)
                    return w;
    }
    return is_window(focus_) ? focus_ : nullptr;
}

void ui::set_focus(HWND h)
{
    if (!is_window(h))
        return;
    HWND old = focus();
    focus_ = h;
    activate(h);
    if (h->parent())
        if (htmlayout::view* v = h->document())
            v->set_focus(h->element());
    if (old && old != h && is_window(old))
        old->send(WM_KILLFOCUS, 0, 0);
    h->send(WM_SETFOCUS, 0, 0);
    notify([&](window_listener& l) { l.changed(*h, window_change::focus); });
}

bool ui::set_timer(HWND h, std::uintptr_t id, unsigned ms)
{
    if (!is_window(h))
        return false;
    auto& t = timers_[{h, id}];
    t.timer = std::make_unique<boost::asio::steady_timer>(io_);
    t.ms = ms;
    arm(h, id);
    return true;
}

void ui::arm(HWND h, std::uintptr_t id)
{
    auto it = timers_.find({h, id});
    if (it == timers_.end())
        return;
    boost::asio::steady_timer* t = it->second.timer.get();
    t->expires_after(std::chrono::milliseconds(it->second.ms));
    t->async_wait([this, h, id, t](const boost::system::error_code& ec) {
        auto it = timers_.find({h, id});
        if (ec || it == timers_.end() || it->second.timer.get() != t)
            return;
        post(h, WM_TIMER, id, 0);
        arm(h, id);
    });
}

bool ui::kill_timer(HWND h, std::uintptr_t id)
{
    auto it = timers_.find({h, id});
    if (it == timers_.end())
        return false;
    it->second.timer->cancel();
    // The cancelled wait still refers to the timer: keep it until the context has run it.
    auto keep = std::shared_ptr<boost::asio::steady_timer>(std::move(it->second.timer));
    timers_.erase(it);
    boost::asio::post(io_, [keep] {});
    return true;
}

int ui::add_message_filter(std::function<bool(const message&)> f)
{
    filters_.emplace_back(next_cookie_, std::move(f));
    return next_cookie_++;
}

int ui::add_idle_handler(std::function<bool()> f)
{
    idle_.emplace_back(next_cookie_, std::move(f));
    return next_cookie_++;
}

void ui::remove_handler(int cookie)
{
    std::erase_if(filters_, [&](auto& p) { return p.first == cookie; });
    std::erase_if(idle_, [&](auto& p) { return p.first == cookie; });
}

void ui::add_listener(window_listener* l)
{
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void ui::remove_listener(window_listener* l)
{
    std::erase(listeners_, l);
}

void ui::registered(window& w)
{
    windows_.push_back(&w);
    if (!w.parent())
        activation_.push_back(&w);
    notify([&](window_listener& l) { l.created(w); });
}

void ui::unregistered(window& w)
{
    notify([&](window_listener& l) { l.destroyed(w); });
    std::erase(windows_, &w);
    std::erase(activation_, &w);
    std::erase_if(queue_, [&](const message& m) { return m.hwnd == &w; });
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.first == &w) {
            auto next = std::next(it);
            kill_timer(&w, it->first.second);
            it = next;
        } else {
            ++it;
        }
    }
    if (focus_ == &w)
        focus_ = nullptr;
}

void ui::set_clipboard_text(const std::wstring& text)
{
    clipboard_ = text;
    notify([&](window_listener& l) { l.clipboard(text); });
}

std::wstring fields_clipboard::do_text() const
{
    return ui::get().clipboard_text();
}
void fields_clipboard::do_set_text(const std::wstring& t)
{
    ui::get().set_clipboard_text(t);
}

void ui::begin_wait()
{
    if (waits_++ == 0)
        notify([](window_listener& l) { l.busy(true); });
}

void ui::end_wait()
{
    if (waits_ > 0 && --waits_ == 0)
        notify([](window_listener& l) { l.busy(false); });
}

bool post_message(HWND h, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    return ui::get().post(h, msg, wparam, lparam);
}

std::intptr_t send_message(HWND h, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    return ui::get().is_window(h) ? h->send(msg, wparam, lparam) : 0;
}

bool is_window(HWND h)
{
    return ui::get().is_window(h);
}
HWND get_active_window()
{
    return ui::get().active_window();
}
HWND get_focus()
{
    return ui::get().focus();
}
void set_focus(HWND h)
{
    ui::get().set_focus(h);
}
HWND get_parent(HWND h)
{
    return is_window(h) ? h->parent() : nullptr;
}

HWND window_of(const htmlayout::element& e)
{
    htmlayout::view* v = e.get_view();
    if (!v)
        return nullptr;
    for (HWND w : ui::get().windows())
        if (w->has_own_document() && w->document() == v)
            return w;
    return nullptr;
}

void flash_window(HWND h, unsigned count)
{
    if (!is_window(h))
        return;
    ui::get().notify([&](window_listener& l) { l.flash(*h, count); });
}

bool screen_attached()
{
    bool any = false;
    ui::get().notify([&](window_listener& l) { any = l.attached() || any; });
    return any;
}

} // namespace platform::win
