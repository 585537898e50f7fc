#pragma once
// What the window tests share: a listener that records window events, input helpers that act
// the way the screen does (queued, run by whichever loop is running), and a window that
// records the messages it gets.

#include "platform/win/dialog.hpp"
#include "platform/win/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wintest {

using namespace platform::win;

struct recorder : window_listener {
    recorder() { ui::get().add_listener(this); }
    ~recorder() override { ui::get().remove_listener(this); }
    std::vector<HWND> created, destroyed;
    std::vector<std::pair<HWND, bool>> modal;
    std::vector<std::pair<HWND, unsigned>> flashes;
    std::vector<std::tuple<HWND, taskbar_state, unsigned long long, unsigned long long>> progress;
    std::vector<bool> busy;
    std::vector<std::wstring> copied;

protected:
    void do_created(window& w) override { created.push_back(&w); }
    void do_destroyed(window& w) override { destroyed.push_back(&w); }
    void do_modal(window& w, bool on) override { modal.emplace_back(&w, on); }
    void do_flash(window& w, unsigned n) override { flashes.emplace_back(&w, n); }
    void do_busy(bool on) override { busy.push_back(on); }
    void do_clipboard(const std::wstring& t) override { copied.push_back(t); }
    void do_progress(window& w) override
    {
        progress.emplace_back(&w, w.progress_state(), w.progress_value().first, w.progress_value().second);
    }
};

// A window that logs "<name>:<msg>" for every message but creation and destruction.
class logged : public window {
public:
    logged(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
    {
        if (msg != WM_CREATE && msg != WM_DESTROY)
            log_.push_back(name_ + ":" + std::to_string(msg));
        return window::do_message(msg, w, l);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The screen clicks the control id of the window that is active when the input runs.
inline void click_later(int id)
{
    ui::get().post_input(nullptr, [id] {
        HWND top = ui::get().active_window();
        ASSERT_NE(top, nullptr);
        HWND c = top->item(id);
        ASSERT_NE(c, nullptr) << "no control " << id;
        c->document()->click(c->element());
    });
}

inline void press_later(unsigned vk)
{
    ui::get().post_input(nullptr, [vk] {
        HWND top = ui::get().active_window();
        ASSERT_NE(top, nullptr);
        top->document()->press(vk);
    });
}

// Runs the queue dry; the tests leave nothing behind.
struct loop_test : ::testing::Test {
    void TearDown() override
    {
        ui::get().process_messages(nullptr);
        EXPECT_EQ(ui::get().queued(), 0u);
        EXPECT_TRUE(ui::get().windows().empty());
    }
};

} // namespace wintest

namespace wintest {

// A user who acts when the screen settles: each time a loop has nothing left to do, the next
// step runs with the window active then. With no step left the loop has nothing to wait for.
class user {
public:
    user() : cookie_(ui::get().add_idle_handler([this] { return step(); })) {}
    ~user() { ui::get().remove_handler(cookie_); }
    user(const user&) = delete;
    user& operator=(const user&) = delete;

    user& then(std::function<void(HWND active)> f)
    {
        steps_.push_back(std::move(f));
        return *this;
    }
    user& click(int id)
    {
        return then([id](HWND top) {
            ASSERT_NE(top, nullptr);
            HWND c = top->item(id);
            ASSERT_NE(c, nullptr) << "no control " << id;
            c->document()->click(c->element());
        });
    }
    user& press(unsigned vk)
    {
        return then([vk](HWND top) { top->document()->press(vk); });
    }
    // Types into a field, replacing its text.
    user& type(int id, const std::wstring& text)
    {
        return then([id, text](HWND top) {
            HWND c = top->item(id);
            ASSERT_NE(c, nullptr) << "no control " << id;
            c->set_text(L"");
            c->document()->set_focus(c->element());
            c->document()->type_text(text);
        });
    }
    bool done() const { return next_ == steps_.size(); }

private:
    bool step()
    {
        if (next_ == steps_.size())
            return false;
        steps_[next_++](ui::get().active_window());
        return true;
    }
    int cookie_;
    std::vector<std::function<void(HWND)>> steps_;
    std::size_t next_ = 0;
};

} // namespace wintest
