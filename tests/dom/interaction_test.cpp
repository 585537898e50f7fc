/*
 * Plays user input against small pages and checks what handlers, fields and popups make of it:
 * context menus, timers, mouse capture, range-checked fields, key handling and two kit behaviors.
 * The driver stands for the user, while its window holds the popup, the clipboard, the clock and
 * the element boxes. Input goes through the driver or window to an element, events travel to
 * handlers attached to that element or one around it, and the handlers record what they saw. Time
 * moves when a test advances it, so timer results do not depend on the real clock.
 */
#include "platform/dom/driver.hpp"
#include "platform/dom/kit.hpp"

#include <gtest/gtest.h>

namespace interaction_test {

using namespace htmlayout;

namespace {

// Attached to the field, not to the menu: the click on an item is delivered to the element the
// menu was opened for, with the item as target. Returning true marks the click as handled.
struct menu_user : event_handler {
    std::vector<std::wstring> commands;
    int setups = 0;
    menu_user() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
    bool on_event(element, element target, unsigned cmd, std::uintptr_t) override
    {
        // The comparison is with the bare code, so a copy of the event that carries the SINKING
        // flag would not match and a click is recorded once.
        if (cmd == MENU_ITEM_CLICK) {
            commands.push_back(target.get_attribute("command"));
            return true;
        }
        return false;
    }
};

TEST(context_menu, loaded_from_the_style_and_clicks_reach_the_field)
{
    driver page;
    // The name given here is the part after res: in the style's context-menu url, which is how the
    // window finds the menu.
    page.add_resource("plaintext-menu.html",
                      "<menu class=plaintext-context><li command='richtext:copy'>Копировать</li>"
                      "<li command='richtext:paste' disabled>Вставить</li></menu>");
    ASSERT_TRUE(
        page.load("<html><head><style>.f { context-menu: url(res:plaintext-menu.html); }</style></head>"
                  "<body><textarea class=f id=f></textarea><div id=plain></div></body></html>"));
    menu_user field;
    page.get("#f").attach_event_handler(&field, HANDLE_BEHAVIOR_EVENT);
    page.window().context_click(page.get("#f"), {3, 4});
    element menu = page.window().popup();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu.test("menu.plaintext-context"));
    EXPECT_TRUE(page.window().popup_owner(menu) == page.get("#f"));
    page.click("menu.plaintext-context li[command='richtext:paste']"); // disabled: nothing
    EXPECT_TRUE(field.commands.empty());
    page.click("menu.plaintext-context li[command='richtext:copy']");
    EXPECT_EQ(field.commands, (std::vector<std::wstring>{L"richtext:copy"}));
    // Choosing an item closes the popup, while the click on the disabled item before it left the
    // menu open for this one.
    EXPECT_FALSE(page.window().popup());
    // The same menu element serves the next request.
    page.window().context_click(page.get("#f"));
    EXPECT_TRUE(page.window().popup() == menu);
    // Hidden first, so that the last check cannot be confused by the field's menu still being
    // open; #plain has no context-menu style and opens nothing.
    page.window().hide_popups();
    page.window().context_click(page.get("#plain"));
    EXPECT_FALSE(page.window().popup());
}

// With no handler of its own, a text field does what its plain-text menu's items name.
TEST(context_menu, a_fields_own_menu_items_edit_it_as_its_keys_do)
{
    const struct {
        const char* field;
        const char* command;
        // The selection runs from the first offset up to but not including the second: 1 to 3 of
        // "12345" is "23". Cutting it leaves "145", and pasting "ab" over it gives "1ab45". The
        // last two columns are the text and clipboard expected afterwards; "ab" in the clipboard
        // column means the command did not write to it, as when a readonly field refuses a cut.
        int from, to;
        const wchar_t* text;
        const wchar_t* clipboard;
    } rows[] = {
        {"<widget type=textarea id=f>", "copy", 1, 3, L"12345", L"23"},
        {"<widget type=textarea id=f>", "cut", 1, 3, L"145", L"23"},
        {"<widget type=textarea id=f>", "paste", 1, 3, L"1ab45", L"ab"},
        {"<widget type=textarea id=f>", "selectall", 0, 0, L"12345", L"ab"},
        {"<textarea id=f>", "cut", 0, 5, L"", L"12345"},
        {"<widget type=textarea id=f readonly>", "cut", 1, 3, L"12345", L"ab"},
        {"<widget type=textarea id=f readonly>", "paste", 1, 3, L"12345", L"ab"},
        {"<widget type=textarea id=f readonly>", "copy", 1, 3, L"12345", L"23"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + r.command);
        driver page;
        page.add_resource("plaintext-menu.html",
                          "<menu class=plaintext-context><li command='richtext:undo'>Отменить</li>"
                          "<li command='richtext:cut'>Вырезать</li><li command='richtext:copy'>Копировать</li>"
                          "<li command='richtext:paste'>Вставить</li>"
                          "<li command='richtext:selectall'>Выделить все</li></menu>");
        // Takes the tag name out of the opening tag to build the closing one: in "<widget
        // type=textarea id=f>" the first space is at 7, so six characters from position 1 give
        // "widget".
        const std::string tag = std::string(r.field).substr(1, std::string(r.field).find_first_of(" >") - 1);
        ASSERT_TRUE(
            page.load("<html><head><style>#f { context-menu: url(res:plaintext-menu.html); }</style></head>"
                      "<body>"
                      + std::string(r.field) + "12345</" + tag + "></body></html>"));
        // Set anew for each row, on a new page, so that no row sees what an earlier one copied.
        page.window().set_clipboard_text(L"ab");
        // The selection must be in place before the menu opens, because the chosen command works
        // on it.
        page.get("#f").xcall("setSelection", {value(r.from), value(r.to)});
        page.window().context_click(page.get("#f"));
        page.click(std::string("menu.plaintext-context li[command='richtext:") + r.command + "']");
        EXPECT_EQ(page.get("#f").text(), r.text);
        EXPECT_EQ(page.window().clipboard_text(), r.clipboard);
        // Selecting all changes neither text nor clipboard, so the two checks above would pass
        // even if nothing had happened; the selection itself has to be asked for.
        if (std::string(r.command) == "selectall") {
            EXPECT_EQ(page.get("#f").xcall("selectionText").get(L""), L"12345");
        }
    }
    // Undo takes back what an item changed.
    driver page;
    page.add_resource("plaintext-menu.html",
                      "<menu class=plaintext-context><li command='richtext:cut'>Вырезать</li>"
                      "<li command='richtext:undo'>Отменить</li></menu>");
    ASSERT_TRUE(
        page.load("<html><head><style>#f { context-menu: url(res:plaintext-menu.html); }</style></head>"
                  "<body><widget type=textarea id=f>12345</widget></body></html>"));
    page.get("#f").xcall("setSelection", {value(0), value(2)});
    page.window().context_click(page.get("#f"));
    page.click("menu.plaintext-context li[command='richtext:cut']");
    EXPECT_EQ(page.get("#f").text(), L"345");
    // The first choice closed the menu, so it is opened again before its undo item can be clicked.
    page.window().context_click(page.get("#f"));
    page.click("menu.plaintext-context li[command='richtext:undo']");
    EXPECT_EQ(page.get("#f").text(), L"12345");
}

TEST(context_menu, choosing_an_item_leaves_the_fields_selection)
{
    driver page;
    page.add_resource("plaintext-menu.html",
                      "<menu class=plaintext-context><li command='richtext:copy'>Копировать</li></menu>");
    ASSERT_TRUE(
        page.load("<html><head><style>#f { context-menu: url(res:plaintext-menu.html); }</style></head>"
                  "<body><input type=text id=f value='12345'></body></html>"));
    // Reads the selection while the click is being handled, the moment at which a real command
    // would use it. A check after the click could miss a selection that was lost and then
    // restored.
    struct selection_user : event_handler {
        selection_user() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
        std::wstring selected;
        bool handle_event(element he, behavior_event_params& p) override
        {
            if (p.cmd != MENU_ITEM_CLICK)
                return false;
            selected = he.xcall("selectionText").get(L"");
            return true;
        }
    } field;
    page.get("#f").attach_event_handler(&field, HANDLE_BEHAVIOR_EVENT);
    // The field holds the focus before the menu opens, so this also covers a click on the menu
    // that might otherwise take focus and selection away.
    page.focus("#f");
    page.get("#f").xcall("setSelection", {value(1), value(3)});
    page.window().context_click(page.get("#f"));
    page.click("menu.plaintext-context li");
    EXPECT_EQ(field.selected, L"23");
}

TEST(context_menu, a_handler_may_answer_the_request_with_its_own_menu)
{
    driver page;
    ASSERT_TRUE(
        page.load("<html><head><style>#c { context-menu: selector(#default); }</style></head><body>"
                  "<div id=c></div><menu id=default><li>d</li></menu><menu id=states>"
                  "<li>Состояние 1</li></menu></body></html>"));
    // The style already names #default, so a popup showing #states proves that the handler's
    // answer wins. It answers by putting the menu element into p.source and returning true.
    struct canvas_menu : event_handler {
        canvas_menu() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
        bool handle_event(element he, behavior_event_params& p) override
        {
            if (p.cmd != CONTEXT_MENU_REQUEST)
                return false;
            p.source = he.root().find_first("#states");
            return true;
        }
    } h;
    page.get("#c").attach_event_handler(&h, HANDLE_BEHAVIOR_EVENT);
    page.window().context_click(page.get("#c"), {10, 10});
    EXPECT_TRUE(page.window().popup() == page.get("#states"));
}

TEST(timers, fire_on_the_clock_until_refused)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><div id=t></div></body></html>"));
    struct ticker : event_handler {
        std::vector<std::uintptr_t> ticks;
        // The tick is stored before the comparison, so the first two calls see 1 and 2 and return
        // true to go on; the third sees 3 and returns false, which ends the timer.
        int keep_for = 3;
        ticker() : event_handler(HANDLE_TIMER) {}
        bool on_timer(element, std::uintptr_t id) override
        {
            ticks.push_back(id);
            return static_cast<int>(ticks.size()) < keep_for;
        }
    } h;
    element t = page.get("#t");
    t.attach_event_handler(&h, HANDLE_TIMER);
    t.start_timer(500, 7);
    EXPECT_EQ(page.window().next_timer_due(), 500u);
    // One unit short of the period nothing may fire; the next single step reaches 500 exactly and
    // gives the first tick.
    page.window().advance_time(499);
    EXPECT_TRUE(h.ticks.empty());
    page.window().advance_time(1);
    EXPECT_EQ(h.ticks.size(), 1u);
    // This span has room for ten more ticks of 500, but two are enough to reach the refusal.
    page.window().advance_time(5000);
    EXPECT_EQ(h.ticks.size(), 3u); // the third tick refused to go on
    EXPECT_FALSE(page.window().next_timer_due());
    t.start_timer(100, 1);
    // The timer is still running when its element goes, so the count staying at 3 shows that
    // destroying an element also ends its timers.
    t.destroy();
    page.window().advance_time(1000);
    EXPECT_EQ(h.ticks.size(), 3u);
}

TEST(mouse, capture_takes_every_mouse_event_and_points_are_element_relative)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><div id=plan></div><div id=other></div></body></html>"));
    struct tracker : event_handler {
        std::vector<std::pair<unsigned, point>> moves;
        tracker() : event_handler(HANDLE_MOUSE) {}
        bool handle_mouse(element, mouse_params& p) override
        {
            // Skips the sinking pass, in which the same event comes by on its way down to the
            // target; counting both would double the entries.
            if (!(p.cmd & SINKING))
                moves.push_back({p.cmd, p.pos_document});
            return false;
        }
    } h;
    element plan = page.get("#plan");
    // The box is left, top, right, bottom. A press at 5, 6 inside the element is therefore at 25,
    // 36 in the document, and the element's own size is 292 - 20 = 272 by 482 - 30 = 452.
    page.window().set_element_box(plan.node_id(), {20, 30, 292, 482});
    plan.attach_event_handler(&h, HANDLE_MOUSE);
    page.window().mouse(plan, MOUSE_DOWN, {5, 6});
    plan.set_capture();
    // While plan holds the capture, a move aimed at #other is delivered to plan. The same move
    // after the release is not, which leaves two entries: the press and this one.
    page.window().mouse(page.get("#other"), MOUSE_MOVE, {1, 1});
    plan.release_capture();
    page.window().mouse(page.get("#other"), MOUSE_MOVE, {1, 1});
    ASSERT_EQ(h.moves.size(), 2u);
    EXPECT_EQ(h.moves[0].second, (point{25, 36}));
    EXPECT_EQ(h.moves[1].first, static_cast<unsigned>(MOUSE_MOVE));
    EXPECT_EQ(plan.get_location(ROOT_RELATIVE | CONTENT_BOX), (rect{20, 30, 292, 482}));
    EXPECT_EQ(plan.get_location(SELF_RELATIVE), (rect{0, 0, 272, 452}));
}

TEST(fields, emptied_fields_get_their_old_value_back)
{
    driver page;
    ASSERT_TRUE(page.load(
        "<html><body><input id=a class=nempty value=12><input id=b class=save_old minvalue=1 maxvalue=9 value=5>"
        "<input id=c class=save_old2 minvalue=0 maxvalue=100 value=40><input id=z></body></html>"));
    page.focus("#a");
    page.get("#a").xcall("selectAll");
    page.press(VK_DELETE);
    // The field may stay empty while it has the focus; the old value returns when the focus moves
    // to #z.
    EXPECT_EQ(page.text("#a"), L"");
    page.focus("#z");
    EXPECT_EQ(page.text("#a"), L"12");
    page.focus("#b");
    page.get("#b").xcall("selectAll");
    // The typing replaces the selected 5. After the first key the text is 7, which lies within 1
    // to 9 and is remembered; the second makes it 77, and leaving the field falls back to 7, not
    // to the 5 it started with.
    page.type(L"77");
    page.focus("#z");
    EXPECT_EQ(page.text("#b"), L"7"); // 77 is out of range: the last value within it comes back
    page.focus("#c");
    page.get("#c").xcall("selectAll");
    page.type(L"41");
    page.focus("#z");
    EXPECT_EQ(page.text("#c"), L"41"); // typed within the range: kept
    page.focus("#c");
    // The caret goes to the end so that the 0 extends 41 to 410 instead of landing elsewhere in
    // the number.
    page.press(VK_END);
    page.type(L"0"); // 410 is out of range
    page.focus("#z");
    EXPECT_EQ(page.text("#c"), L"41");
}

} // namespace

namespace {

// Groups that move on after their last digit, as an address field does: the move is posted at
// key down and runs after the character went in.
struct groups : event_handler {
    // Both groups of events are needed: keys to notice the last digit, behavior events to receive
    // the posted move.
    groups() : event_handler(HANDLE_KEY | HANDLE_BEHAVIOR_EVENT) {}
    bool on_key(element, element target, unsigned cmd, unsigned code, unsigned) override
    {
        // In the sinking pass the digit has not been inserted yet, so a caret at 2 means that this
        // key brings the third digit.
        if (cmd == (KEY_DOWN | SINKING) && code >= '0' && code <= '9' && target.xcall("selectionStart").get(0) >= 2)
            target.post_event(0x101);
        return false;
    }
    bool on_event(element, element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != 0x101)
            return false;
        element next = target.next_sibling();
        // The last group has no next sibling; the focus then stays where it is.
        if (next)
            next.set_state(STATE_FOCUS);
        return true;
    }
};

TEST(keys, a_move_posted_at_key_down_follows_the_character)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><div id=ip><input id=g1><input id=g2></div></body></html>"));
    groups h;
    page.get("#ip").attach_event_handler(&h, HANDLE_KEY | HANDLE_BEHAVIOR_EVENT);
    // The 2 arrives with the caret at 2 and posts the move, but still goes into the first group,
    // giving 192. The focus has moved by the time the 4 comes, so 45 goes into the second. Moving
    // at once instead of posting would send the 2 there as well.
    page.type("#g1", L"19245");
    EXPECT_EQ(page.text("#g1"), L"192");
    EXPECT_EQ(page.text("#g2"), L"45");
}

TEST(keys, a_mirrored_field_takes_its_text_and_selection_before_the_key)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><input id=f value=abc><input id=c type=checkbox></body></html>"));
    // The given text and selection replace the field's own abc first; then x is typed over
    // positions 1 to 3 of "hello", which leaves "hxlo" with the caret at 2.
    page.window().field_key(page.get("#f"), L"hello", 1, 3, 'X', 'x');
    EXPECT_EQ(page.text("#f"), L"hxlo");
    EXPECT_EQ(page.get("#f").xcall("selectionStart").get(-1), 2);
    std::vector<unsigned> seen;
    struct spy : event_handler {
        std::vector<unsigned>& s;
        explicit spy(std::vector<unsigned>& v) : event_handler(HANDLE_BEHAVIOR_EVENT), s(v) {}
        bool on_event(element, element, unsigned cmd, std::uintptr_t) override
        {
            if (!(cmd & SINKING))
                s.push_back(cmd);
            return false;
        }
    } body_spy(seen);
    // Attached after the key above, so the list holds just the events of the two value changes
    // that follow.
    page.get("body").attach_event_handler(&body_spy, HANDLE_BEHAVIOR_EVENT);
    page.window().user_value(page.get("#c"), value(true));
    page.window().user_value(page.get("#f"), value(std::wstring(L"new")));
    EXPECT_EQ(seen, (std::vector<unsigned>{BUTTON_STATE_CHANGED, EDIT_VALUE_CHANGED}));
    EXPECT_EQ(page.get_value("#c"), value(true));
    EXPECT_EQ(page.text("#f"), L"new");
}

TEST(keys, an_editable_dropdown_takes_typed_text_within_its_length)
{
    driver page;
    ASSERT_TRUE(
        page.load("<html><body><widget id=d type=select-dropdown editable maxlength=4><caption/><popup>"
                  "<option value=1>one</option></popup></widget></body></html>"));
    page.set_value("#d", value(1));
    EXPECT_EQ(page.text("#d caption"), L"one");
    // The s is added to the caption "one" and makes four characters, the maxlength, so the digits
    // are refused.
    page.type("#d", L"s12345");
    EXPECT_EQ(page.text("#d caption"), L"ones");
    page.press(VK_BACK);
    // The text matches the option's caption again, yet the value is now the typed string "one" and
    // not the option's value 1.
    EXPECT_EQ(page.get_value("#d"), value(std::wstring(L"one")));
}

} // namespace

namespace {

TEST(fields, empty_edits_carry_the_empty_state)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><input id=a><input id=b value=1></body></html>"));
    EXPECT_TRUE(page.get("#a").get_state(STATE_EMPTY));
    EXPECT_FALSE(page.get("#b").get_state(STATE_EMPTY));
    page.type("#a", L"5");
    EXPECT_FALSE(page.get("#a").get_state(STATE_EMPTY));
    // The state follows the content both ways: it is dropped with the first character and comes
    // back when the last one is deleted.
    page.press(VK_BACK);
    EXPECT_TRUE(page.get("#a").get_state(STATE_EMPTY));
    EXPECT_TRUE(page.get("#a").test(":empty"));
}

TEST(kit, grid_rows_follow_mouse_and_arrows_and_access_keys_click)
{
    driver page;
    grid g;
    accesskeys keys;
    // Both behaviors are added before the page loads, because its style asks for them by name.
    page.add_behavior(g);
    page.add_behavior(keys);
    ASSERT_TRUE(page.load(
        "<html><head><style>table.grid { behavior: grid; } body { behavior: accesskeys; }</style></head>"
        "<body><table class=grid tabindex=0><thead><tr><th>h</th></tr></thead><tbody><tr id=r1><td>1</td></tr>"
        "<tr id=r2><td>2</td></tr></tbody></table><button id=ok accesskey=o>OK</button></body></html>"));
    std::vector<std::string> seen;
    struct spy : event_handler {
        std::vector<std::string>& s;
        explicit spy(std::vector<std::string>& v) : event_handler(HANDLE_BEHAVIOR_EVENT), s(v) {}
        bool on_event(element, element target, unsigned cmd, std::uintptr_t) override
        {
            // The event number goes into the record with the id, so a row click reads "130:r2" and
            // a button click "0:ok".
            if (cmd == TABLE_ROW_CLICK || cmd == BUTTON_CLICK) {
                std::string id;
                for (wchar_t c : target.get_attribute("id"))
                    id += static_cast<char>(c);
                s.push_back(std::to_string(cmd) + ":" + id);
            }
            return false;
        }
    } body_spy(seen);
    page.get("body").attach_event_handler(&body_spy, HANDLE_BEHAVIOR_EVENT);
    page.click("#r2 td");
    EXPECT_TRUE(page.get("#r2").get_state(STATE_CURRENT));
    // Arrow keys go to the focused element, and the tabindex lets the table take the focus. Moving
    // up from r2 makes r1 current and raises a row click just as the mouse did.
    page.focus("table");
    page.press(VK_UP);
    EXPECT_TRUE(page.get("#r1").get_state(STATE_CURRENT));
    EXPECT_FALSE(page.get("#r2").get_state(STATE_CURRENT));
    // The key code is the capital letter while the accesskey attribute holds a small o; the two
    // must still match.
    page.press('O', ALT_KEY_PRESSED);
    EXPECT_EQ(seen, (std::vector<std::string>{"130:r2", "130:r1", "0:ok"}));
}

} // namespace

} // namespace interaction_test
