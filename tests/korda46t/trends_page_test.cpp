/*
 * Tests the page of a single trend: its list, the lengths offered for a period, the memory figure,
 * settings copied from a channel, pasting, and the way from a validation record to a field. Each
 * test starts from the rich configuration with its trends cut to a small memory use, changes the
 * device as needed and then calls open(). Edits reach the device when choose() leaves the trend or
 * commit() is called, while paste() writes at once.
 */
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/trends_editor.hpp"
#include "model/channel.hpp"
#include "page_fixture.hpp"

#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace k46_test {
namespace trends_page_test {

namespace {

namespace kit = ::korda46t;
using kit::trend;
using ::kit::family46::trends_editor;
using period = kit::trend_period_definition;
using length = kit::trend_length_definition;

// Goes to another trend, which also writes the edits of the one being left. The key is set first
// and then announced in both event phases, so a handler reads the new key.
void choose(editor_window& w, int key)
{
    const hl::element nav = w.page_root("trends").find_first(".nav");
    kit::set_control_value(nav, key);
    nav.send_event(hl::SELECT_SELECTION_CHANGED | hl::SINKING, nav);
    nav.send_event(hl::SELECT_SELECTION_CHANGED, nav);
}

// Sets a drop-down list and reports the change, which is what makes the page rework the fields
// that depend on it.
void change(const hl::element& e, int value)
{
    kit::set_control_value(e, value);
    e.send_event(hl::SELECT_SELECTION_CHANGED, e);
}

// Owns the device and the window built over it; the device is declared first so that it outlives
// the window, and page is valid only after open().
struct trends_page : ::testing::Test {
    korda46t dev = rich_config();
    std::unique_ptr<editor_window> w;
    trends_editor* page = nullptr;

    void SetUp() override
    {
        // Every trend takes little memory: five-minute samples for ten days.
        for (unsigned i = 0; i < dev.trends().size(); ++i) {
            dev.trends()[i].set_period(period::m5);
            dev.trends()[i].set_length(length::d10);
        }
    }
    void open()
    {
        w = std::make_unique<editor_window>(dev);
        page = &w->page<trends_editor>("trends");
        page->refresh();
    }
    hl::element field(const char* name) const { return w->field("trends", name); }
    std::wstring memory() const { return field("trends_mem").text(); }
    // Rounds to one decimal, the form of the page's own figure, so the two can be compared as
    // text.
    static std::wstring percent(double v) { return (boost::wformat(L"%0.1f") % v).str(); }
};

TEST_F(trends_page, lists_the_trends_in_use_by_name)
{
    dev.trends()[1].set_pos(L"Temp");
    // A trend without a name is listed by its number alone, with no dash after it.
    dev.trends()[0].set_pos(L"");
    open();
    const auto nav = options_of(w->page_root("trends").find_first(".nav"));
    ASSERT_EQ(nav.size(), dev.trends().size());
    EXPECT_EQ(nav[0], L"0=Тренд 1");
    // The expected text takes the name back from the trend, so it holds whatever form the trend
    // keeps it in.
    EXPECT_EQ(nav[1], L"1=Тренд 2 - " + dev.trends()[1].pos());
    EXPECT_EQ(memory(), percent(dev.trends().total_memory_used()));
}

TEST_F(trends_page, lengths_follow_the_period)
{
    dev.trends()[0].set_length(length::y1);
    open();
    choose(*w, 0);
    EXPECT_EQ(options_of(field("length")).size(), 7u);
    change(field("period"), period::ms500);
    EXPECT_EQ(options_of(field("length")), (std::vector<std::wstring>{L"0=10 сут", L"1=20 сут", L"2=1 мес"}));
    // A year is not offered at 500 ms, so the length falls to one month, the longest of the three
    // left.
    EXPECT_EQ(kit::control_value(field("length")).get(-1), int(length::m1));
    change(field("period"), period::m5);
    EXPECT_EQ(options_of(field("length")).size(), 7u);
    // The longer list returns with the slower period, but the length stays at one month: the year
    // given up before is not brought back.
    EXPECT_EQ(kit::control_value(field("length")).get(-1), int(length::m1));
}

// Тренд 1 holds 1 s with half a year, a pair the list for 1 s does not offer: shown and left, it
// keeps the pair and nothing counts as a change; a period chosen anew lists its own lengths only.
TEST_F(trends_page, a_length_the_period_does_not_offer_is_kept_when_shown)
{
    dev.trends()[0].set_period(period::s1);
    dev.trends()[0].set_length(length::m6);
    open();
    choose(*w, 0);
    EXPECT_EQ(kit::control_value(field("length")).get(-1), int(length::m6));
    // The stored length gets an entry of its own, marked as unlisted, so that the list can show it
    // without offering it as a regular choice.
    EXPECT_TRUE(field("length").find_first("option[value='5']").has_attribute("unlisted"));
    choose(*w, 1);
    EXPECT_EQ(dev.trends()[0].length().value(), length::m6);
    EXPECT_FALSE(page->is_modified());
    choose(*w, 0);
    // Choosing a period rebuilds the list, and the extra entry goes with it.
    change(field("period"), period::ms500);
    EXPECT_EQ(options_of(field("length")), (std::vector<std::wstring>{L"0=10 сут", L"1=20 сут", L"2=1 мес"}));
}

TEST_F(trends_page, the_memory_figure_follows_the_page_and_turns_red_above_the_limit)
{
    // Four trends of one-second samples for three months take about 97 %.
    for (unsigned i = 1; i <= 4; ++i) {
        dev.trends()[i].set_period(period::s1);
        dev.trends()[i].set_length(length::m3);
    }
    open();
    choose(*w, 0);
    // The share of trend 0 is taken out, so each case can add that of its new settings and foresee
    // the figure the page shows before anything is written to the device.
    const double others = dev.trends().total_memory_used() - dev.trends()[0].memory_used();
    trend t;
    // About 97 % for the others plus 16.1 % makes some 113 %, over the limit. The third case goes
    // back to the small settings to show that the red mark is also taken away.
    const struct {
        period::value_type p;
        length::value_type l;
        bool over;
    } cases[] = {
        {period::m5, length::d10, false},
        {period::ms500, length::m1, true}, // about 16.1 % more
        {period::m5, length::d10, false},
    };
    for (const auto& c : cases) {
        // The period goes first, since it decides which lengths the list offers.
        change(field("period"), c.p);
        change(field("length"), c.l);
        t.set_period(c.p);
        t.set_length(c.l);
        const double total = others + t.memory_used();
        EXPECT_EQ(memory(), percent(total)) << int(c.p);
        // Checks the table itself: should the sizes in the model change, this fails and shows that
        // the cases no longer lie on the side of 100 they were chosen for.
        EXPECT_EQ(total > 100, c.over) << total;
        EXPECT_EQ(field("lbl_trends_mem").has_attribute("invalid"), c.over) << total;
    }
    trend half;
    half.set_period(period::ms500);
    half.set_length(length::m1);
    EXPECT_NEAR(half.memory_used(), 16.07, 0.01);
}

TEST_F(trends_page, a_discrete_channel_has_no_limits_and_gives_only_its_name)
{
    open();
    choose(*w, 0);
    // A discrete input and a scaled input of the configuration.
    int discrete = -1, scaled = -1;
    // Takes the first channel of either kind below the calculated ones, so the test depends on the
    // configuration having both, not on where they stand. The two searches are independent and run
    // in one pass.
    for (int c = 0; c < kit::channel::FIRST_CALC; ++c) {
        const kit::channel ch(c);
        if (discrete < 0 && ch.is_exists(dev) && dynamic_cast<const kit::discrete_input*>(ch.inp(dev)))
            discrete = c;
        if (scaled < 0 && ch.scaled(dev))
            scaled = c;
    }
    ASSERT_GE(discrete, 0);
    ASSERT_GE(scaled, 0);
    // A mark in the low limit: copying from a discrete channel must leave it alone, as such a
    // channel has no limits to give.
    kit::show_real(field("low"), 1.5f);
    change(field("chan"), discrete);
    EXPECT_TRUE(field("low").get_state(hl::STATE_DISABLED));
    EXPECT_TRUE(field("high").get_state(hl::STATE_DISABLED));
    const hl::element copy = w->page_root("trends").find_first("#copy_settings");
    copy.send_event(hl::BUTTON_CLICK, copy);
    EXPECT_EQ(kit::control_value(field("pos")).get(L""), kit::channel(discrete).inp(dev)->posit());
    EXPECT_FLOAT_EQ(kit::read_real(field("low")), 1.5f);

    // The same button on a scaled channel brings the limits over along with the name, and the
    // limit fields open again.
    change(field("chan"), scaled);
    EXPECT_FALSE(field("low").get_state(hl::STATE_DISABLED));
    copy.send_event(hl::BUTTON_CLICK, copy);
    const auto* s = kit::channel(scaled).scaled(dev);
    // The trend's record keeps 16 letters of the input's longer name.
    EXPECT_EQ(kit::control_value(field("pos")).get(L""), s->posit().substr(0, 16));
    EXPECT_FLOAT_EQ(kit::read_real(field("high")), float(s->sc().high()));
    EXPECT_EQ(page->read_trend().chan(), unsigned(scaled));
}

// A channel's name longer than the trend's record comes over as the name field takes a typed one:
// cut to the record, without the blanks the cut leaves; the trend then reads back as it is kept.
TEST_F(trends_page, a_channel_name_past_the_trend_record_is_copied_as_the_field_takes_it)
{
    // Finds the first discrete input in use, whose name is then replaced by one made for the cut.
    int discrete = -1;
    for (int c = 0; c < kit::channel::FIRST_CALC && discrete < 0; ++c)
        if (const kit::channel ch(c); ch.is_exists(dev) && dynamic_cast<const kit::discrete_input*>(ch.inp(dev)))
            discrete = c;
    ASSERT_GE(discrete, 0);
    kit::input& named = *kit::channel(discrete).inp(dev);
    named.set_posit(L"Уровень воды    в баке");
    // The first 16 letters end with the blanks the cut leaves.
    const std::wstring kept = named.posit().substr(0, 12);
    ASSERT_EQ(named.posit().substr(12, 4), L"    ");
    open();
    choose(*w, 0);
    change(field("chan"), discrete);
    const hl::element copy = w->page_root("trends").find_first("#copy_settings");
    copy.send_event(hl::BUTTON_CLICK, copy);
    EXPECT_EQ(kit::control_value(field("pos")).get(L""), kept);
    EXPECT_TRUE(page->is_modified());
    // Writes the trend without leaving it; the device must then hold the very name the field
    // showed.
    page->commit();
    EXPECT_EQ(dev.trends()[0].pos(), kept);
}

TEST_F(trends_page, pasting_applies_at_once_and_keeps_the_number)
{
    open();
    choose(*w, 3);
    // The copy comes from trend 0 and carries its number, which must not replace the 3 of the
    // trend pasted over.
    trend pasted = dev.trends()[0];
    pasted.set_pos(L"Copy");
    pasted.set_period(period::s10);
    page->paste(pasted);
    EXPECT_EQ(dev.trends()[3].num(), 3u);
    EXPECT_EQ(dev.trends()[3].period().value(), period::s10);
    EXPECT_EQ(dev.trends()[3].pos(), pasted.pos());
    // The list entry is renamed by the paste too, without another trend being chosen.
    EXPECT_EQ(options_of(w->page_root("trends").find_first(".nav"))[3], L"3=Тренд 4 - " + pasted.pos());
    EXPECT_FALSE(page->is_modified());
}

TEST_F(trends_page, validation_records_lead_to_their_fields)
{
    open();
    using record = unit::validator::record;
    // A record about the list as a whole names no trend, so the page goes to the first one.
    ASSERT_TRUE(page->navigate(record(record::error, L"", &dev.trends(), 0)));
    EXPECT_EQ(page->current_key(), hl::value(0));
    const struct {
        int cause;
        const char* field;
    } cases[] = {{1, "chan"}, {2, "low"}, {3, "high"}};
    // The trend is found from the object the record points to, and the cause then picks the field
    // that takes the focus.
    for (const auto& c : cases) {
        ASSERT_TRUE(page->navigate(record(record::error, L"", &dev.trends()[5], c.cause)));
        EXPECT_EQ(page->current_key(), hl::value(5));
        EXPECT_TRUE(field(c.field).get_state(hl::STATE_FOCUS)) << c.field;
    }
    // A command is not on this page, so navigate() returns false.
    EXPECT_FALSE(page->navigate(record(record::error, L"", &dev.cmds()[0], 1)));
}

} // namespace

} // namespace trends_page_test
} // namespace k46_test
