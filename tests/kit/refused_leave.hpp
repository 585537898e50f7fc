#pragma once
// Leaving a tab while the item shown holds a text the page refuses: the refusal shows, the editor
// counts an edit, and on coming back the item shows every field the user typed, the refused text
// too. The model holds every other field from the refusal on, and the whole item once the text
// is mended.

#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace refused_leave {

// A field of the item, the text the user types into it and, where the model writes it its own way
// (a name in the controller's letters), the text the item shows once stored; empty: as typed.
struct typed_field {
    std::string name;
    std::wstring text, stored = {};
};

// The item (its key in the list) of page `tab`, the fields typed into it, the field whose text
// does not parse with that text and the one that mends it, and the tab the user goes to.
struct leave_case {
    std::string tab, other;
    int key;
    std::vector<typed_field> fields;
    std::string text_field;
    std::wstring bad, good;
};

// The steps of the case as the user takes them; stored(false) checks the model after the refusal
// (every other field typed is there), stored(true) after the text is mended and the page left.
template <class Traits, class Stored>
void expect_leaving_keeps_typed(typename Traits::device& dev, const leave_case& c, Stored stored)
{
    page_fixture::page_driver<Traits> p(dev, c.tab);
    p.select(c.key);
    std::vector<std::wstring> shown;
    for (const typed_field& f : c.fields) {
        p.type(f.name, f.text);
        shown.push_back(f.stored.empty() ? p.text(f.name) : f.stored);
    }
    p.type(c.text_field, c.bad);
    EXPECT_FALSE(page_checks::message_of([&] { p.w.show(c.other); }).empty()) << "no refusal";
    EXPECT_TRUE(p.w.ed->is_modified()) << "the edits refused are edits";
    p.w.show(c.tab);
    EXPECT_EQ(Traits::value(p.find(".nav")).get(-1), c.key);
    for (std::size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(p.text(c.fields[i].name), shown[i]) << c.fields[i].name;
    EXPECT_EQ(p.text(c.text_field), c.bad);
    stored(false);

    p.type(c.text_field, c.good);
    ASSERT_NO_THROW(p.w.ed->commit());
    p.w.show(c.other);
    p.w.show(c.tab);
    for (std::size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(p.text(c.fields[i].name), shown[i]) << c.fields[i].name;
    stored(true);
}

} // namespace refused_leave
