// The КОРДА-53.Л document window built in-process: its eleven tabs, each page shown and committed
// over a box slave configuration.
#include "page_fixture.hpp"
#include "korda53l/profile.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace window_test {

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
    for (auto name : ::korda53l::editor_tabs) {
        w.show(name);
        editor& page = w.page_at(name);
        page.refresh();
        EXPECT_FALSE(page.is_modified()) << name;
        page.commit();
    }
    // Showing and committing the pages changes nothing of the document.
    EXPECT_EQ(sim::document(dev), before);
}

} // namespace window_test
} // namespace k53old_test
