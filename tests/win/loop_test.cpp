#include "win_fixture.hpp"

#include <boost/asio/post.hpp>

#include <functional>
#include <stdexcept>

namespace loop_test {

using namespace wintest;

namespace {

using loop = wintest::loop_test;

TEST_F(loop, process_messages_dispatches_only_the_window_and_its_children_in_order)
{
    std::vector<std::string> log;
    logged a(log, "a"), a_child(log, "ac"), b(log, "b");
    a.create(nullptr);
    a_child.create(&a);
    b.create(nullptr);
    post_message(&b, WM_USER + 1);
    post_message(&a, WM_USER + 2);
    post_message(&a_child, WM_USER + 3);
    post_message(&b, WM_USER + 4);
    post_message(&a, WM_USER + 5);

    ui::get().process_messages(&a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1026", "ac:1027", "a:1029"}));
    EXPECT_EQ(ui::get().queued(), 2u);

    log.clear();
    ui::get().process_messages(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1025", "b:1028"}));
}

TEST_F(loop, a_destroyed_handle_is_refused_and_its_queued_messages_go)
{
    std::vector<std::string> log;
    auto w = std::make_unique<logged>(log, "w");
    w->create(nullptr);
    logged child(log, "c");
    child.create(w.get());
    HWND stale = w.get();
    HWND stale_child = &child;
    post_message(stale, WM_USER);
    post_message(stale_child, WM_USER);
    w->destroy();
    EXPECT_FALSE(is_window(stale));
    EXPECT_FALSE(is_window(stale_child)); // children go with their parent
    EXPECT_EQ(ui::get().queued(), 0u);
    w.reset();
    EXPECT_FALSE(post_message(stale, WM_USER));
    EXPECT_EQ(send_message(stale, WM_USER), 0);
    set_focus(stale);
    EXPECT_EQ(get_focus(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(loop, main_loop_runs_filters_first_and_ends_with_the_quit_code)
{
    std::vector<std::string> log;
    logged w(log, "w");
    w.create(nullptr);
    const int filter = ui::get().add_message_filter([](const message& m) { return m.msg == WM_USER + 7; });
    int idle = 0;
    const int idler = ui::get().add_idle_handler([&] {
        if (++idle == 1) {
            post_message(&w, WM_USER + 7); // swallowed by the filter
            post_message(&w, WM_USER + 8);
            ui::get().post_quit(5);
        }
        return false;
    });
    EXPECT_EQ(ui::get().run(), 5);
    ui::get().remove_handler(filter);
    ui::get().remove_handler(idler);
    EXPECT_EQ(log, (std::vector<std::string>{"w:1032"}));
    EXPECT_EQ(idle, 1);
}

TEST_F(loop, timers_post_until_killed)
{
    std::vector<std::string> log;
    struct ticking : logged {
        using logged::logged;
        int ticks = 0;
        std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
        {
            if (msg == WM_TIMER && w == 9 && ++ticks == 3) {
                ui::get().kill_timer(this, 9);
                ui::get().post_quit(0);
            }
            return logged::do_message(msg, w, l);
        }
    } w(log, "w");
    w.create(nullptr);
    ASSERT_TRUE(ui::get().set_timer(&w, 9, 1));
    EXPECT_EQ(ui::get().run(), 0);
    EXPECT_EQ(w.ticks, 3);
    EXPECT_FALSE(ui::get().kill_timer(&w, 9));
}

TEST_F(loop, idle_work_runs_once_after_messages_and_its_changes_go_out_at_once)
{
    std::vector<std::string> log;
    logged w(log, "w");
    w.create(nullptr);
    struct flushes : window_listener {
        std::vector<std::string>& log;
        explicit flushes(std::vector<std::string>& l) : log(l) { ui::get().add_listener(this); }
        ~flushes() override { ui::get().remove_listener(this); }
        void do_flushed() override { log.push_back("flushed"); }
    } screen(log);
    const int idler = ui::get().add_idle_handler([&] {
        log.push_back("idle");
        return false;
    });
    // Wakes of the context that bring no message (a screen's sent batches) run no idle work.
    int wakes = 0;
    std::function<void()> wake = [&] {
        if (++wakes < 4) {
            boost::asio::post(ui::get().io(), wake);
            return;
        }
        post_message(&w, WM_USER + 1);
        boost::asio::post(ui::get().io(), [] { ui::get().post_quit(3); });
    };
    boost::asio::post(ui::get().io(), wake);
    EXPECT_EQ(ui::get().run(), 3);
    ui::get().remove_handler(idler);
    EXPECT_EQ(log, (std::vector<std::string>{"idle", "flushed", "w:1025", "flushed", "idle", "flushed"}));
}

TEST_F(loop, idle_work_that_ends_a_modal_loop_ends_it)
{
    window w;
    w.create(nullptr);
    bool done = false;
    int rounds = 0;
    const int idler = ui::get().add_idle_handler([&] {
        if (done)
            return false;
        done = ++rounds == 2;
        return true;
    });
    ui::get().run_modal(w, done); // returns instead of waiting for input that never comes
    ui::get().remove_handler(idler);
    EXPECT_EQ(rounds, 2);
}

TEST_F(loop, a_loop_that_can_never_end_throws_instead_of_hanging)
{
    window w;
    w.create(nullptr);
    bool done = false;
    EXPECT_THROW(ui::get().run_modal(w, done), std::logic_error);
    EXPECT_THROW(ui::get().run(), std::logic_error);
}

TEST_F(loop, a_modal_loop_keeps_other_windows_inert_and_gives_them_back_their_state)
{
    recorder events;
    std::vector<std::string> log;
    logged frame(log, "frame"), other(log, "other"), off(log, "off"), modal(log, "modal");
    frame.create(nullptr);
    other.create(nullptr);
    off.create(nullptr);
    off.enable(false);
    modal.create(nullptr);
    bool done = false;
    bool frame_input = false, modal_input = false;
    post_message(&frame, WM_USER); // painting and posted work still run
    ui::get().post_input(&frame, [&] { frame_input = true; });
    ui::get().post_input(&modal, [&] {
        modal_input = true;
        EXPECT_FALSE(frame.enabled());
        EXPECT_FALSE(other.enabled());
        EXPECT_EQ(ui::get().active_window(), &modal);
        done = true;
    });
    ui::get().run_modal(modal, done);
    EXPECT_TRUE(modal_input);
    EXPECT_FALSE(frame_input);
    EXPECT_EQ(log, (std::vector<std::string>{"off:10", "frame:10", "other:10", "frame:1024", "frame:10", "other:10"}));
    EXPECT_TRUE(frame.enabled());
    EXPECT_TRUE(other.enabled());
    EXPECT_FALSE(off.enabled()); // was disabled before: stays so
    EXPECT_EQ(events.modal, (std::vector<std::pair<HWND, bool>>{{&modal, true}, {&modal, false}}));
}

} // namespace

namespace {

TEST_F(loop, the_busy_cursor_goes_on_every_path_and_clipboard_text_reaches_the_screen)
{
    recorder events;
    try {
        wait_cursor outer;
        {
            wait_cursor inner;
            EXPECT_TRUE(ui::get().waiting());
        }
        throw std::runtime_error("exchange failed");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(ui::get().waiting());
    EXPECT_EQ(events.busy, (std::vector<bool>{true, false}));

    ui::get().set_clipboard_text(L"192.168.0.1");
    EXPECT_EQ(events.copied, std::vector<std::wstring>{L"192.168.0.1"});
    ui::get().clipboard_from_screen(L"10.0.0.2");
    EXPECT_EQ(ui::get().clipboard_text(), L"10.0.0.2");
    EXPECT_EQ(events.copied.size(), 1u);
}

} // namespace

} // namespace loop_test
