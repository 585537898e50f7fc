/*
 * Checks the order in which events travel: sinking from the outer element to the inner one, then
 * bubbling back, with posted, sent, handled and refused events along the way. Recorders attached
 * to nested elements write to one shared log, so its entries show the order across all of them. A
 * logged code with 8000 added belongs to the sinking pass. The last tests follow the focus as Tab
 * and Shift+Tab move it through pages with skipped elements.
 */
#include "platform/dom/driver.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace event_test {

using namespace htmlayout;

namespace {

// Records every event it sees as "<name>:<code>" and handles what the predicate says.
class recorder : public event_handler {
public:
    // The log is held by reference, so it must outlive the recorder. Sharing one log between
    // recorders is what makes their order comparable.
    recorder(std::string name, std::vector<std::string>& log, unsigned groups = HANDLE_ALL)
        : event_handler(groups), name_(std::move(name)), log_(log)
    {}
    std::function<bool(unsigned cmd)> handles = [](unsigned) { return false; };
    // Empty unless a test sets it, so note checks it before the call.
    std::function<void(element he, unsigned cmd)> also;

protected:
    bool on_event(element he, element, unsigned cmd, std::uintptr_t) override { return note(he, "event", cmd); }
    bool on_key(element he, element, unsigned cmd, unsigned code, unsigned) override
    {
        return note(he, "key", cmd, code);
    }
    bool on_mouse(element he, element, unsigned cmd, point, unsigned, unsigned) override
    {
        return note(he, "mouse", cmd);
    }
    bool on_focus(element he, element, unsigned cmd) override { return note(he, "focus", cmd); }

private:
    // Logs first, then runs the test's extra action, and only then asks whether the event is
    // handled. Events sent from inside the action are therefore logged after the one that caused
    // them.
    bool note(element he, const char* kind, unsigned cmd, unsigned code = 0)
    {
        char buf[96];
        // The HANDLED bit is masked out so that it does not change the text. Event codes are
        // printed in hex, while the key code is added in decimal, so the key 7 ends in ":55".
        std::snprintf(buf, sizeof buf, "%s:%s:%x", name_.c_str(), kind, cmd & ~HANDLED);
        std::string entry = buf;
        if (code)
            entry += std::string(1, ':') + std::to_string(code);
        log_.push_back(entry);
        if (also)
            also(he, cmd);
        return handles(cmd);
    }
    std::string name_;
    std::vector<std::string>& log_;
};

const char* page_html = R"(<html><body><div id=outer><div id=inner><button id=b>OK</button></div></div>
<input id=f type=text></body></html>)";

class events : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.load(page_html));
        page.get("#outer").attach_event_handler(&outer, HANDLE_BEHAVIOR_EVENT | HANDLE_KEY);
        page.get("#inner").attach_event_handler(&inner, HANDLE_BEHAVIOR_EVENT | HANDLE_KEY);
    }
    driver page;
    // Declared before the recorders because they take a reference to it when they are built, and
    // it is destroyed after them.
    std::vector<std::string> log;
    recorder outer{"outer", log}, inner{"inner", log};
};

TEST_F(events, sink_from_the_root_then_bubble_back)
{
    page.get("#b").send_event(FIRST_APPLICATION_EVENT_CODE);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer:event:8100", "inner:event:8100", "inner:event:100", "outer:event:100"}));
}

TEST_F(events, a_handled_event_stops_where_it_was_handled)
{
    // Handling the sinking click at the inner element ends its journey there: no bubbling entry
    // follows from either element.
    inner.handles = [](unsigned cmd) { return cmd == (BUTTON_CLICK | SINKING); };
    page.click("#b");
    EXPECT_EQ(log, (std::vector<std::string>{"outer:event:8000", "inner:event:8000"}));
}

TEST_F(events, posted_events_run_after_the_current_one_in_order_and_sent_ones_at_once)
{
    element b = page.get("#b");
    outer.also = [&](element, unsigned cmd) {
        // Matches only the bubbling pass, as the sinking code has an extra bit; otherwise the
        // three events would be raised twice.
        if (cmd == FIRST_APPLICATION_EVENT_CODE) {
            b.post_event(0x101);
            b.post_event(0x102);
            // The sent event runs to its end inside this call, so 103 is logged before "end of
            // 100". The two posted ones wait until 100 is done.
            b.send_event(0x103);
            log.push_back("end of 100");
        }
    };
    inner.handles = [](unsigned cmd) { return cmd & SINKING; }; // only the outer's bubbling is left
    outer.handles = [](unsigned cmd) { return !(cmd & SINKING); };
    inner.handles = [](unsigned) { return false; };
    b.send_event(FIRST_APPLICATION_EVENT_CODE);
    std::vector<std::string> bubbling;
    for (auto& s : log)
        if (s.rfind("outer:event:1", 0) == 0 || s == "end of 100")
            bubbling.push_back(s);
    EXPECT_EQ(bubbling, (std::vector<std::string>{"outer:event:100", "outer:event:103", "end of 100", "outer:event:101",
                                                  "outer:event:102"}));
}

TEST_F(events, a_handler_can_detach_itself_while_handling)
{
    // The recorder is gone after its first sinking call, so it logs neither the bubbling pass nor
    // the second event. The outer one must still hear both events.
    inner.also = [&](element he, unsigned) { he.detach_event_handler(&inner); };
    page.get("#b").send_event(FIRST_APPLICATION_EVENT_CODE);
    page.get("#b").send_event(FIRST_APPLICATION_EVENT_CODE);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:event:8100"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer:event:100"), 2);
}

TEST_F(events, a_key_refused_while_sinking_never_reaches_the_edit)
{
    element f = page.get("#f");
    recorder field{"field", log, HANDLE_KEY};
    f.attach_event_handler(&field, HANDLE_KEY);
    // Refuse the digit 7 (key down and character) in the sinking phase.
    field.handles = [&](unsigned cmd) { return (cmd & SINKING) && !log.empty() && (log.back().ends_with(":55")); };
    page.type("#f", L"172");
    EXPECT_EQ(f.get_value().get(L""), L"12");
    EXPECT_EQ(f.xcall("selectionStart").get(-1), 2);
}

TEST_F(events, focus_moves_with_lost_before_got_and_tab_follows_document_order)
{
    recorder field{"field", log, HANDLE_FOCUS}, button{"button", log, HANDLE_FOCUS};
    page.get("#f").attach_event_handler(&field, HANDLE_FOCUS);
    page.get("#b").attach_event_handler(&button, HANDLE_FOCUS);
    page.focus("#b");
    // Drops the entries from giving the button its first focus, so that the log covers the Tab
    // alone.
    log.clear();
    page.press(VK_TAB);
    // The outer and inner recorders also log the Tab key itself; only focus entries matter here.
    std::erase_if(log, [](auto& s) { return s.find(":focus:") == std::string::npos; });
    EXPECT_EQ(log,
              (std::vector<std::string>{"button:focus:8000", "button:focus:0", "field:focus:8001", "field:focus:1"}));
    EXPECT_TRUE(page.get("#f").get_state(STATE_FOCUS));
    EXPECT_FALSE(page.get("#b").get_state(STATE_FOCUS));
    EXPECT_TRUE(page.window().focus_element() == page.get("#f"));
}

} // namespace

namespace {

// Where each Tab from the focus of PAGE goes, by id, COUNT times.
std::vector<std::wstring> tab_walk(driver& page, int count, unsigned alt = 0)
{
    std::vector<std::wstring> ids;
    for (int i = 0; i < count; ++i) {
        page.press(VK_TAB, alt);
        element e = page.window().focus_element();
        // A missing focus is stored as an empty string, so the list keeps one entry for each
        // press.
        ids.push_back(e ? e.get_attribute("id") : L"");
    }
    return ids;
}

} // namespace

TEST(tab_order, passes_over_hidden_disabled_and_untabbable_elements_and_wraps)
{
    driver page;
    ASSERT_TRUE(page.load(R"(<html><head><style>.off { display: none } .ghost { visibility: hidden }</style></head>
<body><input id=a><div class=off><input id=hidden></div><input id=ghost class=ghost>
<fieldset disabled><input id=inside></fieldset><input id=c disabled><input id=d tabindex=-1>
<div id=e tabindex=0>e</div><button id=f>F</button></body></html>)"));
    // Only a, e and f are stops. Forward from a, the walk wraps from f back to a and ends on e,
    // and the backward walk starts from there.
    page.focus("#a");
    EXPECT_EQ(tab_walk(page, 4), (std::vector<std::wstring>{L"e", L"f", L"a", L"e"}));
    EXPECT_EQ(tab_walk(page, 3, SHIFT_KEY_PRESSED), (std::vector<std::wstring>{L"a", L"f", L"e"}));
}

TEST(tab_order, moves_on_from_the_stop_around_a_focused_part)
{
    driver page;
    ASSERT_TRUE(page.load(R"(<html><body><input id=a><div id=list tabindex=0><span id=part>x</span></div>
<input id=b></body></html>)"));
    // The focus sits on a part inside the list, which is itself a stop. Tab must count from that
    // list, so backwards it goes to a and not to the list around the part.
    page.window().set_focus(page.get("#part"));
    EXPECT_EQ(tab_walk(page, 1), (std::vector<std::wstring>{L"b"}));
    // The first walk has moved the focus to b, so it is put back before going the other way.
    page.window().set_focus(page.get("#part"));
    EXPECT_EQ(tab_walk(page, 1, SHIFT_KEY_PRESSED), (std::vector<std::wstring>{L"a"}));
}

} // namespace event_test
