// The editor window of korda46lt on the family's pages: ten tabs without regulators, commands
// or cyclogram.
#include "family46/pages/calcs_editor.hpp"
#include "family46/pages/extern_chans_editor.hpp"
#include "family46/pages/general_editor.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "family46/pages/msch_editor.hpp"
#include "family46/pages/network_editor.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "family46/pages/params_editor.hpp"
#include "family46/pages/trends_editor.hpp"
#include "family46/pages/trends_groups_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace k46lt_test {
namespace editor_test {

namespace {

namespace pages = ::kit::family46;

// Every tab opens, and leaving it writes nothing into the device.
TEST(editor, ten_tabs_each_with_its_page)
{
    korda46lt dev = rich_config();
    // The copy is taken before the window exists, so a change made while the editor opens would
    // show up as well.
    korda46lt const before = dev;
    editor_window w(dev);
    std::vector<std::wstring> strip;
    // Only direct children of the strip that carry a panel name are tabs. Panel and caption are
    // joined, so one comparison checks the names, the captions and their order.
    for (hl::element const& tab : w.root().find_all(".tabs > .strip > [panel]"))
        strip.push_back(tab.get_attribute("panel") + L"=" + tab.text());
    EXPECT_EQ(strip, (std::vector<std::wstring>{L"params=Модификация", L"inputs=Входы", L"calcs=Расчетные каналы",
                                                L"outputs=Выходы", L"exts=Внешние каналы", L"trends=Тренды",
                                                L"trends_groups=Группы трендов", L"msch=Мнемосхемы",
                                                L"network=Настройки связи", L"general=Общие"}));
    for (char const* absent : {"regs", "commands", "cycle"})
        EXPECT_FALSE(w.page_root(absent)) << absent;

    // The types stand in the order of the tabs above, as page i is compared with entry i. A new
    // tab needs its entry at the same place.
    std::type_info const* kinds[] = {&typeid(pages::params_editor),        &typeid(pages::inputs_editor),
                                     &typeid(pages::calcs_editor),         &typeid(pages::outputs_editor),
                                     &typeid(pages::extern_chans_editor),  &typeid(pages::trends_editor),
                                     &typeid(pages::trends_groups_editor), &typeid(pages::msch_editor),
                                     &typeid(pages::network_editor),       &typeid(pages::general_editor)};
    auto const& made = w.frame().pages();
    // The sizes must agree before the loop, which uses the index of a page to reach into the table
    // of types.
    ASSERT_EQ(made.size(), std::size(kinds));
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(typeid(*made[i]), *kinds[i]) << i;

    // Showing the next tab is what leaves the one before it, so this loop goes through both
    // opening and leaving.
    for (auto const tab : traits::tabs()) {
        w.show(tab);
        EXPECT_TRUE(w.tab(tab).has_attribute("selected")) << std::string(tab);
    }
    // Nothing has been edited, so a refresh followed by a commit must give back the values the
    // device already holds and not mark the document as changed.
    w.ed->refresh();
    w.ed->commit();
    EXPECT_FALSE(w.ed->is_modified());
    EXPECT_TRUE(same_config(dev, before));
}

} // namespace

} // namespace editor_test
} // namespace k46lt_test
