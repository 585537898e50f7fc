/*
 * Drives an ipaddress input with simulated keys, clipboard text and value calls, and checks the
 * group texts, the focus and the value that result. Every test builds its own ip_page, so neither
 * text nor focus carries over from one to the next. A test brings the field to a known state with
 * fill and focus_group, acts on it, then compares texts and has_focus. The plain inputs on both
 * sides of the field give Tab and Shift+Tab a place to land.
 */
#include "page.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace ip_mask_edit_test {

namespace {

const std::string ip_body =
    "<input type=\"text\" id=\"before\">"
    "<input type=\"ipaddress\" id=\"ip\">"
    "<input type=\"text\" id=\"after\">";

struct ip_page : page {
    ip_page() : page(ip_body) {}
    hl::element ip() const { return get("#ip"); }
    hl::element group(int i) const { return ip().find_all("caption").at(i); }
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> t;
        for (const auto& g : ip().find_all("caption"))
            t.push_back(g.text());
        return t;
    }
    // Focus comes first, then the caret. Equal start and end leave nothing selected, so caret 0
    // stands before the first character and 1 after it.
    void focus_group(int i, int caret)
    {
        group(i).set_state(hl::STATE_FOCUS);
        group(i).xcall("setSelection", {hl::value(caret), hl::value(caret)});
    }
    // Sets the texts directly instead of by key presses. The vector must hold at least four texts,
    // since the index is not checked.
    void fill(const std::vector<std::wstring>& t)
    {
        for (int i = 0; i < 4; ++i)
            group(i).set_text(t[i]);
    }
    bool has_focus(int i) { return window().focus_element() == group(i); }
};

using texts = std::vector<std::wstring>;

TEST(ip_mask_edit, field_gets_four_groups_with_one_tab_stop)
{
    ip_page p;
    ASSERT_EQ(p.ip().find_all("caption").size(), 4u);
    EXPECT_EQ(p.ip().find_all("span").size(), 3u);
    EXPECT_EQ(p.group(0).get_attribute("tabindex"), L"0");
    EXPECT_EQ(p.group(3).get_attribute("tabindex"), L"-1");
    EXPECT_EQ(p.group(2).get_attribute("maxlength"), L"3");
}

TEST(ip_mask_edit, typing_moves_through_groups_and_keeps_them_in_range)
{
    ip_page p;
    p.focus_group(0, 0);
    p.type(L"192");
    // The third digit fills a group and moves the focus on without a separator key.
    EXPECT_EQ(p.texts(), (texts{L"192", L"", L"", L""}));
    EXPECT_TRUE(p.has_focus(1));
    p.type(L"168");
    p.type(L"300"); // stopped at 30: 300 is above 255
    EXPECT_EQ(p.texts(), (texts{L"192", L"168", L"30", L""}));
    EXPECT_TRUE(p.has_focus(2));
    p.type(L"5"); // 305 too
    EXPECT_EQ(p.group(2).text(), L"30");
    // 30 has only two digits, so the focus did not move by itself; with the caret at its end,
    // Right crosses to the next group.
    p.press(hl::VK_RIGHT);
    EXPECT_TRUE(p.has_focus(3));
    p.type(L"7");
    p.press(hl::VK_RIGHT); // the last group keeps the caret
    EXPECT_TRUE(p.has_focus(3));
    EXPECT_EQ(p.ip().get_value(), hl::value(hl::value::array{192, 168, 30, 7}));

    // A selected group is typed over: its digits are judged without the selection.
    p.focus_group(0, 0);
    // If the selected 192 still counted, the 2 would be a fourth digit and be refused.
    p.group(0).xcall("selectAll", {hl::value(true)});
    p.type(L"25");
    EXPECT_EQ(p.group(0).text(), L"25");
}

TEST(ip_mask_edit, caret_keys_move_between_groups)
{
    ip_page p;
    p.fill({L"10", L"20", L"30", L"40"});

    p.focus_group(1, 0);
    p.press(hl::VK_BACK); // at the start: back to the first group, nothing deleted
    EXPECT_TRUE(p.has_focus(0));
    EXPECT_EQ(p.texts(), (texts{L"10", L"20", L"30", L"40"}));

    // Caret 1 stands between the 2 and the 0, so Left still has a character to pass.
    p.focus_group(1, 1);
    p.press(hl::VK_LEFT); // inside the text: the caret moves, the group stays
    EXPECT_TRUE(p.has_focus(1));
    // The caret is now at 0 with text after it, where a plain Right would stay in the group;
    // Control makes it cross at once.
    p.press(hl::VK_RIGHT, hl::CONTROL_KEY_PRESSED);
    EXPECT_TRUE(p.has_focus(2));
    p.press(hl::VK_LEFT, hl::CONTROL_KEY_PRESSED);
    EXPECT_TRUE(p.has_focus(1));
    p.press(hl::VK_END);
    EXPECT_TRUE(p.has_focus(3));
    p.press(hl::VK_HOME);
    EXPECT_TRUE(p.has_focus(0));
    p.focus_group(0, 0);
    p.press(hl::VK_LEFT); // the first group keeps the caret
    EXPECT_TRUE(p.has_focus(0));
}

TEST(ip_mask_edit, tab_from_a_later_group_leaves_the_field)
{
    // Group 0 is the field's tab stop, so Shift+Tab from a later group has to pass over it to
    // reach the input before the field.
    for (int from : {1, 2, 3}) {
        ip_page p;
        p.focus_group(from, 0);
        p.press(hl::VK_TAB);
        EXPECT_EQ(p.window().focus_element(), p.get("#after")) << from;
        p.focus_group(from, 0);
        p.press(hl::VK_TAB, hl::SHIFT_KEY_PRESSED);
        EXPECT_EQ(p.window().focus_element(), p.get("#before")) << from;
    }
}

// Only a whole dotted address of four groups 0..255 pastes; anything else leaves the field.
TEST(ip_mask_edit, paste_takes_only_a_whole_address)
{
    const struct {
        const wchar_t* clipboard;
        texts after;
    } cases[] = {
        {L"192.168.1.10", {L"192", L"168", L"1", L"10"}},
        {L" 10.0.0.1\r\n", {L"10", L"0", L"0", L"1"}},
        {L"010.001.0.255", {L"10", L"1", L"0", L"255"}},
        {L"1.2.3.4.5", {L"9", L"9", L"9", L"9"}},
        {L"1.2.3", {L"9", L"9", L"9", L"9"}},
        {L"256.1.1.1", {L"9", L"9", L"9", L"9"}},
        {L"1.2.3.-4", {L"9", L"9", L"9", L"9"}},
        {L"a.b.c.d", {L"9", L"9", L"9", L"9"}},
        {L"1..2.3", {L"9", L"9", L"9", L"9"}},
        {L"1 .2.3.4", {L"9", L"9", L"9", L"9"}},
        {L"1234.1.1.1", {L"9", L"9", L"9", L"9"}},
        {L"0.0.0.0", {L"9", L"9", L"9", L"9"}},
        {L"", {L"9", L"9", L"9", L"9"}},
    };
    for (const auto& c : cases) {
        ip_page p;
        p.fill({L"9", L"9", L"9", L"9"});
        p.window().set_clipboard_text(c.clipboard);
        // The caret is in the second group, yet a pasted address must fill the field from the
        // first one.
        p.focus_group(1, 1);
        p.press('V', hl::CONTROL_KEY_PRESSED);
        EXPECT_EQ(p.texts(), c.after) << testing::PrintToString(std::wstring(c.clipboard));
    }
}

TEST(ip_mask_edit, value_is_the_array_of_the_four_groups)
{
    ip_page p;
    p.fill({L"10", L"", L"3", L"4"});
    // An empty group counts as 0 in the value.
    EXPECT_EQ(p.ip().get_value(), hl::value(hl::value::array{10, 0, 3, 4}));

    p.ip().set_value(hl::value(hl::value::array{10, 0, 0, 1}));
    EXPECT_EQ(p.texts(), (texts{L"10", L"0", L"0", L"1"}));
    p.ip().set_value(hl::value(hl::value::array{172, 16}));
    EXPECT_EQ(p.texts(), (texts{L"172", L"16", L"0", L"1"}));
    p.ip().set_value(hl::value(L"1.2.3.4")); // not an array: nothing changes
    EXPECT_EQ(p.texts(), (texts{L"172", L"16", L"0", L"1"}));

    // The page helpers' layout call is taken and changes nothing.
    hl::xcall_params mask("mask", {hl::value(hl::value::array{})});
    EXPECT_TRUE(p.ip().call_behavior_method(mask));
    EXPECT_EQ(p.texts(), (texts{L"172", L"16", L"0", L"1"}));
}

} // namespace

} // namespace ip_mask_edit_test
} // namespace widgets_test
