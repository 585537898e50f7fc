// A handler of a page or a window that throws ends no program: the failure is shown in the window
// where it happened, the page keeps what the user typed, and the loops go on.
#include "app/application.hpp"

#include "../win/win_fixture.hpp"

#include "platform/dom/view.hpp"
#include "platform/win/failure_report.hpp"
#include "platform/win/page_dialog.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace handler_failures_test {

using namespace platform::win;
namespace hl = htmlayout;

namespace {

// The tests find the controls by these names: x takes the typed text, calc fails, and Ok closes
// the dialog.
constexpr const char* page = R"(<html><head><title>Элемент</title></head>
<body><input name=x><button name=calc>Рассчитать</button><button name=Ok>Применить</button></body></html>)";

// A dialog whose "calc" fails as a handler fails that reads a number past its range.
class failing_dialog : public hl::dialog {
public:
    using dialog::dialog;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override
    {
        // Only the click on calc throws. Ok has to reach the base class, or the dialog could not
        // be closed after the failure.
        if (cmd == hl::BUTTON_CLICK && target.get_attribute("name") == L"calc")
            throw std::out_of_range("stoi");
        return dialog::on_event(he, target, cmd, reason);
    }
};

// A window that fails on a message of its own.
class failing_window : public window {
protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
    {
        // Just this one message fails; WM_USER + 1 goes to the base class and serves as the
        // harmless message that follows.
        if (msg == WM_USER)
            throw std::runtime_error("vector::_M_range_check");
        return window::do_message(msg, w, l);
    }
};

std::wstring box_text(HWND box)
{
    return box->element().find_first("p.text").text();
}

// The report is global to the process. Clearing it at the end lets the test that expects no report
// pass in whatever order the tests run.
struct reported : ::testing::Test {
    reported() { report_handler_failures(); }
    ~reported() override { set_failure_report(nullptr); }
};

} // namespace

TEST(handler_failures, without_a_report_reach_whoever_gave_the_input)
{
    hl::view v;
    ASSERT_TRUE(v.load_html(page));
    struct failing : hl::event_handler {
        failing() : event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
        bool on_event(hl::element, hl::element, unsigned cmd, std::uintptr_t) override
        {
            if (cmd == hl::BUTTON_CLICK)
                throw std::out_of_range("stoi");
            return false;
        }
    } handler;
    v.root().attach_event_handler(&handler);
    EXPECT_THROW(v.click(v.root().find_first("[name=calc]")), std::out_of_range);
    // The handler is declared after the view and so is destroyed before it; left attached, the
    // view would keep a pointer to a dead object.
    v.root().detach_event_handler(&handler);
}

TEST_F(reported, a_page_handler_failure_is_shown_in_its_dialog_which_stays_open_with_its_edits)
{
    failing_dialog d(nullptr);
    wintest::recorder seen;
    wintest::user u;
    HWND dialog_window = nullptr;
    std::wstring shown;
    // The steps are queued before show_modal because that call returns only once the dialog is
    // closed; they are played while it runs its loop.
    u.then([&](HWND top) {
        dialog_window = top;
        hl::view& v = *top->document();
        v.set_focus(top->document()->root().find_first("[name=x]"));
        v.type_text(L"42");
        v.click(v.root().find_first("[name=calc]"));
    });
    u.then([&](HWND box) {
        // The failure must come up in a box of its own, on top of the dialog and not in place of
        // it.
        ASSERT_NE(box, dialog_window);
        shown = box_text(box);
    });
    u.click(IDOK);
    u.then([&](HWND top) {
        ASSERT_EQ(top, dialog_window) << "the dialog is still open";
        EXPECT_EQ(top->document()->root().find_first("[name=x]").text(), L"42");
        top->document()->click(top->document()->root().find_first("[name=Ok]"));
    });
    // The 1 comes from the click on Ok in the last step, so the dialog ended by the user's choice
    // and not by the exception.
    EXPECT_EQ(d.show_modal(page), 1);
    EXPECT_TRUE(u.done());
    EXPECT_EQ(shown, L"Действие не выполнено из-за ошибки: stoi\nДокументы открыты, их изменения не потеряны.");
    ASSERT_FALSE(seen.flashes.empty());
    EXPECT_EQ(seen.flashes.front().first, dialog_window) << "the box belongs to the window where it happened";
}

TEST_F(reported, a_window_message_failure_is_shown_and_the_loop_goes_on)
{
    failing_window w;
    w.create(nullptr, L"Окно");
    wintest::recorder seen;
    wintest::user u;
    std::wstring shown;
    u.then([&](HWND box) { shown = box_text(box); });
    u.click(IDOK);
    // Both messages are queued before the loop starts. The first throws and waits for its box to
    // be answered; the second can leave the queue only if the loop outlives the exception.
    post_message(&w, WM_USER);
    post_message(&w, WM_USER + 1);
    ui::get().process_messages(nullptr);
    EXPECT_TRUE(u.done());
    EXPECT_EQ(shown,
              L"Действие не выполнено из-за ошибки: vector::_M_range_check\nДокументы открыты, их изменения "
              L"не потеряны.");
    ASSERT_FALSE(seen.flashes.empty());
    // The first window flashed is the one whose handler threw, which ties the box to its owner.
    EXPECT_EQ(seen.flashes.front().first, &w);
    EXPECT_EQ(ui::get().queued(), 0u) << "the next message was dispatched too";
    w.destroy();
}

} // namespace handler_failures_test
