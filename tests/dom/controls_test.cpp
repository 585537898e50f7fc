/*
 * Drives the built-in form controls through simulated typing, keys, clicks, clipboard use and
 * mouse drags, and checks their text, value, selection and raised events. Most tests share a
 * fixture that loads one form page afresh, and the table-driven editor tests reload it for each
 * case so that nothing carries over. Small handlers attached to elements record or refuse
 * behaviour events. The group editors for time and masks are fed key scripts, and the last test
 * drags pane and column borders on a page of its own.
 */
#include "platform/dom/driver.hpp"

#include <gtest/gtest.h>

namespace controls_test {

using namespace htmlayout;

namespace {

// Narrows each character to a single char, so only ASCII comes through unchanged. That is enough
// for trace messages and for style sizes such as "250px".
std::string wide(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

// The tests lean on details of this markup: r1 and r2 share a table row while r3 sits in the next
// one, option 2 of #list is disabled, option 31 is nested inside option 3, and #n and #sl have
// limits that values are pushed against. A change here can shift expected results far below.
const char* form_html = R"(<html><head><style>
  .popupsel { behavior: popup-selector; }
  .hexg { -filter: "0~9A~Fa~f"; }
</style></head><body>
<input id=e type=text maxlength=8>
<input id=hex type=text class=hexg>
<textarea id=ta></textarea>
<input id=n type=number min=0 max=10 step=3>
<button id=cb type=checkbox checked>c</button>
<table><tr><td><button type=radio name=r value=1 id=r1></button></td><td><button type=radio name=r value=2 id=r2></button></td></tr>
<tr><td><button type=radio name=r value=1 id=r3 checked></button></td></tr></table>
<widget id=list type=select class=nav><option value=1>один</option><option value=2 disabled>два</option>
  <option value=3>три<option value=31>три-один</option></option></widget>
<widget id=checks type=select multiple=checks><option value=1>a</option><option value=2>b</option><option value=3>c</option></widget>
<widget id=dd type=select-dropdown novalue="—"><caption/><popup><option value=5>пять</option><option value=6>шесть</option></popup></widget>
<select id=plain><option value=1>x</option><option value=2 selected>y</option></select>
<input id=t type=time>
<input id=sl type=hslider min=0 max=20 buddy=slv value=4><span id=slv></span>
<input id=m type=masked>
<table><tr><td id=cell class=popupsel menu="menu.popup[name='dir_menu']" value=0>нет</td></tr></table>
<menu class=popup name=dir_menu><li value=0>нет</li><li value=1>прямое</li><li value=2>обратное</li></menu>
<a id=link href="#help_ref">help</a>
</body></html>)";

class controls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.load(form_html)); }
    // Asks the control for a position by script call name. The fallback of -1 is no valid
    // position, so a call that gives no number cannot match an expected offset.
    int sel(const char* field, const char* which) { return page.get(field).xcall(which).get(-1); }
    driver page;
};

TEST_F(controls, a_password_never_reaches_the_clipboard)
{
    // Replaces the form page that SetUp loaded, since only this test needs a password field.
    ASSERT_TRUE(page.load("<html><body><input id=p type=password></body></html>"));
    element p = page.get("#p");
    page.type("#p", L"secret");
    // The clipboard starts with a known text, so a copy or cut that got through would show as a
    // change to it.
    page.window().set_clipboard_text(L"before");
    for (unsigned vk : {unsigned('C'), unsigned('X'), unsigned(VK_INSERT)}) {
        // Everything is selected again before each key, so that each one has something it could
        // copy. The selection left by the last round is also why the paste below replaces "secret"
        // instead of adding to it.
        p.xcall("selectAll");
        page.press(vk, CONTROL_KEY_PRESSED);
    }
    EXPECT_EQ(page.window().clipboard_text(), L"before");
    EXPECT_EQ(p.text(), L"secret") << "nothing was cut";
    page.press('V', CONTROL_KEY_PRESSED);
    EXPECT_EQ(p.text(), L"before") << "pasting in is fine";
}

TEST_F(controls, caret_and_selection_after_typing_pasting_and_undo)
{
    element e = page.get("#e");
    page.type("#e", L"12345");
    EXPECT_EQ(e.get_value().get(L""), L"12345");
    EXPECT_EQ(sel("#e", "selectionStart"), 5);
    page.press(VK_LEFT);
    // The caret goes from 5 to 4 with the first key, and this one extends the selection back to 3.
    // The range 3 to 4 holds the single character "4".
    page.press(VK_LEFT, SHIFT_KEY_PRESSED);
    EXPECT_EQ(sel("#e", "selectionStart"), 3);
    EXPECT_EQ(sel("#e", "selectionEnd"), 4);
    EXPECT_EQ(e.xcall("selectionText").get(L""), L"4");
    page.press('C', CONTROL_KEY_PRESSED);
    EXPECT_EQ(page.window().clipboard_text(), L"4");
    page.window().set_clipboard_text(L"abc");
    page.press('V', CONTROL_KEY_PRESSED); // replaces the selection
    EXPECT_EQ(e.text(), L"123abc5");
    EXPECT_EQ(sel("#e", "selectionStart"), 6);
    // The text is 7 characters long and the limit is 8, so only "x" fits and "yz" is dropped.
    page.type(L"xyz"); // maxlength 8 keeps one
    EXPECT_EQ(e.text(), L"123abcx5");
    // Each undo takes back one edit: first the typed "x", then the whole paste. The second also
    // brings back the selection that the paste had replaced, 3 to 4.
    page.press('Z', CONTROL_KEY_PRESSED);
    EXPECT_EQ(e.text(), L"123abc5");
    page.press('Z', CONTROL_KEY_PRESSED);
    EXPECT_EQ(e.text(), L"12345");
    EXPECT_EQ(sel("#e", "selectionStart"), 3);
    EXPECT_EQ(sel("#e", "selectionEnd"), 4);
    // Script calls of the edit.
    e.xcall("setSelection", {value(1), value(3)});
    EXPECT_EQ(e.xcall("selectionText").get(L""), L"23");
    e.xcall("insertText", {value(std::wstring(L"-"))});
    EXPECT_EQ(e.text(), L"1-45");
    EXPECT_EQ(sel("#e", "selectionStart"), 2);
    e.xcall("undo", {value(true)});
    EXPECT_EQ(e.text(), L"12345");
    e.xcall("selectAll", {value(true)});
    EXPECT_EQ(sel("#e", "selectionStart"), 0);
    EXPECT_EQ(sel("#e", "selectionEnd"), 5);
    page.press(VK_BACK);
    EXPECT_EQ(e.text(), L"");
    page.press(VK_BACK); // at the start: nothing
    EXPECT_EQ(e.text(), L"");
    EXPECT_TRUE(e.xcall("nosuchcall").is_undefined());
}

TEST_F(controls, typed_characters_follow_the_field_filter)
{
    // The filter lets through 0 to 9, A to F and a to f, so "Z", "-" and "g" are dropped one by
    // one while the characters around them are kept.
    page.type("#hex", L"1fZ-Ag");
    EXPECT_EQ(page.text("#hex"), L"1fA");
    // The letter is dropped and the decimal point kept. The result 12.5 lies above the field's max
    // of 10, so typing is not held to the range the way the arrow keys are.
    page.type("#n", L"1a2.5");
    EXPECT_EQ(page.get_value("#n"), value(12.5));
    // Return becomes a line break in the text area, while the single-line field below ignores it.
    page.type("#ta", L"a\rb");
    EXPECT_EQ(page.text("#ta"), L"a\nb");
    page.type("#e", L"a\rb");
    EXPECT_EQ(page.text("#e"), L"ab");
}

TEST_F(controls, values_of_the_built_in_controls)
{
    // The cases run in order on one page, and the checks after the loop read what the last case
    // for each field left behind. An undefined expected value means nothing is chosen: an empty
    // number field, or a list asked for a value such as 99 that none of its options has. The
    // slider instead pulls 30 down to its max of 20.
    struct {
        const char* field;
        value set;
        value expected;
    } cases[] = {
        {"#e", value(std::wstring(L"текст")), value(std::wstring(L"текст"))},
        {"#n", value(7), value(7)},
        {"#n", value(2.5), value(2.5)},
        {"#n", value(std::wstring(L"")), value()},
        {"#cb", value(false), value(false)},
        {"#cb", value(1), value(true)},
        {"#list", value(3), value(3)},
        {"#list", value(31), value(31)},
        {"#list", value(99), value()},
        {"#list", value(-1), value()},
        {"#checks", value(value::array{value(1), value(3)}), value(value::array{value(1), value(3)})},
        {"#dd", value(6), value(6)},
        {"#plain", value(1), value(1)},
        {"#sl", value(30), value(20)},
        {"#cell", value(2), value(2)},
    };
    for (auto& c : cases) {
        page.set_value(c.field, c.set);
        EXPECT_EQ(page.get_value(c.field), c.expected) << c.field << " " << wide(c.set.to_string());
    }
    EXPECT_EQ(page.text("#dd caption"), L"шесть");
    EXPECT_EQ(page.text("#slv"), L"20");
    EXPECT_EQ(page.text("#cell"), L"обратное");
    EXPECT_EQ(page.get_value("#plain"), value(1));
    // An undefined value clears the choice, and the caption falls back to the text of the novalue
    // attribute.
    page.set_value("#dd", value());
    EXPECT_EQ(page.text("#dd caption"), L"—");
}

TEST_F(controls, time_and_masked_fields)
{
    EXPECT_EQ(page.text("#t"), L"0:00:00");
    // Only the time of day is shown, with the hour unpadded and minutes and seconds in two digits.
    page.set_value("#t", value(date_time{2026, 1, 2, 7, 5, 9}));
    EXPECT_EQ(page.text("#t"), L"7:05:09");
    value t = page.get_value("#t");
    ASSERT_TRUE(t.is_date());
    EXPECT_EQ(t.get_date().hour, 7);
    EXPECT_EQ(t.get_date().second, 9);

    element m = page.get("#m");
    value group = value::make_map({});
    group.set_item(value(std::wstring(L"type")), value(std::wstring(L"text")));
    group.set_item(value(std::wstring(L"width")), value(2));
    group.set_item(value(std::wstring(L"filter")), value(std::wstring(L"0~9A~Fa~f")));
    value mask{value::array{}};
    for (int i = 0; i < 6; ++i) {
        // A separator goes before each group but the first, so six groups give a mask of 11
        // entries.
        if (i)
            mask.append(value(std::wstring(L"-")));
        mask.append(group);
    }
    m.xcall("mask", {mask});
    // The value has one item per group and leaves the separators out; the mask puts them into the
    // text.
    value mac{value::array{}};
    for (auto s : {L"00", L"1A", L"2B", L"3C", L"4D", L"FF"})
        mac.append(value(std::wstring(s)));
    m.set_value(mac);
    EXPECT_EQ(m.text(), L"00-1A-2B-3C-4D-FF");
    EXPECT_EQ(m.get_value(), mac);
}

TEST_F(controls, clicks_on_checks_radios_and_lists)
{
    std::vector<unsigned> seen;
    struct spy : event_handler {
        std::vector<unsigned>& s;
        explicit spy(std::vector<unsigned>& v) : event_handler(HANDLE_BEHAVIOR_EVENT), s(v) {}
        bool on_event(element, element, unsigned cmd, std::uintptr_t) override
        {
            // An event passes the body twice, sinking and then bubbling. Skipping the sinking pass
            // leaves one entry for each event, so the expected lists show plain order.
            if (!(cmd & SINKING))
                s.push_back(cmd);
            return false;
        }
    } body_spy(seen);
    page.get("body").attach_event_handler(&body_spy, HANDLE_BEHAVIOR_EVENT);

    // The box starts checked, so the first click clears it. The state change is reported before
    // the click, so a click handler already finds the new value.
    page.click("#cb");
    EXPECT_EQ(page.get_value("#cb"), value(false));
    EXPECT_EQ(seen, (std::vector<unsigned>{BUTTON_STATE_CHANGED, BUTTON_CLICK}));

    // Radios group by name within their row.
    page.click("#r2");
    EXPECT_TRUE(page.get("#r2").get_state(STATE_CHECKED));
    EXPECT_FALSE(page.get("#r1").get_state(STATE_CHECKED));
    EXPECT_TRUE(page.get("#r3").get_state(STATE_CHECKED));
    page.click("#r1");
    EXPECT_FALSE(page.get("#r2").get_state(STATE_CHECKED));

    seen.clear();
    // Option 3 has a nested option, so a single click both selects and expands it, which gives two
    // events.
    page.click("#list option[value='3']");
    EXPECT_EQ(page.get_value("#list"), value(3));
    EXPECT_TRUE(page.get("#list option[value='3']").get_state(STATE_EXPANDED));
    EXPECT_EQ(seen, (std::vector<unsigned>{SELECT_SELECTION_CHANGED, ELEMENT_EXPANDED}));
    page.click("#list option[value='2']"); // disabled
    EXPECT_EQ(page.get_value("#list"), value(3));
    // The arrows walk the visible options. With 3 expanded, Down goes to its child 31; the first
    // Up returns to 3 and the second passes over the disabled 2 to reach 1.
    page.focus("#list");
    page.press(VK_DOWN);
    EXPECT_EQ(page.get_value("#list"), value(31));
    page.press(VK_UP);
    page.press(VK_UP);
    EXPECT_EQ(page.get_value("#list"), value(1)); // the disabled option is skipped

    // Each click turns one mark: 2 on, 3 on, then 2 off again, which leaves only 3.
    page.click("#checks option[value='2']");
    page.click("#checks option[value='3']");
    page.click("#checks option[value='2']");
    EXPECT_EQ(page.get_value("#checks"), value(value::array{value(3)}));

    seen.clear();
    page.click("#link");
    EXPECT_EQ(seen, (std::vector<unsigned>{HYPERLINK_CLICK}));
}

// A check list has a current option: the one last clicked or reached by the arrows; Space turns
// the current one's mark, the arrows turn none.
TEST_F(controls, a_check_list_has_a_current_option)
{
    // Looks the option up anew on each call, because the current mark moves between elements. With
    // no current option it gives an empty element, which tests as false.
    auto current = [&] { return page.get("#checks").find_first("option:current"); };
    EXPECT_FALSE(current());
    page.click("#checks option[value='2']");
    ASSERT_TRUE(current());
    EXPECT_EQ(current().get_attribute("value"), L"2");
    EXPECT_EQ(page.get_value("#checks"), value(value::array{value(2)}));
    page.focus("#checks");
    page.press(VK_DOWN);
    EXPECT_EQ(current().get_attribute("value"), L"3");
    EXPECT_EQ(page.get_value("#checks"), value(value::array{value(2)}));
    page.press(VK_SPACE);
    EXPECT_EQ(page.get_value("#checks"), value(value::array{value(2), value(3)}));
    page.press(VK_HOME);
    EXPECT_EQ(current().get_attribute("value"), L"1");
    // Option 3 was marked by Space above, so this click takes the mark off again and still makes
    // the option current.
    page.click("#checks option[value='3']");
    EXPECT_EQ(current().get_attribute("value"), L"3");
    EXPECT_EQ(page.get_value("#checks"), value(value::array{value(2)}));
    // Options removed by code take the current mark with them.
    current().destroy();
    EXPECT_FALSE(current());
}

// A list page's veto: the sinking selection change applies the old item and may refuse.
TEST_F(controls, a_sinking_handler_vetoes_a_selection_change)
{
    struct veto : event_handler {
        bool refuse = true;
        veto() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
        bool on_event(element he, element target, unsigned cmd, std::uintptr_t) override
        {
            // Acts only on the sinking pass, before the change is final, and only when the list
            // itself is the target. The bubbling pass has no SINKING bit and falls through.
            if (cmd != (SELECT_SELECTION_CHANGED | SINKING) || !(target == he) || !refuse)
                return false;
            // The handler puts the old value back itself and then returns true to stop the event,
            // so the list still reads 1 after the click on option 3.
            he.set_value(value(1));
            return true;
        }
    } list_handler;
    element list = page.get("#list");
    list.set_value(value(1));
    list.attach_event_handler(&list_handler, HANDLE_BEHAVIOR_EVENT);
    page.click("#list option[value='3']");
    EXPECT_EQ(list.get_value(), value(1));
    // The handler stays attached, so the second click shows that the same event goes through once
    // it is no longer refused.
    list_handler.refuse = false;
    page.click("#list option[value='3']");
    EXPECT_EQ(list.get_value(), value(3));
}

TEST_F(controls, a_popup_selector_stores_the_choice_and_raises_a_state_change)
{
    element cell = page.get("#cell");
    std::vector<std::wstring> seen;
    struct spy : event_handler {
        std::vector<std::wstring>& s;
        explicit spy(std::vector<std::wstring>& v) : event_handler(HANDLE_BEHAVIOR_EVENT), s(v) {}
        bool on_event(element, element target, unsigned cmd, std::uintptr_t) override
        {
            // The exact comparison leaves out the sinking pass, whose code carries an extra bit.
            // Value and text are read during the event, which shows that the cell already holds
            // the new choice when its listeners hear of it.
            if (cmd == BUTTON_STATE_CHANGED)
                s.push_back(target.get_attribute("value") + L"/" + target.text());
            return false;
        }
    } table_spy(seen);
    // The spy sits on the cell's parent, so it hears the event only because it bubbles up.
    cell.parent().attach_event_handler(&table_spy, HANDLE_BEHAVIOR_EVENT);
    page.click("#cell");
    element menu = page.get("menu[name='dir_menu']");
    ASSERT_TRUE(page.window().popup() == menu);
    EXPECT_TRUE(cell.get_state(STATE_OWNS_POPUP));
    page.click("menu[name='dir_menu'] li[value='1']");
    EXPECT_FALSE(page.window().popup());
    EXPECT_FALSE(cell.get_state(STATE_OWNS_POPUP));
    EXPECT_EQ(cell.get_attribute("value"), L"1");
    EXPECT_EQ(cell.text(), L"прямое");
    // The attribute holds the text "1", while the control's value is the number 1.
    EXPECT_EQ(cell.get_value(), value(1));
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"1/прямое"}));
    // A click elsewhere closes an open popup without a choice.
    page.click("#cell");
    page.click("#e");
    EXPECT_FALSE(page.window().popup());
    EXPECT_EQ(cell.get_attribute("value"), L"1");
}

TEST_F(controls, a_dropdown_opens_its_popup_and_takes_the_clicked_option)
{
    page.click("#dd");
    // The popup is the dropdown's own child element, unlike the menu of a popup selector, which is
    // found elsewhere on the page by a selector.
    EXPECT_TRUE(page.window().popup() == page.get("#dd > popup"));
    page.click("#dd option[value='5']");
    EXPECT_FALSE(page.window().popup());
    EXPECT_EQ(page.get_value("#dd"), value(5));
    EXPECT_EQ(page.text("#dd caption"), L"пять");
}

TEST_F(controls, number_steps_within_its_range_and_slider_shows_its_buddy)
{
    EXPECT_EQ(page.text("#slv"), L"4");
    page.focus("#n");
    // The field is empty at first, and one step of 3 gives 3. Five more presses go through 6 and
    // 9, and then stop at the max of 10 instead of reaching 12.
    page.press(VK_UP);
    EXPECT_EQ(page.get_value("#n"), value(3));
    for (int i = 0; i < 5; ++i)
        page.press(VK_UP);
    EXPECT_EQ(page.get_value("#n"), value(10));
    page.focus("#sl");
    page.press(VK_RIGHT);
    EXPECT_EQ(page.get_value("#sl"), value(5));
    EXPECT_EQ(page.text("#slv"), L"5");
}

// Keys for the group editors: < > left/right, ^ v up/down, H E home/end, ~ delete, \b backspace.
void keys(driver& page, const std::wstring& script)
{
    for (wchar_t c : script) {
        switch (c) {
        case L'<': page.press(VK_LEFT); break;
        case L'>': page.press(VK_RIGHT); break;
        case L'^': page.press(VK_UP); break;
        case L'v': page.press(VK_DOWN); break;
        case L'H': page.press(VK_HOME); break;
        case L'E': page.press(VK_END); break;
        case L'~': page.press(VK_DELETE); break;
        // Anything else is typed as a character. The letters v, H and E are taken by keys, so a
        // script cannot type them: "Hab-x" presses Home and then types "ab-x".
        default: page.type(std::wstring(1, c)); break;
        }
    }
}

TEST_F(controls, time_editor_works_group_by_group)
{
    struct step_case {
        const wchar_t* start;
        const wchar_t* script;
        const wchar_t* text;
        int sel_start, sel_end; // the current group
    };
    // The selection offsets count in the final text, so they shift with the width of the hour: the
    // minutes are at 2 to 4 in "3:05:00" and at 3 to 5 in "12:35:56".
    const step_case cases[] = {
        {L"0:00:00", L"123456", L"12:34:56", 6, 8}, // two digits fill a group and move on
        {L"0:00:00", L"7", L"7:00:00", 2, 4},       // no hour 7x: 7 fills the group
        {L"0:00:00", L"35", L"3:05:00", 2, 4},      // 3x would pass 23: the hour is full at 3
        {L"0:00:00", L"9:", L"9:00:00", 2, 4},      // the ':' after a full group is not a second step
        {L"0:00:00", L"1:3", L"1:03:00", 2, 4},     // ':' ends a group early
        {L"0:00:00", L"01:02:03", L"1:02:03", 5, 7}, {L"12:34:56", L">^", L"12:35:56", 3, 5},
        {L"12:34:59", L"E^", L"12:34:59", 6, 8},    // seconds stop at 59
        {L"23:00:00", L"^", L"23:00:00", 0, 2},     // hours stop at 23
        {L"0:00:00", L"v", L"0:00:00", 0, 1},       // and at zero
        {L"12:34:56", L">>>>~", L"12:34:00", 6, 8}, // the caret stays on the last group
        {L"12:34:56", L"E<<<\b", L"0:34:56", 0, 1}, // and on the first
        {L"12:34:56", L">4", L"12:04:56", 3, 5},    // the first digit replaces the group
        {L"12:34:56", L"25", L"5:34:56", 2, 4},     // no hour 25: the group starts again at 5
        {L"12:34:56", L"Hab-x", L"12:34:56", 0, 2}, // other characters are ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wide(c.script));
        // A fresh page for each case drops the current group and any half-typed digits left by the
        // one before.
        ASSERT_TRUE(page.load(form_html));
        page.set_value("#t", value(std::wstring(c.start)));
        page.focus("#t");
        keys(page, c.script);
        EXPECT_EQ(page.text("#t"), c.text);
        EXPECT_EQ(sel("#t", "selectionStart"), c.sel_start);
        EXPECT_EQ(sel("#t", "selectionEnd"), c.sel_end);
    }
}

// Builds the mask for #m: four number groups from 0 to 255 joined by dots, or six two-character
// hex groups joined by dashes.
value mask_of(bool ip)
{
    value mask{value::array{}};
    auto key = [](const wchar_t* k) { return value(std::wstring(k)); };
    value group = value::make_map({});
    if (ip) {
        group.set_item(key(L"type"), key(L"integer"));
        group.set_item(key(L"width"), value(3));
        group.set_item(key(L"min"), value(0));
        group.set_item(key(L"max"), value(255));
        // Keeps short numbers unpadded, so 1 shows as "1" and the text length varies with the
        // values.
        group.set_item(key(L"leading-zero"), value(false));
    } else {
        group.set_item(key(L"type"), key(L"text"));
        group.set_item(key(L"width"), value(2));
        group.set_item(key(L"filter"), key(L"0~9A~Fa~f"));
    }
    for (int i = 0, count = ip ? 4 : 6; i < count; ++i) {
        if (i)
            mask.append(key(ip ? L"." : L"-"));
        mask.append(group);
    }
    return mask;
}

TEST_F(controls, masked_edit_works_group_by_group)
{
    struct step_case {
        bool ip;
        const wchar_t* start;
        const wchar_t* script;
        const wchar_t* text;
        int sel_start, sel_end; // the current group
    };
    // A text group ended early stays as typed: "0-" leaves "0", not "00", which puts the third
    // group of "0-1a-2-00-00-00" at 5 to 6. An emptied group has an empty selection, as with 3 to
    // 3 in "10..30.40".
    const step_case cases[] = {
        {true, L"10.20.30.40", L"192.168.1.10", L"192.168.1.10", 10, 12}, // '.' ends a group or follows a full one
        {true, L"10.20.30.40", L"256", L"6.20.30.40", 0, 1},              // past 255 the group starts again
        {true, L"10.20.30.40", L"26", L"26.20.30.40", 3, 5},              // 26x would pass 255: full at two
        {true, L"10.20.30.40", L">^^", L"10.22.30.40", 3, 5},
        {true, L"255.0.0.0", L"^>v", L"255.0.0.0", 4, 5},       // stops at both limits
        {true, L"10.20.30.40", L"E12\b", L"10.20.30.1", 9, 10}, // backspace takes the last digit typed
        {true, L"10.20.30.40", L">~", L"10..30.40", 3, 3},      // delete empties the group
        {true, L"10.20.30.40", L"x-1", L"1.20.30.40", 0, 1},    // foreign characters are ignored
        {false, L"00-00-00-00-00-00", L"001a2b3c4dff", L"00-1a-2b-3c-4d-ff", 15, 17},
        {false, L"00-00-00-00-00-00", L"0-1a-g2", L"0-1a-2-00-00-00", 5, 6},
        {false, L"00-1A-2B-3C-4D-FF", L">>^", L"00-1A-2B-3C-4D-FF", 6, 8}, // text groups have no up/down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wide(c.script));
        ASSERT_TRUE(page.load(form_html));
        element m = page.get("#m");
        m.xcall("mask", {mask_of(c.ip)});
        value start{value::array{}};
        std::wstring s = c.start;
        for (std::size_t pos = 0; pos <= s.size();) {
            std::size_t end = s.find(c.ip ? L'.' : L'-', pos);
            if (end == std::wstring::npos)
                end = s.size();
            std::wstring piece = s.substr(pos, end - pos);
            // Number groups get integers and hex groups get text. std::stoi throws on an empty
            // piece, so an address in the table needs a digit in each group.
            start.append(c.ip ? value(std::stoi(piece)) : value(piece));
            pos = end + 1;
        }
        m.set_value(start);
        page.focus("#m");
        keys(page, c.script);
        EXPECT_EQ(m.text(), c.text);
        EXPECT_EQ(sel("#m", "selectionStart"), c.sel_start);
        EXPECT_EQ(sel("#m", "selectionEnd"), c.sel_end);
    }

    // A pasted address goes in group by group; undo takes back the last step.
    ASSERT_TRUE(page.load(form_html));
    element m = page.get("#m");
    m.xcall("mask", {mask_of(true)});
    page.focus("#m");
    page.window().set_clipboard_text(L"10.0.0.1");
    page.press('V', CONTROL_KEY_PRESSED);
    EXPECT_EQ(m.text(), L"10.0.0.1");
    value ip = m.get_value();
    ASSERT_TRUE(ip.is_array());
    EXPECT_EQ(ip.get_item(0), value(10));
    EXPECT_EQ(ip.get_item(3), value(1));
    // Undo takes back one step and not necessarily the whole paste, so the check asks only that
    // the text has changed.
    page.press('Z', CONTROL_KEY_PRESSED);
    EXPECT_NE(m.text(), L"10.0.0.1");
}

// #gap has two panes and no splitter, so its border is the place where they meet, at 150. The
// second header and the cells of the second row have no width of their own.
const char* panes_html = R"(<html><head><style>
  .expl { behavior: frame-set; }
  .cols { behavior: grid column-resizer; }
</style></head><body>
<div id=fs class=expl><div id=nav style="width:200px">n</div><splitter id=sp/><div id=ed style="width:400px">e</div></div>
<div id=gap class=expl><div id=g1 style="width:150px">a</div><div id=g2 style="width:50px">b</div></div>
<div id=rs class=expl style="flow:vertical"><div id=top style="height:100px">t</div><splitter id=hs/><div id=bot style="height:60px">b</div></div>
<table id=tb class=cols><tr><th id=h1 style="width:80px">№</th><th id=h2>Тип</th></tr><tr><td id=c1>1</td><td>x</td></tr></table>
</body></html>)";

TEST(panes, a_drag_moves_the_border_between_panes_and_columns)
{
    // Positions are relative to the grip element. A pane drag moves size from one side to the
    // other and keeps the sum: from 0 to 50 on #sp turns 200 and 400 into 250 and 350. A column
    // only changes its own width: from 78 to 120 adds 42 to 80 and gives 122.
    struct drag_case {
        const char* grip; // where the press goes
        bool rows;        // the drag runs down, sizes are heights
        int press, to;    // along the drag
        const char* a;    // the side before the border
        const char* a_size;
        const char* b; // and after it (none for a column)
        const char* b_size;
        bool moves;
    };
    const drag_case cases[] = {
        {"#sp", false, 0, 50, "#nav", "250px", "#ed", "350px", true},
        {"#sp", false, 0, -80, "#nav", "120px", "#ed", "480px", true},
        {"#sp", false, 10, -500, "#nav", "0px", "#ed", "600px", true}, // no pane below zero
        {"#sp", false, 0, 900, "#nav", "600px", "#ed", "0px", true},
        {"#gap", false, 151, 171, "#g1", "170px", "#g2", "30px", true},  // the gap where two panes meet
        {"#gap", false, 100, 140, "#g1", "150px", "#g2", "50px", false}, // a press off the border
        {"#rs", true, 0, 40, "#top", "100px", "#bot", "60px", false},
        {"#hs", true, 0, 30, "#top", "130px", "#bot", "30px", true},     // rows move the height
        {"#h1", false, 78, 120, "#h1", "122px", nullptr, nullptr, true}, // the right edge of a header cell
        {"#h1", false, 40, 120, "#h1", "80px", nullptr, nullptr, false}, // its middle is no grip
        {"#c1", false, 98, 120, "#c1", "", nullptr, nullptr, false},     // nor is a cell below the first row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grip) + " " + std::to_string(c.press) + " -> " + std::to_string(c.to));
        driver page;
        page.record_changes(true);
        ASSERT_TRUE(page.load(panes_html));
        page.window().pump();
        // Loading the page fills batches of its own. Remembering the count after the pump lets the
        // search below look only at what the drag caused.
        std::size_t before = page.batches().size();
        auto at = [&](int x) { return c.rows ? point{0, x} : point{x, 0}; };
        element grip = page.get(c.grip);
        page.window().mouse(grip, MOUSE_DOWN, at(c.press));
        // The stop halfway shows that the size follows the total distance from the press. Adding
        // up the offsets of both moves would give 275px in the first case, not 250px.
        page.window().mouse(grip, MOUSE_MOVE, at((c.press + c.to) / 2));
        page.window().mouse(grip, MOUSE_MOVE, at(c.to));
        page.window().mouse(grip, MOUSE_UP, at(c.to), 0);
        const char* what = c.rows ? "height" : "width";
        EXPECT_EQ(wide(page.get(c.a).get_style_attribute(what)), c.a_size);
        if (c.b) {
            EXPECT_EQ(wide(page.get(c.b).get_style_attribute(what)), c.b_size);
        }
        // The mirror hears of the new size.
        bool seen = false;
        for (std::size_t i = before; i < page.batches().size(); ++i)
            for (auto& ch : page.batches()[i])
                seen =
                    seen
                    || (ch.kind == change_kind::attribute && ch.name == "style" && ch.node == page.get(c.a).node_id());
        // Checked in both directions: a press off the border must not send a style change at all.
        EXPECT_EQ(seen, c.moves);
        // The mouse has to be free again after the release, also when the press moved nothing.
        EXPECT_FALSE(page.window().capture());
    }
}

} // namespace

} // namespace controls_test
