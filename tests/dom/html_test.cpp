/*
 * Parses markup strings into element trees and checks what can be read back: short forms,
 * attribute characters, stripped content, tree edits and styles. A test loads a small page into
 * its own driver, fetches elements by selector, changes them and compares text, attributes or
 * serialised markup. Element handles refer to the live tree, so the checks in a test depend on the
 * edits made before them, and the steps cannot be reordered freely.
 */
#include "platform/dom/driver.hpp"

#include <gtest/gtest.h>

namespace html_test {

using namespace htmlayout;

namespace {

TEST(html, dialect_of_strings_built_by_code)
{
    driver page;
    ASSERT_TRUE(
        page.load("<html><body><table><tbody id=rows></tbody></table><div id=box></div>"
                  "<text #header /><frame #content /><text #footer /></body></html>"));
    element rows = page.get("#rows");
    // A leading dot is short for a class, so .input-real .scale is read back as the one class
    // attribute "input-real scale". The slash closes the cell at once; the next td is then a
    // sibling, which gives the row three children.
    rows.set_html("<tr><th>1</th><td .input-real .scale/><td class='x' name='k'>a&nbsp;b</td></tr>",
                  SIH_APPEND_AFTER_LAST);
    rows.set_html("<tr><th>2</th><td .input-real/><td/></tr>", SIH_APPEND_AFTER_LAST);
    ASSERT_EQ(rows.children_count(), 2u);
    element first = rows.child(0);
    ASSERT_EQ(first.children_count(), 3u);
    EXPECT_EQ(first.child(1).get_attribute("class"), L"input-real scale");
    EXPECT_EQ(first.child(1).children_count(), 0u);
    EXPECT_EQ(first.child(2).text(), L"a\u00A0b");
    EXPECT_EQ(first.child(2).get_attribute("name"), L"k");
    EXPECT_EQ(rows.child(1).child(2).get_element_type(), "td");
    // Self-closing elements of unknown and table-only tags stay siblings with their ids.
    element body = page.get("body");
    EXPECT_TRUE(page.get("body > text#header"));
    EXPECT_TRUE(page.get("body > frame#content"));
    EXPECT_TRUE(page.get("body > text#footer"));
    // Captions outside tables and nested options survive.
    page.get("#box").set_html(
        "<widget type=select-dropdown><caption>c</caption><popup><option value=1>x"
        "<option value=2>y</option></option></popup></widget>");
    EXPECT_TRUE(page.get("#box widget > caption"));
    // The second option opens before the first is closed, so it must land inside it; closing the
    // first on meeting the second would make them siblings.
    EXPECT_TRUE(page.get("option[value='1'] > option[value='2']"));
}

TEST(html, tooltips_keep_their_bytes)
{
    driver page;
    // The line feed stands before the carriage return on purpose of the check: line-end
    // normalisation would change that pair, and the comparison below would fail.
    ASSERT_TRUE(page.load("<html><body><div id=t title='a\n\rb\u00ADc\u00A0d'>x</div></body></html>"));
    EXPECT_EQ(page.get("#t").get_attribute("title"), L"a\n\rb\u00ADc\u00A0d");
}

TEST(html, markup_from_data_is_inert)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><div class=view></div></body></html>"));
    element view = page.get(".view");
    view.set_html(R"x(<h1 onclick="steal()">Отчёт</h1><script>alert(1)</script>
<a href="http://evil/" onmouseover='x()'>link</a><a href="#help_ref">help</a>
<img src="res:logo.png"><img src="file:///etc/passwd"><img src="data:image/png;base64,AA==">
<iframe src="res:x.html"></iframe><p style="background:url(http://evil/x.png)">p</p>
<p style="color:red">ok</p><object data="x"></object><form action="javascript:go()"><input name=a></form>)x");
    std::string html = view.get_html(false);
    // The serialised markup is searched for plain substrings, so a leftover shows up in a tag, an
    // attribute or text alike; "alert" and "steal" catch a script or handler body that outlives
    // its name.
    for (const char* gone :
         {"script", "alert", "onclick", "onmouseover", "http://", "file:", "iframe", "javascript", "object", "steal"})
        EXPECT_EQ(html.find(gone), std::string::npos) << gone << " in " << html;
    EXPECT_TRUE(view.find_first("h1"));
    EXPECT_EQ(view.find_first("h1").text(), L"Отчёт");
    EXPECT_EQ(view.find_all("a").size(), 2u);
    // Both links stay as elements, but the http address is dropped while the in-page #help_ref is
    // kept: two anchors, one href.
    EXPECT_EQ(view.find_all("a[href]").size(), 1u);
    EXPECT_EQ(view.find_all("img[src]").size(), 2u);
    EXPECT_TRUE(view.find_first("p[style='color:red']"));
    // Of the two style attributes, color:red stays as written and the one with an outside url is
    // gone.
    EXPECT_EQ(view.find_all("p[style]").size(), 1u);
    // A whole document from data is cleaned the same way.
    driver doc;
    ASSERT_TRUE(
        doc.load("<html><head><script>x()</script><meta http-equiv=refresh content='0;url=http://e'>"
                 "</head><body onload='x()'><b>t</b></body></html>"));
    std::string all = doc.root().get_html();
    EXPECT_EQ(all.find("script"), std::string::npos);
    EXPECT_EQ(all.find("onload"), std::string::npos);
    EXPECT_EQ(all.find("refresh"), std::string::npos);
}

TEST(html, tree_operations)
{
    driver page;
    ASSERT_TRUE(page.load("<html><body><ul id=l><li>a</li><li>b</li><li>c</li></ul></body></html>"));
    element list = page.get("#l");
    element made = element::create("li", L"new");
    list.insert(made, 1);
    EXPECT_EQ(list.child(1).text(), L"new");
    EXPECT_EQ(made.index(), 1u);
    EXPECT_EQ(made.parent(), list);
    list.insert(element::create("li", L"end"), APPEND_INDEX);
    EXPECT_EQ(list.last_child().text(), L"end");
    // A clone brings its text along but has no parent until it is appended; the list then runs a,
    // new, b, c, end, a, which makes six.
    element copy = list.child(0).clone();
    EXPECT_FALSE(copy.parent());
    list.append(copy);
    EXPECT_EQ(list.children_count(), 6u);
    list.child(0).destroy();
    EXPECT_EQ(list.text(), L"newbcenda");
    element c = list.child(2);
    c.detach();
    EXPECT_FALSE(c.parent());
    EXPECT_EQ(c.text(), L"c");
    list.insert(c, 0);
    EXPECT_EQ(list.text(), L"cnewbenda");
    EXPECT_EQ(list.get_html(), "<ul id=\"l\"><li>c</li><li>new</li><li>b</li><li>end</li><li>a</li></ul>");
    list.clear();
    EXPECT_EQ(list.children_count(), 0u);
    // An element cannot go below itself.
    element outer = page.get("body");
    // The body is an ancestor of the list, so accepting this insert would make a cycle and cut the
    // body off from the document; its remaining parent shows the refusal.
    list.insert(outer, 0);
    EXPECT_TRUE(outer.parent());
    // Text runs count as children only beside elements.
    element p = element::create("p");
    page.get("body").append(p);
    p.set_html("x <b>y</b> z");
    EXPECT_EQ(p.children_count(), 3u);
    EXPECT_EQ(p.child(0).get_element_type(), "text");
    EXPECT_EQ(p.child(1).get_element_type(), "b");
}

TEST(html, attributes_and_styles)
{
    driver page;
    // Two layers of escapes are at work: C++ undoes the first, the style parser the second. Four
    // backslashes here reach the style as two and are read back as one.
    ASSERT_TRUE(
        page.load("<html><head><style>.r { -minvalue: 0; -maxvalue: 25.5; -format: \"fdigits:1; leading-zero:true\"; "
                  "behavior: edit; } #f { -filter: 0~9,-; context-menu: url(res:plaintext-menu.html); "
                  "-rxfilter: \"^\\\\-?\\\\d{0,2}$\"; -sep: 'decimal-sep:\\',\\' \\2610 x\\a0'; }"
                  "#f.bad { context-menu: url(http://x/m.html); }</style></head>"
                  "<body><input id=f class=r style='width:11px;background-color: #102030;' value='1'></body></html>"));
    element f = page.get("#f");
    EXPECT_EQ(f.get_style_attribute("-minvalue"), L"0");
    EXPECT_EQ(f.get_style_attribute("-maxvalue"), L"25.5");
    EXPECT_EQ(f.get_style_attribute("-format"), L"fdigits:1; leading-zero:true");
    EXPECT_EQ(f.get_style_attribute("-filter"), L"0~9,-");
    // Quoted values come with their escapes undone.
    EXPECT_EQ(f.get_style_attribute("-rxfilter"), L"^\\-?\\d{0,2}$");
    // The space after \2610 ends the hex escape and is swallowed, so the x follows the sign
    // directly.
    EXPECT_EQ(f.get_style_attribute("-sep"), L"decimal-sep:',' \u2610x\u00A0");
    // and a value holding a ";" stays one value when another is set beside it.
    element g = page.get("body");
    g.set_attribute("style", L"-format: 'fdigits: 2; decimal-sep:\\',\\''; -rx: \"^\\\\d\"");
    // If this call split the inline style at each semicolon, -format would be cut off after
    // "fdigits: 2".
    g.set_style_attribute("width", L"5px");
    EXPECT_EQ(g.get_style_attribute("-format"), L"fdigits: 2; decimal-sep:','");
    EXPECT_EQ(g.get_style_attribute("-rx"), L"^\\d");
    EXPECT_EQ(g.get_style_attribute("width"), L"5px");
    EXPECT_EQ(f.get_style_attribute("behavior"), L"edit");
    EXPECT_EQ(f.get_style_attribute("width"), L"11px");
    EXPECT_EQ(f.get_style_attribute("context-menu"), L"url(res:plaintext-menu.html)");
    // With class bad the more specific #f.bad rule matches too, yet its http address must not
    // displace the res: one. The update comes first so that the check cannot pass on a style
    // worked out before the class changed.
    f.set_attribute("class", L"r bad");
    f.update(RESET_STYLE_DEEP);
    EXPECT_EQ(f.get_style_attribute("context-menu"), L"url(res:plaintext-menu.html)");
    f.set_style_attribute("display", L"none");
    EXPECT_FALSE(f.visible());
    f.set_style_attribute("display", nullptr);
    EXPECT_TRUE(f.visible());
    // Attribute text is read by its form: 1 gives an integer, 2.5 a fraction, other text a string.
    // A removed attribute gives undefined, not an empty string.
    EXPECT_EQ(f.get_attribute_value("value"), value(1));
    f.set_attribute("value", L"2.5");
    EXPECT_EQ(f.get_attribute_value("value"), value(2.5));
    f.set_attribute("value", L"да");
    EXPECT_EQ(f.get_attribute_value("value"), value(std::wstring(L"да")));
    f.remove_attribute("value");
    EXPECT_FALSE(f.has_attribute("value"));
    EXPECT_TRUE(f.get_attribute_value("value").is_undefined());
}

} // namespace

} // namespace html_test
