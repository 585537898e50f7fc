#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k42_test {
namespace {

TEST(korda42ntm_editor, a_new_document_shows_eight_tabs_in_order_each_with_its_page)
{
    korda42ntm dev;
    editor_window w(dev);
    const wchar_t* captions[] = {L"Модификация", L"Входы",  L"Расчетные каналы", L"Выходы",
                                 L"Регуляторы",  L"Тренды", L"Циклограмма",      L"Общие"};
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
    EXPECT_EQ(w.root().find_first(".tabs").get_style_attribute("behavior"), L"tabs");
    EXPECT_EQ(w.root().find_first(".page-title").get_style_attribute("font-weight"), L"bold");
    EXPECT_TRUE(w.ed->has_content());
}

TEST(korda42ntm_editor, each_tab_shows_its_page_and_a_record_no_page_takes_leaves_the_tab)
{
    korda42ntm dev;
    editor_window w(dev);
    for (const std::string_view name : editor_tabs) {
        w.show(name);
        EXPECT_TRUE(w.page_root(name).get_state(hl::STATE_EXPANDED)) << name;
        EXPECT_EQ(w.frame().current_page(), &w.page_at(name)) << name;
    }
    const unit::validator::record r(unit::validator::record::error, L"ошибка", nullptr, 99);
    EXPECT_FALSE(w.ed->navigate(r));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("general"));
}

} // namespace
} // namespace k42_test
