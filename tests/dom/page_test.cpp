/*
 * Builds small pages through a driver, acts on them as a user would, and checks the elements,
 * styles and events that result. The tests own the resources, behaviours and handlers; what a load
 * needs is registered before it, while handlers for elements found in the page are attached after
 * it. Clicks and drags have done their work when the call returns, whereas a posted event waits
 * for pump. The editor tests share one fixture and read the order of events from its handler's
 * log; the later tests build a page of their own.
 */
#include "platform/dom/driver.hpp"
#include "platform/dom/kit.hpp"

#include <gtest/gtest.h>

namespace page_test {

using namespace htmlayout;

namespace {

// An editor frame in the manner of the device editor: tabs pulled in by include elements,
// styles by @import, a handler on ".tabs" that commits the old page and refreshes the new one.
class frame : public event_handler {
public:
    // The subscription covers behaviour events alone, and the fixture passes the same flag when it
    // attaches the handler.
    frame() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
    std::vector<std::string> log;

protected:
    // Turns a collapse into "commit N" and an expand into "refresh N", where N is the index of the
    // event's target. That target is the tab header, not its panel: params is header 0 in the
    // strip but child 1 of .tabs, and leaving it logs "commit 0". Returning false leaves the event
    // unhandled, so this handler just watches.
    bool on_event(element, element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd == ELEMENT_COLLAPSED)
            log.push_back("commit " + std::to_string(target.index()));
        if (cmd == ELEMENT_EXPANDED)
            log.push_back("refresh " + std::to_string(target.index()));
        return false;
    }
};

class editor_page : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sheets, included pages and the tabs behaviour have to be known before load, which asks
        // for them while it builds the page. Names are given here without the "res:" that the
        // page's URLs carry.
        page.add_resource(
            "tabs.css",
            ".tabs { behavior:tabs; } .tabs > [name] { display:none; } .tabs > [name]:expanded { display:block; }");
        page.add_resource("global.css",
                          "@import url(res:tabs.css); .input-real { -minvalue: -99999; -format: \"fdigits:1\"; }");
        page.add_resource("params.html", "<div name='params'><input class=input-real name=pos></div>");
        page.add_resource("inputs.html", "<div name='inputs'><p>inputs</p></div>");
        page.add_resource("outputs.html", "<div name='outputs'><p>outputs</p></div>");
        page.add_behavior(tabs_behavior);
        // The params header is marked selected, so its panel starts open. Nothing was registered
        // for missing.html, and load must succeed all the same.
        ASSERT_TRUE(page.load(R"(<html><head><style>@import url(res:global.css);</style></head><body>
<div class=tabs><div class=strip><div panel=params selected>Модификация</div><div panel=inputs>Входы</div>
<div panel=outputs>Выходы</div></div>
<include src="res:params.html"/><include src="res:inputs.html"/><include src="res:outputs.html"/>
<include src="res:missing.html"/></div></body></html>)"));
        tabs_el = page.get(".tabs");
        // Attached after load, so anything raised while the page was being built stays out of the
        // log and a test starts with an empty one.
        tabs_el.attach_event_handler(&editor, HANDLE_BEHAVIOR_EVENT);
    }
    driver page;
    tabs tabs_behavior;
    frame editor;
    element tabs_el;
};

TEST_F(editor_page, includes_and_imports_are_served_by_the_host)
{
    EXPECT_EQ(tabs_el.children_count(), 4u); // strip and three pages; the missing one is left out
    EXPECT_TRUE(page.get(".tabs > div[name='outputs']"));
    // The field comes from params.html and its -format from global.css, so this holds only if the
    // page's sheets reach included content too.
    EXPECT_EQ(page.get("[name='pos']").get_style_attribute("-format"), L"fdigits:1");
    // The list holds what was asked for, not what was served: missing.html is in it although it
    // left no element. The nested import of tabs.css from global.css is there as well.
    auto& r = page.requests();
    for (const char* url : {"res:global.css", "res:tabs.css", "res:params.html", "res:missing.html"})
        EXPECT_NE(std::find(r.begin(), r.end(), url), r.end()) << url;
    EXPECT_TRUE(page.get("div[name='params']").get_state(STATE_EXPANDED));
    EXPECT_FALSE(page.get("div[name='inputs']").get_state(STATE_EXPANDED));
    EXPECT_TRUE(page.get("div[name='inputs']").get_state(STATE_COLLAPSED));
}

TEST_F(editor_page, switching_tabs_commits_the_old_page_before_refreshing_the_new_one)
{
    page.click(".strip > div[panel='inputs']");
    page.click(".strip > div[panel='outputs']");
    // Two clicks give two pairs: header 0 yields to 1, then 1 to 2. Comparing the whole vector
    // also catches a repeated or extra event.
    EXPECT_EQ(editor.log, (std::vector<std::string>{"commit 0", "refresh 1", "commit 1", "refresh 2"}));
    EXPECT_TRUE(page.get("div[name='outputs']").get_state(STATE_EXPANDED));
    EXPECT_FALSE(page.get("div[name='inputs']").get_state(STATE_EXPANDED));
    // A switch moves several marks together: the expanded state on the panels, and the selected
    // attribute and current state on the headers. Code that changes one has to keep the others in
    // step.
    EXPECT_TRUE(page.get(".strip > div[panel='outputs']").has_attribute("selected"));
    EXPECT_FALSE(page.get(".strip > div[panel='inputs']").has_attribute("selected"));
    EXPECT_EQ(page.get(".strip > div:current").get_attribute("panel"), L"outputs");
    // The value comes from the :expanded rule in tabs.css, so the computed style must have
    // followed the state change.
    EXPECT_EQ(page.get("div[name='outputs']").get_style_attribute("display"), L"block");
}

TEST_F(editor_page, activate_child_is_posted_and_done_by_the_next_pump)
{
    element header = page.get(".strip").child(1);
    tabs_el.post_event(ACTIVATE_CHILD, header);
    // The handler's target is the header given as source; ACTIVATE_CHILD targets .tabs itself.
    EXPECT_TRUE(editor.log.empty());
    page.window().pump();
    EXPECT_TRUE(editor.log.empty()); // ACTIVATE_CHILD with .tabs as target names no header
    // Posted to the header itself, the same command has the inputs header as its target, and pump
    // then switches from 0 to 1.
    header.post_event(ACTIVATE_CHILD);
    page.window().pump();
    EXPECT_EQ(editor.log, (std::vector<std::string>{"commit 0", "refresh 1"}));
    header.post_event(ACTIVATE_CHILD); // already selected: nothing more
    page.window().pump();
    EXPECT_EQ(editor.log.size(), 2u);
}

TEST_F(editor_page, disabled_tabs_and_locked_panels_keep_the_selection)
{
    // Child 1 of the strip is the inputs header; clicking it while disabled must raise neither a
    // commit nor a refresh.
    page.get(".strip").child(1).set_state(STATE_DISABLED);
    page.click(".strip > div[panel='inputs']");
    EXPECT_TRUE(editor.log.empty());
    // A locked panel that answers the question keeps its tab; one that does not lets it go.
    struct lock : event_handler {
        // The reply to the question: true keeps the panel open, false lets the switch go on.
        bool answer = true;
        int asked = 0;
        lock() : event_handler(HANDLE_BEHAVIOR_EVENT) {}
        bool on_event(element, element, unsigned cmd, std::uintptr_t) override
        {
            // The question arrives as the first application event code. Other commands are turned
            // away before the counter, so asked counts questions alone.
            if (cmd != FIRST_APPLICATION_EVENT_CODE)
                return false;
            ++asked;
            return answer;
        }
    } params;
    element panel = page.get("div[name='params']");
    panel.attach_event_handler(&params, HANDLE_BEHAVIOR_EVENT);
    panel.set_attribute("locked", L"1");
    page.click(".strip > div[panel='outputs']");
    EXPECT_EQ(params.asked, 1);
    // An empty log shows that the question is put before any collapse is announced: a refused
    // switch commits nothing.
    EXPECT_TRUE(editor.log.empty());
    EXPECT_TRUE(panel.get_state(STATE_EXPANDED));
    params.answer = false;
    page.click(".strip > div[panel='outputs']");
    EXPECT_EQ(editor.log, (std::vector<std::string>{"commit 0", "refresh 2"}));
}

// Behaviours named in style sheets are asked of the host by exact name; master style sets
// attach them by element type.
TEST(behaviours, attach_requests_by_exact_name_and_style_sets)
{
    // Counts how often it is attached and detached. The name handed to the base is the one a
    // behavior property has to give.
    struct counting : behavior {
        int attached_count = 0, detached_count = 0;
        explicit counting(const char* name) : behavior(HANDLE_ALL, name) {}
        void attached(element) override { ++attached_count; }
        void detached(element) override { ++detached_count; }
    } myinput("myinput"), ipmask("ip-mask-edit");
    // Two names are in play: the input's rule picks the set "ip-masked-edit", and the set's :root
    // rule names the behaviour "ip-mask-edit". Both links must hold for the counter below to move,
    // and the sheet is added before the page is built.
    view::append_master_css(
        "input[type=\"ipaddress\"], widget[type=\"ipaddress\"] { style-set: \"ip-masked-edit\"; }"
        "@set ip-masked-edit { :root { behavior:ip-mask-edit; } caption { behavior:number; -maxvalue: 255; } }");
    {
        // The inner block ends the page while both counters are still alive, so the detach at
        // teardown can be read after it.
        driver page;
        page.add_behavior(myinput);
        page.add_behavior(ipmask);
        ASSERT_TRUE(page.load(
            "<html><head><style>.a { behavior: myinput; } .b { behavior: Myinput; } .c { behavior: \"myinput \"; }"
            "</style></head><body><input class=a><input class=b><input class=c>"
            "<input type=ipaddress id=ip><caption id=outside></caption></body></html>"));
        // Three inputs ask for something like myinput, but one gets it: "Myinput" differs in case
        // and "myinput " has a trailing blank, and neither is folded or trimmed.
        EXPECT_EQ(myinput.attached_count, 1);
        EXPECT_EQ(ipmask.attached_count, 1);
        element ip = page.get("#ip");
        // This caption joins the tree after load, so the set's rule and the number behaviour must
        // reach elements added later as well as parsed ones.
        ip.append(element::create("caption"));
        EXPECT_EQ(ip.find_first("caption").get_style_attribute("-maxvalue"), L"255");
        EXPECT_EQ(ip.find_first("caption").get_ctl_type(), static_cast<unsigned>(CTL_NUMERIC));
        // A set's rules hold below the element that carries the set, so a caption elsewhere in the
        // page gets no -maxvalue.
        EXPECT_EQ(page.get("#outside").get_style_attribute("-maxvalue"), L"");
        // A class change followed by a restyle swaps the behaviour.
        page.get(".a").set_attribute("class", L"z");
        // No rule matches class z, so the restyle leaves the input without a behaviour and myinput
        // is detached once.
        page.get(".z").update(RESET_STYLE_DEEP);
        EXPECT_EQ(myinput.detached_count, 1);
    }
    EXPECT_EQ(ipmask.detached_count, 1);
}

TEST(host, res_urls_reach_the_host_and_other_urls_do_not)
{
    driver page;
    ASSERT_TRUE(
        page.load("<html><head><link rel=stylesheet href='http://x/y.css'><style>@import url(file:///etc/x.css);"
                  "@import url(res:GLOBAL.CSS);</style></head><body><include src='https://e/p.html'/></body></html>"));
    // Comparing the whole list means a single request for the http sheet, the file import or the
    // https include would fail the test. The name keeps its capitals, and load succeeds though
    // nothing is registered under it.
    EXPECT_EQ(page.requests(), (std::vector<std::string>{"res:GLOBAL.CSS"}));
}

TEST(host, an_include_inside_another_goes_with_it_and_included_includes_are_followed)
{
    driver page;
    // Two kinds of nesting meet here: deeper.html is named inside the served content and is
    // followed, while inner.html is named inside the outer include element and is replaced along
    // with it.
    page.add_resource("outer.html", "<p id=outer>o</p><include src='res:deeper.html'/>");
    page.add_resource("inner.html", "<p id=inner>i</p>");
    page.add_resource("deeper.html", "<p id=deeper>d</p>");
    ASSERT_TRUE(
        page.load("<html><body><div id=box><include src='res:outer.html'><include src='res:inner.html'>"
                  "</include></include><p id=after>a</p></div></body></html>"));
    EXPECT_TRUE(page.get("#outer"));
    EXPECT_TRUE(page.get("#deeper"));
    EXPECT_FALSE(page.get("#inner"));
    EXPECT_FALSE(page.get("include"));
    // The three are outer, deeper and after: included content takes the place of its include
    // element with no wrapper around it.
    EXPECT_EQ(page.get("#box").children_count(), 3u);
}

// Drag and drop: table rows reordered in tbody; formula lists copy, move and recycle.
TEST(drag, rows_are_reordered_in_the_table_body)
{
    driver page;
    ASSERT_TRUE(page.load(
        "<html><head><style>tbody tr { draggable: only-move; } tbody { accept-drop: selector(tr); drop: insert; }"
        "</style></head><body><table><tbody id=b><tr id=r1><td>1</td></tr><tr id=r2><td>2</td></tr>"
        "<tr id=r3><td>3</td></tr><tr id=r4><td>4</td></tr></tbody></table></body></html>"));
    // Finds the body and its rows afresh on each call and joins their texts, so the order before
    // any drag reads 1234.
    auto order = [&] {
        std::wstring s;
        for (auto& r : page.get("#b").find_all("tr"))
            s += r.text();
        return s;
    };
    element held = page.get("#r1");             // a handle a page keeps on the row
    ASSERT_TRUE(page.drag("#r1 td", "#r3 td")); // upper half of row 3: before it
    EXPECT_EQ(order(), L"2134");
    EXPECT_EQ(held.get_node(), page.get("#b").child(1).get_node()); // the row itself moved
    EXPECT_EQ(held.get_attribute("id"), L"r1");
    // Row 4 gets a box 20 high, from 60 to 80, and the drop point is counted from the box's own
    // corner. Its 15 lies past the middle at 10, so row 2 lands after row 4 and 2134 becomes 1342.
    page.window().set_element_box(page.get("#r4").node_id(), {0, 60, 100, 80});
    ASSERT_TRUE(page.drag("#r2", "#r4", {5, 15})); // lower half of row 4: after it
    EXPECT_EQ(order(), L"1342");
    // The marker shown during a drag must not outlive it, and the count of four confirms that no
    // row was doubled or lost.
    EXPECT_FALSE(page.get("tr:drop-marker"));
    EXPECT_EQ(page.get("#b").children_count(), 4u);
    EXPECT_FALSE(page.drag("#b", "#r1")); // the body itself is not draggable
}

TEST(drag, formula_lists_copy_move_and_recycle)
{
    driver page;
    // The sheet sets the policy: source options can be copied out, bracket options copied or
    // moved, and the source accepts options from a bracket just to discard them.
    ASSERT_TRUE(page.load(R"(<html><head><style>
        .source option { draggable: only-copy; } .bracket option { draggable: copy-move; }
        .source { accept-drop: selector(.bracket > option); drop: recycle; }
        .bracket { accept-drop: selector(option); drop: insert; }
    </style></head><body><widget type=select class=source><option value=1>a</option><option value=2>b</option></widget>
    <widget type=select class=bracket id=br1><option value=5>e</option></widget></body></html>)"));
    // The drop is told in the sinking phase with the copy standing as the drop marker.
    struct dedup : event_handler {
        int drops = 0;
        dedup() : event_handler(HANDLE_MOUSE) {}
        bool handle_mouse(element he, mouse_params& p) override
        {
            // The flags are compared as a whole, so other phases and plain mouse events pass
            // through and each drop is counted once.
            if (p.cmd != (MOUSE_UP | DRAGGING | SINKING))
                return false;
            ++drops;
            std::string v;
            // Narrowing character by character is enough because the values here are plain digits.
            for (wchar_t c : p.dragging.get_attribute("value"))
                v += static_cast<char>(c);
            // The marker is a copy with the same value, so it is left out of the search. Another
            // option with that value is a duplicate, and destroying the marker cancels the
            // insertion. If the match is the dragged option itself, this is a move within the list
            // and must go through.
            element same = he.find_first("option[value='" + v + "']:not(:drop-marker)");
            if (same && !(same == p.dragging))
                he.find_first("option:drop-marker").destroy();
            return true;
        }
    } bracket_handler;
    page.get("#br1").attach_event_handler(&bracket_handler, HANDLE_MOUSE);
    auto values = [&](const char* sel) {
        std::wstring s;
        for (auto& o : page.get(sel).find_all("option"))
            s += o.get_attribute("value");
        return s;
    };
    ASSERT_TRUE(page.drag(".source option[value='2']", "#br1 option[value='5']"));
    EXPECT_EQ(values("#br1"), L"25");
    EXPECT_EQ(values(".source"), L"12");
    page.drag(".source option[value='2']", "#br1"); // already there: the copy is taken back
    EXPECT_EQ(values("#br1"), L"25");
    EXPECT_EQ(bracket_handler.drops, 2);
    page.drag("#br1 option[value='5']", "#br1 option[value='2']"); // moved within the list
    EXPECT_EQ(values("#br1"), L"52");
    // The option leaves the bracket without being added to the source, which still reads 12.
    page.drag("#br1 option[value='2']", ".source"); // recycled
    EXPECT_EQ(values("#br1"), L"5");
    EXPECT_EQ(values(".source"), L"12");
}

} // namespace

} // namespace page_test
