#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k53_test {
namespace editor_test {

namespace {

TEST(korda53_2ln_editor, a_new_document_shows_fourteen_tabs_in_order_each_with_its_page)
{
    korda53_2ln dev;
    editor_window w(dev);
    const wchar_t* captions[] = {
        L"Модификация",         L"Входы",      L"Расчетные каналы", L"Выходы",      L"Внешние каналы",
        L"Регуляторы",          L"Таймеры",    L"Тренды",           L"Циклограмма", L"Сетевые параметры",
        L"Интерфейсные группы", L"Мнемосхемы", L"Настройки связи",  L"Общие"};
    const hl::element strip = w.root().find_first(".tabs > .strip");
    ASSERT_EQ(strip.children_count(), editor_tabs.size());
    ASSERT_EQ(w.frame().pages().size(), editor_tabs.size());
    for (unsigned i = 0; i < strip.children_count(); ++i) {
        const hl::element header = strip.child(i);
        const std::string name(editor_tabs[i]);
        EXPECT_EQ(header.text(), captions[i]) << i;
        EXPECT_EQ(header.get_attribute("panel"), std::wstring(name.begin(), name.end())) << i;
        const hl::element page = w.page_root(name);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page.find_first(".page-title").text(), captions[i]) << i;
        EXPECT_EQ(page.get_state(hl::STATE_EXPANDED), i == 0) << i;
    }
    EXPECT_TRUE(strip.child(0).has_attribute("selected"));
    EXPECT_EQ(w.frame().current_page(), w.frame().pages().front().get());
    // The kit's styles and the family's reached the page.
    EXPECT_EQ(w.root().find_first(".tabs").get_style_attribute("behavior"), L"tabs");
    EXPECT_EQ(w.root().find_first(".page-title").get_style_attribute("font-weight"), L"bold");
    EXPECT_TRUE(w.view().load_menu(L"res:plaintext-menu.html"));
}

TEST(korda53_2ln_editor, each_tab_shows_its_page_and_a_record_no_page_takes_leaves_the_tab)
{
    korda53_2ln dev;
    editor_window w(dev);
    for (const std::string_view name : editor_tabs) {
        w.show(name);
        EXPECT_TRUE(w.page_root(name).get_state(hl::STATE_EXPANDED)) << name;
        EXPECT_EQ(w.frame().current_page(), &w.page_at(name)) << name;
    }
    const unit::validator::record r(unit::validator::record::error, L"ошибка", nullptr, 99);
    EXPECT_FALSE(w.ed->navigate(r));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("general"));
    EXPECT_TRUE(w.ed->has_content());
}

TEST(korda53_2ln_editor, a_validation_record_opens_the_page_of_its_unit)
{
    korda53_2ln dev;
    editor_window w(dev);
    using record = unit::validator::record;
    ASSERT_TRUE(w.ed->navigate(record(record::error, L"", &dev.gen(), 1)));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("general"));
    EXPECT_TRUE(w.page_root("general").get_state(hl::STATE_EXPANDED));
    EXPECT_TRUE(w.page_root("general").find_first("[name='light_delay']").get_state(hl::STATE_FOCUS));

    ASSERT_TRUE(w.ed->navigate(record(record::warning, L"", &dev.mod(), 0)));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("params"));
    ASSERT_TRUE(w.ed->navigate(record(record::error, L"", &dev.timers()[0], 1)));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("timers"));
    // A record of no unit leaves the tab as it is.
    EXPECT_FALSE(w.ed->navigate(record(record::error, L"", nullptr, 0)));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("timers"));
}

} // namespace

} // namespace editor_test
} // namespace k53_test
