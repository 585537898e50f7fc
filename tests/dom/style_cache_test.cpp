#include "platform/dom/view.hpp"

#include <gtest/gtest.h>

namespace style_cache_test {

using namespace htmlayout;

namespace {

// The view keeps each element's style until a change reaches it: every change below must reach
// what it can alter, each style read once before the change.
class style_cache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(v.load_html(R"(<html><head><style>
            li { mark: item; } li:last-child { mark: last; } li + li { gap: 1; }
            p:empty { mark: empty; } ul:empty { mark: none; }
            input:focus { mark: focused; }
            button[type=checkbox]:checked { mark: on; }
            .hot span { mark: hot; }
            input:focus + b { mark: next; } .on ~ em { mark: later; } em:focus ~ i { mark: after; }
            </style></head><body>
            <ul id="list"><li id="a">1</li><li id="b">2</li><li id="c">3</li></ul>
            <ul id="bare"></ul><p id="p"></p>
            <input type="text" id="f1"><input type="text" id="f2">
            <button type="checkbox" id="box" checked></button>
            <div id="d"><span id="s">x</span></div>
            <div><input type="text" id="g"><b id="nb">b</b><span id="sw"></span><em id="e" tabindex="0">e</em><i id="i">i</i></div>
            </body></html>)"));
        root = v.root();
    }

    std::wstring mark(const char* id) const
    {
        return root.find_first(std::string("#") + id).get_style_attribute("mark");
    }

    view v;
    element root;
};

TEST_F(style_cache, each_change_reaches_the_styles_it_alters)
{
    // A control's first state (the box's tick) shows at once.
    EXPECT_EQ(mark("box"), L"on");

    // A removed last item makes the one before it last.
    EXPECT_EQ(mark("b"), L"item");
    root.find_first("#c").detach();
    EXPECT_EQ(mark("b"), L"last");

    // An appended item: the one that was last is no longer; the new one follows with its gap.
    element li = element::create("li", L"4");
    li.set_attribute("id", L"n");
    root.find_first("#list").append(li);
    EXPECT_EQ(mark("b"), L"item");
    EXPECT_EQ(mark("n"), L"last");
    EXPECT_EQ(root.find_first("#n").get_style_attribute("gap"), L"1");

    // The first child of an empty list, and the text of an empty paragraph.
    EXPECT_EQ(mark("bare"), L"none");
    root.find_first("#bare").append(element::create("li", L"x"));
    EXPECT_EQ(mark("bare"), L"");
    EXPECT_EQ(mark("p"), L"empty");
    root.find_first("#p").set_text(L"text");
    EXPECT_EQ(mark("p"), L"");
    root.find_first("#p").set_text(L"");
    EXPECT_EQ(mark("p"), L"empty");

    // Focus moves: the field left loses its look, the one reached takes it.
    v.set_focus(root.find_first("#f1"));
    EXPECT_EQ(mark("f1"), L"focused");
    EXPECT_EQ(mark("f2"), L"");
    v.set_focus(root.find_first("#f2"));
    EXPECT_EQ(mark("f1"), L"");
    EXPECT_EQ(mark("f2"), L"focused");

    // A class set on a parent reaches its children; a cleared tick its box.
    EXPECT_EQ(mark("s"), L"");
    root.find_first("#d").set_attribute("class", L"hot");
    EXPECT_EQ(mark("s"), L"hot");
    root.find_first("#box").set_state(0, STATE_CHECKED);
    EXPECT_EQ(mark("box"), L"");
}

// A rule that joins siblings (+, ~): a change of the element on its left reaches the later
// sibling, by the element's tag or, with none named, whatever the element.
TEST_F(style_cache, a_change_reaches_the_later_siblings_a_rule_joins_to_it)
{
    EXPECT_EQ(mark("nb"), L"");
    v.set_focus(root.find_first("#g"));
    EXPECT_EQ(mark("nb"), L"next");
    v.set_focus(root.find_first("#f1"));
    EXPECT_EQ(mark("nb"), L"");

    EXPECT_EQ(mark("e"), L"");
    root.find_first("#sw").set_attribute("class", L"on");
    EXPECT_EQ(mark("e"), L"later");
    root.find_first("#sw").set_attribute("class", L"off");
    EXPECT_EQ(mark("e"), L"");

    EXPECT_EQ(mark("i"), L"");
    v.set_focus(root.find_first("#e"));
    EXPECT_EQ(mark("i"), L"after");
    v.set_focus(root.find_first("#f1"));
    EXPECT_EQ(mark("i"), L"");
}

} // namespace

} // namespace style_cache_test
