#include "editors/device_editor.hpp"
#include "korda46t.hpp"
#include "korda46t/editor_pages.hpp"
#include "platform/win/window.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k46_test {
namespace {

namespace hl = ::htmlayout;
using ::korda46t::korda46t;

TEST(korda46t_editor, shows_thirteen_tabs_in_order_each_with_its_page)
{
    korda46t dev;
    auto ed = dev.make_editor(nullptr);
    ASSERT_EQ(dev.get_editor(), ed.get());
    const hl::element root = static_cast<platform::win::window*>(ed->hwnd())->document()->root();
    const wchar_t* captions[] = {
        L"Модификация", L"Входы",  L"Расчетные каналы", L"Выходы",     L"Внешние каналы",  L"Регуляторы", L"Команды",
        L"Циклограмма", L"Тренды", L"Группы трендов",   L"Мнемосхемы", L"Настройки связи", L"Общие"};
    const hl::element strip = root.find_first(".tabs > .strip");
    ASSERT_EQ(strip.children_count(), ::korda46t::editor_tabs.size());
    for (unsigned i = 0; i < strip.children_count(); ++i) {
        const hl::element header = strip.child(i);
        const std::string name(::korda46t::editor_tabs[i]);
        EXPECT_EQ(header.text(), captions[i]) << i;
        EXPECT_EQ(header.get_attribute("panel"), std::wstring(name.begin(), name.end())) << i;
        // Each page resource came in, under the name its tab shows.
        const hl::element page = root.find_first(".tabs > div[name='" + name + "']");
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page.find_first(".page-title").text(), captions[i]) << i;
        EXPECT_EQ(page.get_state(hl::STATE_EXPANDED), i == 0) << i;
    }
    EXPECT_TRUE(strip.child(0).has_attribute("selected"));
    // The styles of the kit and of the module reached the page.
    EXPECT_EQ(root.find_first(".tabs").get_style_attribute("behavior"), L"tabs");
    EXPECT_EQ(root.find_first("menu[name='chan_list']").get_style_attribute("max-height"), L"36em");
    for (const char* popup : {"#msch_colors", "#trend_colors", "menu[name='plan_context_menu']"})
        EXPECT_TRUE(root.find_first(popup)) << popup;
}

TEST(korda46t_editor, the_formula_fields_context_menu_comes_from_the_editor_kit)
{
    korda46t dev;
    auto ed = dev.make_editor(nullptr);
    hl::view& view = *static_cast<platform::win::window*>(ed->hwnd())->document();
    const hl::element menu = view.load_menu(L"res:plaintext-menu.html");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu.test("menu.plaintext-context"));
    std::wstring items;
    for (const hl::element& li : menu.find_all("li"))
        items += li.get_attribute("command") + L"=" + li.text() + L";";
    EXPECT_EQ(items,
              L"richtext:undo=Отменить;richtext:cut=Вырезать;richtext:copy=Копировать;richtext:paste=Вставить;"
              L"richtext:selectall=Выделить все;");
    EXPECT_EQ(menu.find_all("hr").size(), 2u);
}

} // namespace
} // namespace k46_test
