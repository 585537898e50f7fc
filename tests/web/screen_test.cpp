// The window system shown through the page: windows mirrored with their kinds and owners,
// page input queued in order with window messages, modal loops refusing the other windows.

#include "page_client.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/web/screen.hpp"
#include "platform/win/dialog.hpp"
#include "platform/win/frame.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/print.hpp"
#include "platform/win/ui.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace screen_test {

namespace {

namespace win = platform::win;
using web_test::page;

// The screen is asked to start no browser because each test connects a `page` client of its own
// through `screen.link()`.
const web::screen_options quiet{0, web::browser_choice::none};

// A frame that records its commands; F2 runs command 32802, item 32800 asks a question.
class test_frame : public win::frame_window {
public:
    // The frame is shown already at the end of its construction, so tests need no separate `show`
    // call for it as they do for the dialog.
    test_frame()
    {
        create_frame(L"Рамка");
        set_menu_html(R"(<menu><li command=32800>Вопрос</li><li command=32801>Сведения</li></menu>)");
        win::accel_table keys;
        // Key code 113 is F2. Command 32802 has no menu item, so finding it in `commands` proves
        // that the accelerator ran.
        keys.add(113, 0, 32802);
        set_accelerators(keys);
        show(win::SW_SHOW);
    }
    // Low words of the `WM_COMMAND` parameters in the order they were handled. `answers` gets one
    // entry per 32800, and only once its box has been answered.
    std::vector<unsigned> commands;
    std::vector<int> answers;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg == win::WM_COMMAND) {
            // Recorded before the box opens: `message_box` does not return until it is answered,
            // so whatever the frame handles meanwhile would be listed after 32800.
            commands.push_back(win::loword(wparam));
            if (win::loword(wparam) == 32800)
                answers.push_back(
                    win::message_box(this, L"Продолжить?", L"Вопрос", win::MB_YESNO | win::MB_ICONQUESTION));
            return 0;
        }
        // Commands end in the branch above and never reach the base class; all other messages,
        // sizes and closing among them, must still go there for the frame to work.
        return frame_window::do_message(msg, wparam, lparam);
    }
};

class test_dialog : public win::dialog_window {
public:
    explicit test_dialog(win::HWND owner)
    {
        // Creating the dialog does not show it. The first test relies on that to see a hidden
        // window mirrored; the others call `show` themselves.
        create_from_html(owner, R"(<html><head><title>Параметры</title></head><body width=100 height=60>
<input ctl=100 id=field></body></html>)");
    }
    std::vector<unsigned> messages;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        // The close is only noted here and then handed on, so the base class still does its own
        // closing.
        if (msg == win::WM_CLOSE)
            messages.push_back(msg);
        return dialog_window::do_message(msg, wparam, lparam);
    }
};

struct screen_test : ::testing::Test {
    // One window system serves the whole process, so windows or messages left by one test would be
    // met by the next.
    win::ui& ui = win::ui::get();
    // One turn of the program: the connection gets a millisecond to bring in page messages, then
    // the queue is worked off. The null window means no filter, in contrast to a turn that passes
    // `&dialog`.
    web_test::program_turn every_window = [this] {
        ui.io().run_for(1ms);
        ui.process_messages(nullptr);
    };
    void TearDown() override
    {
        // The test body's frames and dialogs are already destroyed when this runs. The last pump
        // clears messages still queued, and then no window may remain registered.
        ui.process_messages(nullptr);
        EXPECT_TRUE(ui.windows().empty());
    }
};

// One window may appear many times, as a new item comes when its state changes; the order of
// arrival is kept. The kind is tested first, so that a title is only looked up in window items.
std::vector<json> windows_of(const std::vector<json>& items, const std::string& title)
{
    std::vector<json> out;
    for (const auto& i : items)
        if (i["t"] == "window" && i["title"] == title)
            out.push_back(i);
    return out;
}

std::vector<json> of_kind(const std::vector<json>& items, const char* kind)
{
    std::vector<json> out;
    for (const auto& i : items)
        if (i["t"] == kind)
            out.push_back(i);
    // With no match the result holds a single null value, so a caller may use `back()` at once: a
    // missing item then fails the comparison instead of reading past an empty vector.
    return out.empty() ? std::vector<json>{json()} : out;
}

// The newest state sent under this title, or null if there was none. A renamed window must be
// looked up by its new title.
json last_window(const std::vector<json>& items, const std::string& title)
{
    auto all = windows_of(items, title);
    return all.empty() ? json() : all.back();
}

// The page names elements by these numbers, so they are what goes into the `n` member of clicks
// and keys.
std::uint64_t node_of(win::window& w, const char* selector)
{
    return w.element().find_first(selector).node_id();
}

TEST_F(screen_test, windows_become_page_windows_of_their_kind_owner_and_place)
{
    test_frame frame;
    web::screen screen(quiet); // made after the frame: the frame is shown too
    win::mdi_child child;
    child.create_child(frame, L"Документ");
    test_dialog dialog(&frame);
    // Making the screen is not enough to count as attached; the same check turns true once a page
    // has connected and exchanged messages.
    EXPECT_FALSE(win::screen_attached());
    page browser(ui.io(), screen.link(), {}, {}, every_window);
    ASSERT_TRUE(browser.open());
    // With `nullopt` nothing is sent, the call only collects. The dialog was created last, so the
    // test counts on the frame and the child having been announced by the time it arrives.
    auto items = browser.exchange_until(std::nullopt,
                                        [](const json& i) { return i["t"] == "window" && i["title"] == "Параметры"; });
    EXPECT_TRUE(win::screen_attached());

    json main = last_window(items, "Рамка"), doc = last_window(items, "Документ"),
         dlg = last_window(items, "Параметры");
    ASSERT_FALSE(main.is_null());
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(main["kind"], "main");
    EXPECT_EQ(doc["kind"], "child");
    EXPECT_EQ(doc["parent"], main["w"]);
    // The child names two places: the frame as its parent window, and the element inside the
    // frame's document in which it is to be placed.
    EXPECT_EQ(doc["host"], node_of(frame, "div.mdi-client"));
    EXPECT_EQ(dlg["kind"], "dialog");
    EXPECT_EQ(dlg["parent"], main["w"]);
    EXPECT_EQ(dlg["shown"], false);
    EXPECT_EQ(dlg["width"], dialog.window_rect().width());

    // Text, showing, placement and activation follow the window.
    dialog.set_text(L"Связь");
    dialog.show(win::SW_SHOW);
    // Maximizing comes last because the wait below ends on it; the new title and the showing must
    // have been sent by then.
    frame.mdi_maximize(&child);
    items = browser.exchange_until(std::nullopt,
                                   [](const json& i) { return i["t"] == "window" && i["maximized"] == true; });
    json shown = last_window(items, "Связь");
    ASSERT_FALSE(shown.is_null());
    EXPECT_EQ(shown["shown"], true);
    // The identifier is unchanged, so a new title updates the same page window and does not make a
    // second one.
    EXPECT_EQ(shown["w"], dlg["w"]);

    // The page's size of the frame and of the children's area come back to the window system.
    browser.exchange_until(json{{"t", "size"}, {"w", main["w"]}, {"width", 900}, {"height", 640}, {"seq", 6}},
                           [](const json& i) { return i["t"] == "ack"; });
    // Waiting for the `ack` makes sure that the size was handled before the rectangles are read.
    // In the row the element's number is followed by 900 and 500, which become the client area's
    // size; the trailing 0 and 60 do not show in the rectangle checked below.
    items = browser.exchange_until(json{{"t", "sizes"},
                                        {"w", main["w"]},
                                        {"items", {{node_of(frame, "div.mdi-client"), 900, 500, 0, 60}}},
                                        {"seq", 7}},
                                   [](const json& i) { return i["t"] == "ack"; });
    EXPECT_EQ(frame.window_rect(), (win::rect{0, 0, 900, 640}));
    EXPECT_EQ(frame.mdi_client_rect(), (win::rect{0, 0, 900, 500}));

    // Progress in the title, a flash of the frame and the busy cursor.
    frame.set_progress_state(win::taskbar_state::normal);
    // 2 of 5 is sent as 40 percent.
    frame.set_progress_value(2, 5);
    win::flash_window(&frame, 3);
    {
        // The cursor lives for this block only: its construction sends `busy` true and its
        // destruction `busy` false, which is the item the next wait ends on.
        win::wait_cursor busy;
    }
    items = browser.exchange_until(std::nullopt, [](const json& i) { return i["t"] == "busy" && i["busy"] == false; });
    // The first item matters for `busy`, since the last one is false. A missing kind gives null,
    // which fails the comparison.
    auto first = [&](const char* kind) {
        auto it = std::find_if(items.begin(), items.end(), [&](const json& i) { return i["t"] == kind; });
        return it == items.end() ? json() : *it;
    };
    // The last item is taken because the change of state made before the value may have sent
    // progress of its own.
    json progress = of_kind(items, "progress").back();
    EXPECT_EQ(progress["percent"], 40);
    EXPECT_EQ(progress["w"], main["w"]);
    EXPECT_EQ(first("flash")["count"], 3);
    EXPECT_EQ(first("busy")["busy"], true);
    frame.set_progress_state(win::taskbar_state::no_progress);

    // The program's clipboard text goes to the page for the system's clipboard.
    win::ui::get().set_clipboard_text(L"192.168.0.1");
    items = browser.exchange_until(std::nullopt, [](const json& i) { return i["t"] == "clipboard"; });
    // Collecting stops with the item that met the condition, so it is the last of the list.
    EXPECT_EQ(items.back()["text"], "192.168.0.1");

    // Printing goes to the page's print view.
    EXPECT_TRUE(win::print_document(&frame, "<p>Отчёт</p>"));
    items = browser.exchange_until(std::nullopt, [](const json& i) { return i["t"] == "print"; });
    EXPECT_EQ(items.back()["html"], "<p>Отчёт</p>");

    // Destroyed by hand while the page is still connected, so that the removal can be seen to
    // carry the dialog's identifier.
    dialog.destroy();
    items = browser.exchange_until(std::nullopt, [](const json& i) { return i["t"] == "destroy"; });
    EXPECT_EQ(items.back()["w"], dlg["w"]);
}

TEST_F(screen_test, page_input_waits_in_the_queue_while_another_window_pumps_only_its_own)
{
    test_frame frame;
    test_dialog dialog(&frame);
    dialog.show(win::SW_SHOW);
    web::screen screen(quiet);
    // The program is inside a long piece of work that pumps only the dialog.
    page browser(ui.io(), screen.link(), {}, {}, [&] {
        ui.io().run_for(1ms);
        // Messages for the frame stay queued during these turns, as only the dialog's are taken
        // out.
        ui.process_messages(&dialog);
    });
    ASSERT_TRUE(browser.open());
    auto items = browser.exchange_until(std::nullopt,
                                        [](const json& i) { return i["t"] == "window" && i["title"] == "Параметры"; });
    auto main_id = last_window(items, "Рамка")["w"], dialog_id = last_window(items, "Параметры")["w"];

    // Sent without waiting for a reply: the click cannot be handled yet, but it is ahead of the
    // key on the same connection.
    browser.send(json{{"t", "click"}, {"w", main_id}, {"n", node_of(frame, "li[command='32801']")}}.dump());
    // Typed into the dialog's field after the click: it runs, the click waits.
    items = browser.exchange_until(json{{"t", "key"},
                                        {"w", dialog_id},
                                        {"n", node_of(dialog, "#field")},
                                        {"key", "5"},
                                        {"code", 53},
                                        {"text", ""},
                                        {"start", 0},
                                        {"end", 0},
                                        {"seq", 1}},
                                   [](const json& i) { return i["t"] == "ack"; });
    auto value = std::find_if(items.begin(), items.end(), [](const json& i) { return i["t"] == "value"; });
    ASSERT_NE(value, items.end());
    EXPECT_EQ((*value)["value"], "5");
    // The `ack` that ended the wait has the index size - 1, so the value must have a lower one.
    // With two items, value and `ack`, that is 0 < 1.
    EXPECT_LT(value - items.begin(), static_cast<long>(items.size()) - 1) << "the key is answered after its value";
    EXPECT_TRUE(frame.commands.empty());
    // The click has not been lost: it was received and is still queued.
    EXPECT_GT(ui.queued(), 0u);

    // The work ends: the click runs.
    ui.process_messages(nullptr);
    EXPECT_THAT(frame.commands, ::testing::ElementsAre(32801u));

    // Closing in the page closes the window.
    browser.send(json{{"t", "close"}, {"w", dialog_id}}.dump());
    // The close has no `seq` and so no answer to wait for. The Shift key sent after it does, and
    // its `ack` tells that the close has been dealt with. It names the dialog because the turns
    // still pump that window alone.
    browser.exchange_until(json{{"t", "key"}, {"w", dialog_id}, {"n", 0}, {"key", "Shift"}, {"code", 16}, {"seq", 2}},
                           [](const json& i) { return i["t"] == "ack"; });
    EXPECT_THAT(dialog.messages, ::testing::ElementsAre(win::WM_CLOSE));
}

TEST_F(screen_test, a_modal_box_refuses_the_other_windows_and_its_answer_reaches_the_caller)
{
    test_frame frame;
    web::screen screen(quiet);
    page browser(ui.io(), screen.link(), {}, {}, every_window);
    ASSERT_TRUE(browser.open());
    auto items =
        browser.exchange_until(std::nullopt, [](const json& i) { return i["t"] == "window" && i["title"] == "Рамка"; });
    auto main_id = last_window(items, "Рамка")["w"];

    // The click opens the box; the program sits in its loop while the page goes on.
    const auto question = node_of(frame, "li[command='32800']");
    auto [opened, closed] = browser.on_page([&](page& p) {
        p.write({{"t", "click"}, {"w", main_id}, {"n", question}});
        auto opened = p.read_until([](const json& i) { return i["t"] == "window" && i["modal"] == true; });
        json box = last_window(opened, "Вопрос");
        std::string html;
        // The box's markup comes in an item of its own, matched to the window by identifier.
        for (const auto& i : opened)
            if (i["t"] == "document" && i["w"] == box["w"])
                html = i["html"];
        std::smatch yes;
        // Control 6 is the Yes button, whose answer is `IDYES`. `[^>]*` keeps the match within one
        // tag, and the group takes the digits: `data-node="41"` would give 41. Without a box or
        // button an empty second list is returned, which the assertion after this block catches.
        if (box.is_null() || !std::regex_search(html, yes, std::regex(R"re(ctl="6"[^>]*data-node="(\d+)")re")))
            return std::pair(opened, std::vector<json>());
        // A key for the frame is refused but answered; the accelerator does not run.
        p.write({{"t", "key"}, {"w", main_id}, {"n", 0}, {"key", "F2"}, {"code", 113}, {"seq", 1}});
        // The answer is awaited before Yes is clicked, so that the first F2 is surely met while
        // the box is open.
        p.read_until([](const json& i) { return i["t"] == "ack" && i["seq"] == 1; });
        p.write({{"t", "click"}, {"w", box["w"]}, {"n", std::stoull(yes[1])}});
        // F2 pressed as the box closes, before the page learnt it had: the frame takes it.
        p.write({{"t", "key"}, {"w", box["w"]}, {"n", std::stoull(yes[1])}, {"key", "F2"}, {"code", 113}, {"seq", 2}});
        // These items are kept for the check on `modal` below. The `ack` of the second F2 is
        // looked for only after them, so it is expected to follow the `destroy`.
        auto gone = p.read_until([&](const json& i) { return i["t"] == "destroy" && i["w"] == box["w"]; });
        p.read_until([](const json& i) { return i["t"] == "ack" && i["seq"] == 2; });
        return std::pair(opened, gone);
    });
    json box = last_window(opened, "Вопрос");
    ASSERT_FALSE(box.is_null());
    ASSERT_FALSE(closed.empty());
    // Handles whatever the page's last messages left in the queue before the frame's records are
    // compared.
    ui.process_messages(nullptr);
    EXPECT_THAT(frame.answers, ::testing::ElementsAre(win::IDYES));
    // F2 was pressed twice but 32802 is there once: the press refused by the box left no trace,
    // and the one made as it closed came after 32800.
    EXPECT_THAT(frame.commands, ::testing::ElementsAre(32800u, 32802u));
    // The frame takes input again.
    auto unmodal = std::find_if(closed.begin(), closed.end(), [&](const json& i) {
        return i["t"] == "window" && i["w"] == box["w"] && i["modal"] == false;
    });
    EXPECT_NE(unmodal, closed.end());
}

} // namespace

namespace {

TEST_F(screen_test, a_paste_brings_the_page_clipboard_text_before_the_key)
{
    test_frame frame;
    test_dialog dialog(&frame);
    dialog.show(win::SW_SHOW);
    web::screen screen(quiet);
    page browser(ui.io(), screen.link(), {}, {}, every_window);
    ASSERT_TRUE(browser.open());
    auto items = browser.exchange_until(std::nullopt,
                                        [](const json& i) { return i["t"] == "window" && i["title"] == "Параметры"; });
    auto dialog_id = last_window(items, "Параметры")["w"];
    const auto field = node_of(dialog, "#field");
    // One paste: what the page offers, then the field and the program's clipboard as they must be
    // afterwards.
    struct paste_case {
        json clip;         // what the page sends along (null: nothing)
        std::string value; // the field afterwards
        std::wstring clipboard;
    };
    const paste_case cases[] = {
        {"10.0.0.1", "ab10.0.0.1", L"10.0.0.1"},
        {nullptr, "abпрежний", L"прежний"},                      // a paste key without the page's text: the program's
        {std::string(web::max_pasted_text + 1, 'x'), "ab", L""}, // too much: nothing is pasted
        {42, "abпрежний", L"прежний"},                           // not text: ignored
    };
    std::uint64_t seq = 0;
    for (const auto& c : cases) {
        // Set anew for every case, because a paste replaces the program's clipboard with the
        // page's text.
        ui.set_clipboard_text(L"прежний");
        // The field as the page shows it.
        dialog.element().find_first("#field").set_text(L"ab");
        // Code 86 with `ctrl` is Ctrl+V. `text`, `start` and `end` give the field as the page has
        // it, in agreement with the text just set. The growing `seq` ties each `ack` to its own
        // case.
        json key{{"t", "key"},   {"w", dialog_id}, {"n", field}, {"key", "v"}, {"code", 86},
                 {"ctrl", true}, {"text", "ab"},   {"start", 2}, {"end", 2},   {"seq", ++seq}};
        // For a null case the member is left out altogether, which is what a page without
        // clipboard text sends.
        if (!c.clip.is_null())
            key["clip"] = c.clip;
        browser.exchange_until(key, [&](const json& i) { return i["t"] == "ack" && i["seq"] == seq; });
        // The failure message is cut to 20 characters because one of the texts is longer than the
        // paste limit.
        EXPECT_EQ(dialog.element().find_first("#field").text(), platform::sys::utf8_to_wide(c.value))
            << c.clip.dump().substr(0, 20);
        EXPECT_EQ(ui.clipboard_text(), c.clipboard);
    }
}

} // namespace

} // namespace screen_test
