#pragma once
// A saved document opened again and only looked at: each tab shown and the first two items of its
// list selected. The pages hold no edit and the document saves as it was, so closing asks nothing.

#include "kit/page_fixture.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace looked_at {

// The first line where the two texts differ, both sides, for a failure's message.
inline std::string first_difference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string l, r;
    while (true) {
        const bool more_l = bool(std::getline(x, l)), more_r = bool(std::getline(y, r));
        if (!more_l && !more_r)
            return {};
        if (!more_l || !more_r || l != r)
            return "saved:  " + l + "\nnow:    " + r;
    }
}

template <class Traits>
void expect_looking_changes_nothing(const typename Traits::device& from)
{
    const std::string text = sim::document(from);
    typename Traits::device d;
    sim::load_document(d, text);
    ASSERT_EQ(first_difference(text, sim::document(d)), "") << "the document reopens as saved";
    page_fixture::editor_window<Traits> w(d);
    for (std::string_view tab : Traits::tabs()) {
        SCOPED_TRACE(std::string(tab));
        w.show(tab);
        const auto options = w.page_root(tab).find_all(".nav option");
        for (std::size_t i = 0; i < options.size() && i < 2; ++i)
            w.view().click(options[i]);
        EXPECT_FALSE(w.ed->is_modified());
        w.ed->commit();
        EXPECT_EQ(first_difference(text, sim::document(d)), "");
    }
}

} // namespace looked_at
