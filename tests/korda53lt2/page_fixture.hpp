#pragma once
// The КОРДА-53.ЛТ / КОРДА-53.2ЛТ editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "editors/panel_fields.hpp"
#include "family53/pages/editor_pages.hpp"
#include "family53/profile.hpp"
#include "helpers.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lt_test {

namespace hl = ::htmlayout;

struct traits {
    using device = device_t;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::kit::family53::lt_editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using names = std::vector<std::string>;

// The texts of the elements of a list (its options by default), in order.
inline std::vector<std::wstring> texts_of(const hl::element& list, const std::string& selector = "option")
{
    std::vector<std::wstring> v;
    for (const hl::element& o : list.find_all(selector))
        v.push_back(o.text());
    return v;
}

// The values of the options of a list, in order.
inline std::vector<int> values_of(const hl::element& list, const std::string& selector = "option")
{
    std::vector<int> v;
    for (const hl::element& o : list.find_all(selector))
        v.push_back(std::stoi(o.get_attribute("value")));
    return v;
}

// The fields of the names given that are disabled on the page.
inline names disabled_of(const page_driver& p, const names& fields)
{
    names out;
    for (const std::string& n : fields) {
        const hl::element e = p.named(n);
        EXPECT_TRUE(e) << n;
        if (e && page_driver::disabled(e))
            out.push_back(n);
    }
    return out;
}

} // namespace lt_test

namespace lt_test {

// A tooltip a page shows: the elements the selector finds under the editor's tabs (the one at
// index, or every one when it is -1) carry the text, or no tooltip when it is null.
struct title_case {
    const char* selector;
    int index;
    const wchar_t* title;
};

inline void expect_titles(const editor_window& w, std::initializer_list<title_case> cases)
{
    for (const title_case& c : cases) {
        const std::vector<hl::element> found = w.root().find_all(std::string(".tabs > ") + c.selector);
        ASSERT_GT(found.size(), std::size_t(c.index < 0 ? 0 : c.index)) << c.selector;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (c.index >= 0 && i != std::size_t(c.index))
                continue;
            if (c.title)
                EXPECT_EQ(found[i].get_attribute("title"), c.title) << c.selector << " " << i;
            else
                EXPECT_FALSE(found[i].has_attribute("title")) << c.selector << " " << i;
        }
    }
}

} // namespace lt_test
