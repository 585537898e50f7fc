// The КОРДА-53.Л document window built in-process: its eleven tabs, each page shown and committed
// over a box slave configuration.
#include "editors/device_editor.hpp"
#include "widgets/number_field.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_fixture.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k53old_test {

namespace {

namespace hl = ::htmlayout;

struct traits {
    using device = korda53l;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return korda53l_editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;

} // namespace

TEST(korda53l_window, every_tab_shows_its_page)
{
    korda53l dev = mounted(true, true);
    editor_window w(dev);
    std::vector<std::wstring> panels;
    for (const hl::element& h : w.root().find_all(".tabs .strip > [panel]"))
        panels.push_back(h.get_attribute("panel"));
    EXPECT_EQ(panels, (std::vector<std::wstring>{L"params", L"inputs", L"calcs", L"outputs", L"exts", L"timers",
                                                 L"trends", L"cycle", L"net", L"iface", L"general"}));
    std::string const before = sim::document(dev);
    for (auto name : korda53l_editor_tabs) {
        w.show(name);
        editor& page = w.page_at(name);
        page.refresh();
        EXPECT_FALSE(page.is_modified()) << name;
        page.commit();
    }
    // Showing and committing the pages changes nothing of the document.
    EXPECT_EQ(sim::document(dev), before);
}

} // namespace k53old_test
