#pragma once
// A saved document opened again and only looked at: each tab shown and the first two items of its
// list selected. The pages hold no edit and the document saves as it was, so closing asks nothing.

#include "kit/page_fixture.hpp"
#include "kit/walk/document_change.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace looked_at {

template <class Traits>
void expect_looking_changes_nothing(const typename Traits::device& from)
{
    const std::string text = sim::document(from);
    typename Traits::device d;
    sim::load_document(d, text);
    ASSERT_EQ(document_change::change(text, sim::document(d)), "") << "the document reopens as saved";
    page_fixture::editor_window<Traits> w(d);
    for (std::string_view tab : Traits::tabs()) {
        SCOPED_TRACE(std::string(tab));
        w.show(tab);
        const auto options = w.page_root(tab).find_all(".nav option");
        for (std::size_t i = 0; i < options.size() && i < 2; ++i)
            w.view().click(options[i]);
        EXPECT_FALSE(w.ed->is_modified());
        w.ed->commit();
        EXPECT_EQ(document_change::change(text, sim::document(d)), "");
    }
}

} // namespace looked_at
