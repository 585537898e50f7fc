/*
 * Opens the device's editor in a window and checks what the user sees against what the device
 * holds. Each test creates the device first and then a window or page driver over it, so edits
 * made on a page can be read back from the device. The tab list of korda42ntm sets the expected
 * order and the names by which pages are found. Moving to another tab is the step that stores the
 * page being left.
 */
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k42_test {
namespace editor_test {

namespace {

TEST(korda42ntm_editor, a_new_document_shows_eight_tabs_in_order_each_with_its_page)
{
    korda42ntm dev;
    editor_window w(dev);
    const wchar_t* captions[] = {L"Модификация", L"Входы",  L"Расчетные каналы", L"Выходы",
                                 L"Регуляторы",  L"Тренды", L"Циклограмма",      L"Общие"};
    const hl::element strip = w.root().find_first(".tabs > .strip");
    // Both sizes are fatal checks because the loop uses one index for headers, tab names and
    // captions.
    ASSERT_EQ(strip.children_count(), ::korda42ntm::tabs.size());
    ASSERT_EQ(w.frame().pages().size(), ::korda42ntm::tabs.size());
    for (unsigned i = 0; i < strip.children_count(); ++i) {
        const hl::element header = strip.child(i);
        const std::string name(::korda42ntm::tabs[i]);
        EXPECT_EQ(header.text(), captions[i]) << i;
        EXPECT_EQ(header.get_attribute("panel"), std::wstring(name.begin(), name.end())) << i;
        const hl::element page = w.page_root(name);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page.find_first(".page-title").text(), captions[i]) << i;
        // Only the first page is open in a new window; the others exist but stay collapsed.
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
    for (const std::string_view name : ::korda42ntm::tabs) {
        w.show(name);
        EXPECT_TRUE(w.page_root(name).get_state(hl::STATE_EXPANDED)) << name;
        EXPECT_EQ(w.frame().current_page(), &w.page_at(name)) << name;
    }
    // No page accepts this record, so navigate returns false. The current page must still be
    // "general", the last tab the loop above showed.
    const unit::validator::record r(unit::validator::record::error, L"ошибка", nullptr, 99);
    EXPECT_FALSE(w.ed->navigate(r));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("general"));
}

} // namespace

} // namespace editor_test
} // namespace k42_test

namespace k42_test {
namespace editor_test {

namespace {

using ::kit::control_value;

TEST(korda42ntm_editor, leaving_a_tab_writes_its_page_unless_the_editor_is_read_only)
{
    for (const bool readonly : {false, true}) {
        korda42ntm dev;
        page_driver p(dev, "inputs");
        p.select(2);
        p.type("pos", L"Котел");
        if (readonly) {
            // The editor becomes read-only after the text is typed, so leaving the tab has an edit
            // to discard and the position stays empty.
            p.w.ed->set_readonly(true);
            p.w.ed->refresh();
        }
        p.w.show("calcs");
        EXPECT_EQ(dev.inps()[0][2].posit(), readonly ? L"" : unit::korstr(L"Котел")) << readonly;
        EXPECT_EQ(p.w.frame().current_page(), &p.w.page_at("calcs"));
    }
}

TEST(korda42ntm_editor, the_enabled_box_greys_the_panel_at_once_and_marks_the_list_entry)
{
    korda42ntm dev;
    // Enabled before the page opens, so the first click below switches the input off and the
    // second switches it on again.
    dev.inps()[0][2].set_enabled(true);
    page_driver p(dev, "inputs");
    p.select(2);
    const hl::element editor = p.find(".editor");
    // Looks at the direct children of the panel and leaves the "unit" control out of the result,
    // whatever its state.
    const auto fields_enabled = [&] {
        bool all = true;
        for (unsigned i = 0; i < editor.children_count(); ++i)
            if (!(editor.child(i) == p.named("unit")))
                all = all && !page_driver::disabled(editor.child(i));
        return all;
    };
    EXPECT_TRUE(fields_enabled());
    EXPECT_TRUE(p.option(2).has_attribute("active"));
    p.click("enabled");
    EXPECT_FALSE(p.named("pos").enabled());
    EXPECT_FALSE(p.named("type").enabled());
    // The box itself has to stay usable, or an input once switched off could not be switched on
    // again.
    EXPECT_TRUE(p.named("enabled").enabled());
    EXPECT_FALSE(p.option(2).has_attribute("active"));
    p.click("enabled");
    EXPECT_TRUE(fields_enabled());
    EXPECT_TRUE(p.named("type").enabled()) << "a universal input's kind can be chosen";
    EXPECT_TRUE(p.option(2).has_attribute("active"));
    EXPECT_FALSE(p.named("enabled").has_attribute("title"));
    // A key that names no input leaves the panel hidden.
    p.view().user_value(p.find(".nav"), hl::value(24));
    EXPECT_FALSE(page_driver::shown(editor));
}

} // namespace

} // namespace editor_test
} // namespace k42_test
