/*
 * Tests the page of trend groups: how many are in use, what a chosen group shows, and when edits
 * reach the device. The fixture keeps two groups, the second filled in, and open() builds the
 * window over the device as it then stands. The count goes to the device at once, whereas a
 * group's fields are written when choose() moves to another group. Key -1 is the parent item of
 * the list, which writes nothing and leaves the panel on the group last shown.
 */
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/trends_groups_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace trend_groups_page_test {

namespace {

namespace kit = ::korda46t;
using kit::trend_group;
using ::kit::family46::trends_groups_editor;
using period = kit::trend_period_definition;

// The window is built over dev, which is declared first and so outlives it; page belongs to the
// window and is null until open().
struct trend_groups_page : ::testing::Test {
    korda46t dev;
    std::unique_ptr<editor_window> w;
    trends_groups_editor* page = nullptr;

    void SetUp() override
    {
        dev.trend_group().resize(2);
        trend_group& g = dev.trend_group()[1];
        g.set_pos(L"Boiler");
        g.set_offset(20);
        g.set_scale(80);
        g.set_period(period::s1);
        // Trend numbers count from 1, so 3 is dev.trends()[2]. That trend samples every 10 s,
        // slower than the group's own 1 s, which the test of the period relies on.
        g[0] = 3;
        g[1] = 9; // names no trend of the list
        g.set_color(0, 5);
        g.set_color(1, 11);
        dev.trends()[2].set_period(period::s10);
    }
    void open()
    {
        w = std::make_unique<editor_window>(dev);
        page = &w->page<trends_groups_editor>("trends_groups");
        page->refresh();
    }
    hl::element nav() const { return w->page_root("trends_groups").find_first(".nav"); }
    hl::element field(const char* name) const { return w->field("trends_groups", name); }
    void choose(int key)
    {
        kit::set_control_value(nav(), key);
        nav().send_event(hl::SELECT_SELECTION_CHANGED | hl::SINKING, nav());
        nav().send_event(hl::SELECT_SELECTION_CHANGED, nav());
    }
    // Typing a count takes both steps: the value, then the event that makes the page act on it.
    void count(int n)
    {
        kit::set_control_value(page->count_field(), n);
        page->count_field().send_event(hl::EDIT_VALUE_CHANGED, page->count_field());
    }
    // The groups hang under the parent item, whose child 0 is skipped; entry k of the result is
    // thus the group at index k, true when it is shown.
    std::vector<bool> items_shown() const
    {
        std::vector<bool> out;
        const hl::element parent = nav().child(0);
        for (unsigned i = 1; i < parent.children_count(); ++i)
            out.push_back(parent.child(i).get_style_attribute("display") != L"none");
        return out;
    }
    void slide(const char* name, int value)
    {
        kit::set_control_value(field(name), value);
        field(name).send_event(hl::BUTTON_STATE_CHANGED, field(name));
    }
    // The row is counted without the table's heading row, hence the + 1. Column 1 holds the trend
    // and column 2 its colour.
    hl::element cell(unsigned row, unsigned col) const { return field("data").find_all("tr").at(row + 1).child(col); }
};

TEST_F(trend_groups_page, the_count_field_shows_and_stores_the_groups_in_use)
{
    open();
    EXPECT_NE(nav().child(0).text().find(L"Группы трендов"), std::wstring::npos);
    EXPECT_EQ(kit::control_value(page->count_field()).get(-1), 2);
    EXPECT_EQ(items_shown(), (std::vector<bool>{true, true, false, false}));
    count(4);
    EXPECT_EQ(items_shown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(dev.trend_group().size(), 4u);
    choose(1);
    EXPECT_EQ(page->current_key(), hl::value(1));
    // The chosen group falls outside the new count, so the selection is dropped and the editor
    // panel hidden with it.
    count(1);
    EXPECT_EQ(items_shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(dev.trend_group().size(), 1u);
    EXPECT_TRUE(page->current_key().is_undefined());
    EXPECT_EQ(w->page_root("trends_groups").find_first(".editor").get_style_attribute("display"), L"none");
}

TEST_F(trend_groups_page, a_lowered_count_writes_the_groups_past_it_as_the_saved_document_until_raised_again)
{
    // A group's 26-byte record: the shift in fives in byte 16, the trends in bytes 18-21.
    open();
    // No other group has to be chosen before saving, because the count is in the device as soon as
    // it is typed.
    count(1);
    korda46t reopened;
    load_document(reopened, document(dev));
    std::vector<std::uint8_t> record(trend_group::RECORD_SIZE), again(trend_group::RECORD_SIZE);
    dev.trend_group()[1].pack(record.data(), unsigned(record.size()));
    reopened.trend_group()[1].pack(again.data(), unsigned(again.size()));
    // The shift of 20 would stand here as 20 / 5 = 4; past the count the record holds 0, and no
    // trend numbers either.
    EXPECT_EQ(record[16], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 18, record.begin() + 22), std::vector<std::uint8_t>(4));
    EXPECT_EQ(record, again);
    count(2);
    EXPECT_EQ(dev.trend_group()[1].pos(), L"Boiler") << "the list shown gives it back";
}

TEST_F(trend_groups_page, a_group_shows_its_rows_and_reads_back)
{
    open();
    choose(1);
    EXPECT_EQ(w->page_root("trends_groups").find_first(".editor .caption").text(), L"Группа трендов 2");
    EXPECT_EQ(cell(0, 1).get_attribute("value"), L"3");
    // A trend number beyond the list keeps its number under a caption of its own.
    EXPECT_EQ(cell(1, 1).text(), L"Тренд 09");
    EXPECT_EQ(cell(0, 2).get_attribute("value"), L"5");
    EXPECT_NE(cell(0, 2).get_html().find("#ff00ff"), std::string::npos);
    EXPECT_NE(cell(1, 2).text().find(L"Виноградный"), std::string::npos);
    const trend_group back = page->read_group();
    EXPECT_EQ(back[1], 9u);
    EXPECT_EQ(back.color(1), 11u);
    EXPECT_EQ(back.pos(), dev.trend_group()[1].pos());
    // Shown, the period is the group's own, though trend 3 samples slower.
    EXPECT_EQ(back.period().value(), period::s1);
    EXPECT_EQ(w->page_root("trends_groups").find_first("#trends_p").text(), L"1 с");
    // Leaving writes group 1 to the device, and a period that was merely shown must come through
    // unchanged.
    choose(0);
    EXPECT_EQ(dev.trend_group()[1].period().value(), period::s1);
    // Moved by the user, the display period is no shorter than that of trend 3.
    choose(1);
    // The slider already stands at 1 s, so it is the event, not a new value, that counts as the
    // user's move and lifts the period to the 10 s of trend 3.
    slide("period", int(period::s1));
    EXPECT_EQ(page->read_group().period().value(), period::s10);
    EXPECT_EQ(w->page_root("trends_groups").find_first("#trends_p").text(), L"10 с");
    choose(0);
    EXPECT_EQ(dev.trend_group()[1].period().value(), period::s10);
    // The number that names no trend in the list also survives being written back.
    EXPECT_EQ(dev.trend_group()[1][1], 9u);
}

TEST_F(trend_groups_page, shift_and_scale_stay_within_a_hundred)
{
    open();
    choose(1);
    // Shift and scale together may not pass 100, and the slider being moved is the one that gives
    // way: scale 100 beside a shift of 20 stays at 80. The cases build on one another, so only
    // after the shift drops to 10 can the scale reach 90.
    const struct {
        const char* slider;
        int value, off, sc;
    } cases[] = {{"sc", 100, 20, 80}, {"off", 50, 20, 80}, {"off", 10, 10, 80}, {"sc", 90, 10, 90}};
    for (const auto& c : cases) {
        slide(c.slider, c.value);
        EXPECT_EQ(kit::control_value(field("off")).get(-1), c.off) << c.slider << c.value;
        EXPECT_EQ(kit::control_value(field("sc")).get(-1), c.sc) << c.slider << c.value;
    }
}

TEST_F(trend_groups_page, the_parent_item_changes_nothing_and_paste_waits_for_apply)
{
    dev.trend_group()[1].set_period(period::s10);
    open();
    choose(1);
    const auto before = dev.trend_group();
    choose(-1);
    EXPECT_EQ(w->page_root("trends_groups").find_first(".editor .caption").text(), L"Группа трендов 2");
    EXPECT_TRUE(dev.trend_group() == before);
    // With the parent item selected there is no group to paste into, even though the panel still
    // shows one.
    EXPECT_FALSE(page->can_paste(dev.trend_group()[0]));
    choose(0);
    ASSERT_TRUE(page->can_paste(dev.trend_group()[1]));
    const std::wstring own = dev.trend_group()[0].pos();
    page->paste(dev.trend_group()[1]);
    EXPECT_EQ(w->page_root("trends_groups").find_first(".editor .caption").text(), L"Группа трендов 1");
    // The paste is in the panel only; the device keeps the old name until another group is chosen.
    EXPECT_EQ(dev.trend_group()[0].pos(), own);
    EXPECT_TRUE(page->is_modified());
    choose(1);
    EXPECT_EQ(dev.trend_group()[0].pos(), dev.trend_group()[1].pos());
    // The pasted group came from index 1, but the target keeps its own number.
    EXPECT_EQ(dev.trend_group()[0].num(), 0u);
}

// The parent item leaves the panel on the group it shows: what is typed there is that group's.
TEST_F(trend_groups_page, fields_typed_with_the_parent_selected_belong_to_the_group_shown)
{
    const std::wstring first = dev.trend_group()[0].pos();
    // Passed through set_pos() so that the comparison uses the name in the form a group keeps it.
    trend_group typed;
    typed.set_pos(L"Насосы");
    open();
    choose(1);
    choose(-1);
    // No event is sent here: the page must notice the change from the field's content itself.
    kit::set_control_value(field("pos"), hl::value(L"Насосы"));
    EXPECT_TRUE(page->is_modified());
    choose(0);
    EXPECT_EQ(dev.trend_group()[1].pos(), typed.pos());
    // The rest of the group is written back as it was, with only the name replaced.
    EXPECT_EQ(dev.trend_group()[1].offset(), 20u);
    EXPECT_EQ(dev.trend_group()[0].pos(), first);
}

} // namespace

} // namespace trend_groups_page_test
} // namespace k46_test
