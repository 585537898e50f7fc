/*
 * Checks the selector language against one fixture file: what each form matches, what malformed
 * text yields, and where a search begins. The fixture loads the file anew for each test, so states
 * set in one do not reach another. Matches are turned into short labels joined in document order,
 * which lets a table row state its whole expected result as one string.
 */
#include "platform/dom/driver.hpp"

#include <gtest/gtest.h>

namespace selector_test {

using namespace htmlayout;

namespace {

class selectors : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.load_file(DOM_FIXTURES "/selectors.html")); }
    // Texts of the matches in document order, "|"-separated; tag names for empty texts.
    std::string matches(std::string_view sel)
    {
        // The label is the name attribute if there is one, else "v" and the integer value, else
        // the tag. A button with name btype and value 3 therefore shows as "btype", an option with
        // value 2 as "v2", and a plain cell as "td".
        std::string out;
        for (auto& e : page.root().find_all(sel)) {
            if (!out.empty())
                out += "|";
            std::wstring t = e.text();
            std::string s;
            if (e.has_attribute("name"))
                for (wchar_t c : e.get_attribute("name"))
                    s += static_cast<char>(c);
            else if (e.has_attribute("value"))
                s = "v" + std::to_string(e.get_attribute_int("value"));
            else
                s = e.get_element_type();
            out += s;
        }
        return out;
    }
    driver page;
};

TEST_F(selectors, match_the_forms_pages_use)
{
    // The state selectors in the table depend on these calls, so they must come before the loop.
    // Two states set together on one option serve both ":current" and ":expanded".
    page.get(".nav option[value='2']").set_state(STATE_CURRENT | STATE_EXPANDED);
    page.get("#t td[arg='5']").set_state(STATE_HOVER);
    page.get("button[name='btype']").set_state(STATE_CHECKED);
    // Each row gives the full result, so an extra match fails as surely as a lost one, and an
    // empty string means no match. ".nav > option" and ".nav option" differ by v21, which sits
    // deeper and falls between v2 and v8.
    struct {
        const char* selector;
        const char* expected;
    } cases[] = {
        {"option", "v1|v2|v21|v8"},
        {".nav > option", "v1|v2|v8"},
        {".nav option", "v1|v2|v21|v8"},
        {"option[active]", "v2"},
        {"[kind='element'][value='8']", "v8"},
        {"[value=8]", "v8"},
        {"[name ='lim1']", "lim1"},
        {"[name^='lim']", "lim1|limits"},
        {"[name=limits]", "limits"},
        {"option:current", "v2"},
        {":expanded", "v2"},
        {"td:hover", "td"},
        {"button:checked", "btype"},
        {"[name='btype'][value=3]", "btype"},
        {"td[arg='3'].input-real.scale", "td"},
        {"td[lims='4']", "td"},
        {"td:first-child", "td|td"},
        {"caption:last-child", "caption"},
        {"#ip_5 caption:not(:last-child)", "caption"},
        {"option[value='2']:not(:drop-marker)", "v2"},
        {"menu.popup[name=chan_list]", "chan_list"},
        {"menu.popup#iface_elem_sel li", "v0|v7"},
        {"fieldset[name='extra_units'] widget", "u1"},
        {"div[panel='exts']", "b"},
        {".tabs > [name]", "a|b"},
        {"widget[type='select'] option[value='21']", "v21"},
        {":focusable", "lim1|limits|widget|u1|btype"},
        {"div.strip > div:not([selected])", "div"},
        {"h1, option[value='1']", "v1"},
        {"option[value='99']", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(matches(c.selector), c.expected) << c.selector;
}

TEST_F(selectors, bad_selectors_find_nothing_and_null_handles_do_nothing)
{
    // A fault in one part spoils the whole selector: "a,,b" does not fall back to its readable
    // parts, and "div >" does not match as "div".
    for (const char* bad : {"", "[", "div >", "td[arg='3'", ":not(", "a,,b"})
        EXPECT_FALSE(page.get(bad)) << bad;
    element none;
    EXPECT_FALSE(none.find_first("div"));
    EXPECT_EQ(none.children_count(), 0u);
    // Writes through a null handle are dropped, and reads then give zero, an empty string or an
    // undefined value.
    none.set_attribute("x", L"1");
    none.set_text(L"t");
    none.set_state(STATE_CHECKED);
    EXPECT_EQ(none.get_attribute("x"), L"");
    EXPECT_TRUE(none.get_value().is_undefined());
}

TEST_F(selectors, first_match_is_in_document_order_and_below_the_element)
{
    EXPECT_EQ(page.get("option").get_attribute("value"), L"1");
    element second = page.get("#t tr:last-child");
    // The search covers what lies below the element, so the cell with arg 3, in another row, is
    // out of reach from here, while select_parent looks upward.
    EXPECT_EQ(second.find_first("td").get_attribute("arg"), L"5");
    EXPECT_FALSE(second.find_first("td[arg='3']"));
    EXPECT_TRUE(page.get("td[arg='5']").select_parent("table#t"));
}

} // namespace

} // namespace selector_test
