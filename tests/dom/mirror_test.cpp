/*
 * Checks the stream of changes that a view records so that a copy of the page elsewhere can follow
 * it. Recording starts before the page is loaded; the first batch then brings the whole document
 * with its states and values, and later batches bring the differences. Changes gather while an
 * event is handled and are sent together, with repeated or covered ones merged. The describe
 * helper turns a change into a short line of text, so that tests can count and order them.
 */
#include "platform/dom/driver.hpp"
#include "platform/dom/html.hpp"

#include <gtest/gtest.h>

namespace mirror_test {

using namespace htmlayout;

namespace {

std::string describe(const change& c, view& v)
{
    // Indexed by the numeric value of change_kind, so the names must stay in the order of that
    // enumeration.
    static const char* kinds[] = {"document", "attribute", "text",  "children", "state",
                                  "value",    "focus",     "popup", "canvas",   "scroll"};
    std::string id;
    element e = v.get_element_by_id(c.node);
    for (wchar_t ch : e.get_attribute("id"))
        id += static_cast<char>(ch);
    std::string s = std::string(kinds[static_cast<int>(c.kind)]) + " " + id;
    if (!c.name.empty())
        s += " " + c.name;
    // A removed attribute is written as "-", which keeps it apart from one set to an empty string.
    if (c.kind == change_kind::attribute || c.kind == change_kind::text || c.kind == change_kind::value)
        s += "=" + (c.removed ? std::string("-") : c.data);
    if (c.kind == change_kind::state)
        s += "=" + std::to_string(c.state);
    if (c.kind == change_kind::popup)
        s += c.removed ? " hidden" : " shown";
    return s;
}

TEST(mirror, batches_carry_the_changes_of_one_event_in_order)
{
    driver page;
    page.record_changes(true);
    ASSERT_TRUE(
        page.load("<html><body><div id=a>x</div><ul id=l><li id=i1>1</li></ul><input id=f>"
                  "<button id=b type=checkbox checked>c</button></body></html>"));
    // Sends what the load has gathered, so that the click further down gets a batch of its own.
    page.window().pump();
    ASSERT_EQ(page.batches().size(), 1u);
    const auto& first = page.batches()[0];
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].kind, change_kind::document);
    // Every element of the mirror markup carries its node id.
    element a = page.get("#a");
    EXPECT_NE(first[0].data.find(std::string(node_id_attribute) + "=\"" + std::to_string(a.node_id()) + "\""),
              std::string::npos);
    bool checked_state = false, field_value = false;
    for (auto& c : first) {
        if (c.kind == change_kind::state && c.node == page.get("#b").node_id())
            checked_state = c.state & STATE_CHECKED;
        // Values travel in quoted form, so an empty field is sent as two quote characters and not
        // as empty data.
        if (c.kind == change_kind::value && c.node == page.get("#f").node_id())
            field_value = c.data == "\"\"";
    }
    EXPECT_TRUE(checked_state);
    EXPECT_TRUE(field_value);

    // Writes to the same nodes more than once within one click, to show what is merged. The title
    // is set twice and then removed, which must leave a single entry saying it is gone.
    struct handler : event_handler {
        handler() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
        bool on_event(element he, element, unsigned cmd, std::uintptr_t) override
        {
            if (cmd != BUTTON_CLICK)
                return false;
            element root = he.root();
            element a = root.find_first("#a");
            a.set_attribute("title", L"t1");
            a.set_attribute("title", L"t2"); // one entry, the last value
            a.set_text(L"новый");
            element list = root.find_first("#l");
            list.find_first("#i1").set_attribute("class", L"gone"); // covered by the children change
            list.append(element::create("li", L"2"));
            root.find_first("#f").set_value(value(std::wstring(L"v")));
            a.remove_attribute("title");
            return false;
        }
    } h;
    page.get("#b").attach_event_handler(&h, HANDLE_BEHAVIOR_EVENT);
    page.click("#b");
    ASSERT_EQ(page.batches().size(), 2u);
    std::vector<std::string> seen;
    for (auto& c : page.batches()[1])
        seen.push_back(describe(c, page.window()));
    // States of the press come and go; the checked bit leaves before the click.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "attribute a title=-"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "text a=новый"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "children l"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "value f=\"v\""), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "value b=false"), 1);
    // The children entry of the list carries fresh markup for its items, so a separate entry for
    // the class of i1 would repeat it.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "attribute i1 class=gone"), seen.end());
    // Gives the position of an entry. A missing one would get the position after the last, so the
    // counts above must hold for the comparisons below to mean anything.
    auto at = [&](const char* s) { return std::find(seen.begin(), seen.end(), s) - seen.begin(); };
    // The title was removed last of all, yet its entry stands before the text: a merged entry
    // keeps the place of its first write.
    EXPECT_LT(at("attribute a title=-"), at("text a=новый"));
    EXPECT_LT(at("text a=новый"), at("children l"));
    const change* kids = nullptr;
    for (auto& c : page.batches()[1])
        if (c.kind == change_kind::children)
            kids = &c;
    ASSERT_NE(kids, nullptr);
    element added = page.get("#l").child(1);
    // The new item's node id must be in the markup that is sent, since later changes name their
    // element by that id.
    EXPECT_NE(kids->data.find("data-node=\"" + std::to_string(added.node_id()) + "\""), std::string::npos);
    EXPECT_TRUE(page.window().get_element_by_id(added.node_id()) == added);
    // Nothing changed, nothing sent.
    page.window().pump();
    EXPECT_EQ(page.batches().size(), 2u);
}

TEST(mirror, popups_and_focus_are_reported)
{
    driver page;
    page.record_changes(true);
    ASSERT_TRUE(page.load("<html><body><input id=f><menu class=popup id=m><li>a</li></menu></body></html>"));
    page.window().pump();
    page.get("#m").show_popup(page.get("#f"));
    page.get("#m").hide_popup();
    page.focus("#f");
    page.get("#f").scroll_to_view();
    page.window().pump();
    std::vector<std::string> seen;
    // All batches are searched together, because the test does not fix which one a change falls
    // into. Showing and hiding the menu must both be reported, though the end state equals the
    // start.
    for (auto& b : page.batches())
        for (auto& c : b)
            seen.push_back(describe(c, page.window()));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "popup m shown"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "popup m hidden"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "focus f"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "scroll f"), seen.end());
}

} // namespace

} // namespace mirror_test
