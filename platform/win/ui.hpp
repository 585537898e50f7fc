#pragma once
// The user-interface thread: its message queue, the main and modal loops, timers, message
// filters and idle handlers, the live windows, activation and focus, and the listeners that
// show windows on a screen.
//
// Everything runs on one Boost.Asio io_context. Code that receives input on that context (the
// browser link) queues it with post_input; it runs in order with the window messages, only
// while its window takes input (a modal loop keeps other windows inert) and, inside
// process_messages(hwnd), only when it is addressed to that window.

#include "platform/win/window.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::win {

struct message {
    HWND hwnd = nullptr;
    unsigned msg = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
    std::function<void()> input; // user input from a screen; run instead of a window message
};

// What a screen hears about windows (the document inside each window reaches it through the
// page engine's mirror of that window's view).
enum class window_change { text, shown, enabled, placement, focus };

class window_listener {
public:
    virtual ~window_listener() = default;
    void created(window& w) { do_created(w); }
    void destroyed(window& w) { do_destroyed(w); }
    void changed(window& w, window_change what) { do_changed(w, what); }
    // A modal loop started (on) or ended for w.
    void modal(window& w, bool on) { do_modal(w, on); }
    void flash(window& w, unsigned count) { do_flash(w, count); }
    void progress(window& w) { do_progress(w); }
    // The busy cursor is shown (on) or taken away.
    void busy(bool on) { do_busy(on); }
    // The program put text on the clipboard: the screen copies it to the system's.
    void clipboard(const std::wstring& text) { do_clipboard(text); }
    // A document (HTML, UTF-8) for the browser's print view; true when the screen takes it.
    bool print(const std::string& html) { return do_print(html); }
    // The documents' changes were handed out (a loop turn ended or a loop pumped).
    void flushed() { do_flushed(); }
    // A user sees the windows through this listener now (a page is connected).
    bool attached() { return do_attached(); }

protected:
    virtual void do_created(window&) {}
    virtual void do_destroyed(window&) {}
    virtual void do_changed(window&, window_change) {}
    virtual void do_modal(window&, bool) {}
    virtual void do_flash(window&, unsigned) {}
    virtual void do_progress(window&) {}
    virtual void do_busy(bool) {}
    virtual void do_clipboard(const std::wstring&) {}
    virtual bool do_print(const std::string&) { return false; }
    virtual void do_flushed() {}
    virtual bool do_attached() { return false; }
};

// The clipboard as the fields of the windows' documents use it: the program's clipboard text.
class fields_clipboard final : public htmlayout::clipboard_store {
protected:
    std::wstring do_text() const override;
    void do_set_text(const std::wstring& t) override;
};

class ui {
public:
    // The thread's one instance.
    static ui& get();

    boost::asio::io_context& io() { return io_; }

    // Queue. Posting to a window that does not exist fails.
    bool post(HWND h, unsigned msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
    // Input for a window (null: for whichever window is active when it runs).
    void post_input(HWND h, std::function<void()> input);
    void post_quit(int code);
    // Forgets a quit no loop has taken yet (the program goes on to tell the user of a failure).
    void drop_quit();
    std::size_t queued() const { return queue_.size(); }

    // The main loop: until WM_QUIT; returns its code.
    int run();
    // A nested loop until *done is true; every other top-level window is disabled meanwhile.
    // Throws std::logic_error when nothing is queued or can arrive any more.
    void run_modal(window& w, const bool& done);
    // The window of the innermost modal loop running now; null when none runs.
    HWND modal_window() const { return modal_.empty() ? nullptr : modal_.back(); }
    // Dispatches what waits for h and its children (null: for every window) and returns.
    void process_messages(HWND h);
    // Runs what is ready on the io_context (the screen's connections, timers) and dispatches no
    // message: what they bring waits in the queue. For code that waits on this thread.
    void serve_io();

    // Live windows, in creation order.
    bool is_window(const window* h) const;
    const std::vector<HWND>& windows() const { return windows_; }

    HWND active_window() const;
    void activate(HWND h);
    HWND focus() const;
    void set_focus(HWND h);

    // Timers post WM_TIMER with the id to the window every ms milliseconds until killed.
    bool set_timer(HWND h, std::uintptr_t id, unsigned ms);
    bool kill_timer(HWND h, std::uintptr_t id);

    // A filter sees each message first; true consumes it. Idle handlers run when the queue runs
    // dry; while one answers true (it did something) they run again before the loop waits.
    int add_message_filter(std::function<bool(const message&)> f);
    int add_idle_handler(std::function<bool()> f);
    void remove_handler(int cookie);

    void add_listener(window_listener* l);
    void remove_listener(window_listener* l);
    template <class F>
    void notify(F f)
    {
        for (auto* l : std::vector<window_listener*>(listeners_))
            f(*l);
    }

    // Clipboard text: what the program put there or the screen last gave (text pasted by the user).
    void set_clipboard_text(const std::wstring& text);
    void clipboard_from_screen(const std::wstring& text) { clipboard_ = text; }
    const std::wstring& clipboard_text() const { return clipboard_; }
    htmlayout::clipboard_store& clipboard_for_fields() { return fields_clipboard_; }

    // Busy cursor: shown while any wait_cursor lives.
    void begin_wait();
    void end_wait();
    bool waiting() const { return waits_ > 0; }

    // Window bookkeeping, called by window.
    void registered(window& w);
    void unregistered(window& w);
    // Delivers the events the windows' documents posted and hands their changes out.
    void flush();

private:
    ui();
    bool dispatch_next(HWND only, bool all);
    void dispatch(message& m);
    void wait();
    void arm(HWND h, std::uintptr_t id);

    boost::asio::io_context io_;
    std::deque<message> queue_;
    std::vector<HWND> windows_;
    std::vector<HWND> activation_;
    std::vector<HWND>
        modal_; // windows of the modal loops running, innermost last          // top-level windows, most recently active last
    HWND focus_ = nullptr;
    struct timer_entry {
        std::unique_ptr<boost::asio::steady_timer> timer;
        unsigned ms;
    };
    std::map<std::pair<HWND, std::uintptr_t>, timer_entry> timers_;
    int next_cookie_ = 1;
    std::vector<std::pair<int, std::function<bool(const message&)>>> filters_;
    std::vector<std::pair<int, std::function<bool()>>> idle_;
    std::vector<window_listener*> listeners_;
    std::wstring clipboard_;
    fields_clipboard fields_clipboard_;
    int waits_ = 0;
    bool idle_due_ = true;
};

// Win32-style helpers over ui::get().
bool post_message(HWND h, unsigned msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
std::intptr_t send_message(HWND h, unsigned msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
bool is_window(HWND h);
HWND get_active_window();
HWND get_focus();
void set_focus(HWND h);
HWND get_parent(HWND h);
// The window that shows the page holding e (the window with that document of its own): the
// owner of messages, confirmations and progress about e. Null for a detached element.
HWND window_of(const htmlayout::element& e);
// Flashes caption and task-bar button count times.
void flash_window(HWND h, unsigned count);
// True when a screen shows the windows to a user now, so a modal window can get an answer.
bool screen_attached();

// The busy cursor for the life of the object, taken away on every path.
class wait_cursor {
public:
    wait_cursor() { ui::get().begin_wait(); }
    ~wait_cursor() { ui::get().end_wait(); }
    wait_cursor(const wait_cursor&) = delete;
    wait_cursor& operator=(const wait_cursor&) = delete;
};

} // namespace platform::win
