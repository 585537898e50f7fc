#include "page.hpp"
#include "widgets/behaviors.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace widgets_test {
namespace behaviors_test {

namespace {

using kit::find_behavior;

TEST(behaviors, registry_holds_every_name_of_the_pages_exactly)
{
    for (const char* name : {"myinput", "ip-mask-edit", "hexnumber", "accesskeys", "grid", "sortable-grid", "tabs",
                             "editable-select-dropdown"}) {
        hl::behavior* b = find_behavior(name);
        ASSERT_TRUE(b) << name;
        EXPECT_STREQ(b->name(), name);
    }
    for (const char* name : {"Tabs", "tabs ", "hexNumber", "", "plan-x"})
        EXPECT_FALSE(find_behavior(name)) << '"' << name << '"';
}

TEST(behaviors, factories_make_a_handler_per_element_shared_entries_are_their_own)
{
    page p("<div id=\"a\"></div><div id=\"b\"></div>");
    auto request = [&](const char* name, const char* selector) {
        hl::attach_request r{p.get(selector), name};
        EXPECT_TRUE(kit::attach_behavior(r)) << name;
        return r;
    };
    const auto ip_a = request("ip-mask-edit", "#a"), ip_b = request("ip-mask-edit", "#b");
    // Handlers made for these requests are never attached here; they are the test's to free.
    std::unique_ptr<hl::event_handler> own_a(ip_a.handler), own_b(ip_b.handler);
    EXPECT_NE(ip_a.handler, ip_b.handler);
    EXPECT_EQ(ip_a.groups, 0x302u);

    const auto hex_a = request("hexnumber", "#a"), hex_b = request("hexnumber", "#b");
    EXPECT_EQ(hex_a.handler, hex_b.handler);
    EXPECT_EQ(hex_a.handler, find_behavior("hexnumber"));
    // It takes the focus as well: an emptied field gives back its value when left.
    EXPECT_EQ(hex_a.groups, 0x307u);

    const auto input = request("myinput", "#a");
    EXPECT_EQ(input.groups, 0x002u);

    hl::attach_request unknown{p.get("#a"), "Tabs"};
    EXPECT_FALSE(kit::attach_behavior(unknown));
    EXPECT_EQ(unknown.handler, nullptr);
}

// Pages name the stock behaviours in their styles and get IP and hex fields by element type.
TEST(behaviors, pages_get_their_behaviours_through_the_registry)
{
    page p(
        "<div class=\"tabs\" id=\"t\"><div class=\"strip\"><span panel=\"one\" selected>Один</span>"
        "<span panel=\"two\">Два</span></div><div name=\"one\">1</div><div name=\"two\">2</div></div>"
        "<widget type=\"ipaddress\" id=\"ip\"></widget><widget type=\"hex-number\" id=\"hex\"></widget>"
        "<div id=\"odd\">text</div>",
        ".tabs { behavior: tabs; } #odd { behavior: Tabs; }");
    p.click(".strip span[panel='two']");
    EXPECT_TRUE(p.get(".strip span[panel='two']").has_attribute("selected"));
    EXPECT_EQ(p.get("#ip").find_all("caption").size(), 4u);
    EXPECT_EQ(p.get("#hex").find_first("span").text(), L"0x");
    EXPECT_EQ(p.text("#odd"), L"text");
}

} // namespace

} // namespace behaviors_test
} // namespace widgets_test
