/*
 * Compares two ways of computing styles, through rule indexes and by going over the sheets in
 * full, and requires the same result for each node. Both are run over one parsed document, with
 * each node's style built on its parent's. The same index object is then used again after the
 * document sheet has grown, so an index that kept to its first set of rules would show up as a
 * difference.
 */
#include "platform/dom/html.hpp"
#include "platform/dom/style.hpp"

#include <gtest/gtest.h>

namespace style_index_test {

using namespace htmlayout;

namespace {

void each_node(node* n, const std::function<void(node*)>& f)
{
    // The parent is handled before its children, and expect_same_styles relies on it: visited the
    // other way round, its lookup of the parent would make an empty entry and the child would be
    // styled as if it had no parent.
    f(n);
    for (auto& c : n->children)
        each_node(c.get(), f);
}

// Flattens the properties into one string, such as "color=red;margin=0;", so that a mismatch can
// be read in the test output.
std::string props_of(const computed_style& cs)
{
    std::string out;
    for (auto& [k, v] : cs.props) {
        out += k + "=";
        for (wchar_t c : v)
            out += static_cast<char>(c);
        out += ";";
    }
    return out;
}

// The styles of every node, computed through the indexes and without them, are the same.
void expect_same_styles(node* root, const style_sheet& master, const style_sheet& document, rule_indexes& indexes)
{
    // Each way keeps its own map, so an indexed style is built on an indexed parent and an error
    // cannot be hidden by a correct parent from the other map.
    std::map<const node*, std::shared_ptr<const computed_style>> plain, indexed;
    each_node(root, [&](node* n) {
        const node* p = n->parent;
        plain[n] = compute_style(n, master, document, p ? plain[p].get() : nullptr);
        indexed[n] = compute_style(n, master, document, p ? indexed[p].get() : nullptr, &indexes);
        EXPECT_EQ(props_of(*indexed[n]), props_of(*plain[n])) << "<" << n->tag << ">";
        EXPECT_EQ(indexed[n]->set_name, plain[n]->set_name);
    });
}

TEST(style_index, gives_every_node_the_style_the_whole_sheet_gives)
{
    // The class value " field  big " has stray blanks, so it must be split into two names for
    // .field and .big to match.
    node_ref doc = parse_document(R"(<html><body>
        <div id="top" class="panel wide"><p class="note">a</p><p>b</p>
          <input type="text" name="n1" class=" field  big "/><input type="checkbox" disabled/></div>
        <ul class="list"><li>1</li><li class="x">2</li><li id="last">3</li></ul>
        <section style-test="1"><span class="panel">c</span></section></body></html>)");
    style_sheet master, document;
    parse_style_sheet("p { color: red; } input[type=text] { behavior: edit; } * { margin: 0; }", master, {});
    parse_style_sheet(R"(
        #top { width: 10px; }
        div.panel > p { color: blue; }
        .panel.wide p.note { font-weight: bold; }
        .field { border: 1px; }
        .big, li:last-child, #nothing { padding: 2px; }
        li + li { margin: 1px; }
        ul .x ~ li { color: green; }
        :not(.note) { z: 1; }
        [name=n1] { y: 2; }
        input:disabled { x: 3; }
        section span { style-set: inner; }
        @set inner { .panel { color: navy; } :root { q: 4; } }
        )",
                      document, {});
    // Kept across both comparisons; a fresh object for the second would leave the growth of the
    // sheet untested.
    rule_indexes indexes;
    expect_same_styles(doc.get(), master, document, indexes);
    // The sheet grows after the index was made: the rules added take part.
    parse_style_sheet("li.x { color: olive; } .note { color: teal; }", document, {});
    expect_same_styles(doc.get(), master, document, indexes);
    const node* x = nullptr;
    each_node(doc.get(), [&](node* n) {
        if (const std::wstring* c = n->find_attribute("class"); c && *c == L"x")
            x = n;
    });
    ASSERT_TRUE(x);
    // Agreement alone does not say which style is right, so this checks the value itself: no rule
    // gave this item a color before li.x was added.
    EXPECT_EQ(*compute_style(x, master, document, nullptr, &indexes)->find("color"), L"olive");
}

} // namespace

} // namespace style_index_test
