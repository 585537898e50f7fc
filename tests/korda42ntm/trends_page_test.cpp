// The КОРДА-42 trends page: count, lengths, memory figure, display values and copying settings.
#include "editors/panel_fields.hpp"
#include "family42/calc_input.hpp"
#include "family42/pages/trends_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace trends_page_test {

namespace {

using ::kit::int_value;
using ::kit::family42::trends_editor;

struct trends_page : page_driver {
    explicit trends_page(korda42ntm& d, int shown = 0) : page_driver(d, "trends"), dev(d) { select(shown); }
    trends_editor& page() const { return w.page<trends_editor>("trends"); }
    hl::element disp(const std::string& name) const { return find("fieldset[name='disp_lim'] [name='" + name + "']"); }
    hl::element rec(const std::string& name) const { return find(".editor [name='" + name + "']"); }
    std::wstring memory() const { return named("trends_mem").text(); }
    bool memory_over() const { return named("lbl_trends_mem").has_attribute("invalid"); }
    std::vector<std::wstring> lengths() const
    {
        std::vector<std::wstring> out;
        for (const hl::element& o : named("length").find_all("option"))
            out.push_back(o.text());
        return out;
    }
    korda42ntm& dev;
};

// Every trend of the list with one period and length.
void set_all(korda42ntm& dev, unsigned count, unsigned period, unsigned length)
{
    dev.trends().set_count(trend_count(count));
    for (unsigned i = 0; i < dev.trends().size(); ++i) {
        dev.trends()[i].set_period(trend_period(period));
        dev.trends()[i].set_length(trend_length(length));
    }
}

TEST(trends_page42, lengths_follow_count_and_period)
{
    korda42ntm dev;
    set_all(dev, 16, 0, 3);
    trends_page p(dev);
    EXPECT_EQ(p.lengths(), (std::vector<std::wstring>{L"1 сут", L"2 сут", L"3 сут", L"4 сут"}));
    EXPECT_EQ(int_value(p.named("length"), -1), 3);
    // "60 с" offers every length and keeps the chosen one.
    p.choose("period", 6);
    EXPECT_EQ(p.lengths().size(), 10u);
    EXPECT_EQ(int_value(p.named("length"), -1), 3);
    // A length the pair does not allow becomes the longest allowed.
    p.choose("length", 9);
    p.choose("period", 1);
    EXPECT_EQ(p.lengths().back(), L"5 сут");
    EXPECT_EQ(int_value(p.named("length"), -1), 4);
}

// Тренд 1 holds «0,5 с» with «180 сут», a pair the record keeps and the list for sixteen trends of
// «0,5 с» does not offer: shown and left, it keeps the pair, marked, and nothing counts as a change;
// a period chosen anew lists its own lengths only.
TEST(trends_page42, a_length_the_period_does_not_offer_is_kept_when_shown)
{
    korda42ntm dev;
    set_all(dev, 16, 0, 3);
    dev.trends()[0].set_length(trend_length(9));
    trends_page p(dev);
    EXPECT_EQ(int_value(p.named("length"), -1), 9);
    EXPECT_EQ(p.lengths(), (std::vector<std::wstring>{L"1 сут", L"2 сут", L"3 сут", L"4 сут", L"180 сут"}));
    EXPECT_TRUE(p.named("length").find_first("option[value='9']").has_attribute("unlisted"));
    p.select(1);
    EXPECT_EQ(dev.trends()[0].length().value(), 9u);
    EXPECT_FALSE(p.page().is_modified());
    p.select(0);
    p.choose("period", 1);
    EXPECT_EQ(p.lengths().back(), L"5 сут");
    EXPECT_EQ(int_value(p.named("length"), -1), 4);
    EXPECT_FALSE(p.named("length").find_first("option[unlisted]"));
}

TEST(trends_page42, the_memory_figure_follows_the_page_before_it_is_applied)
{
    struct {
        unsigned count, period, length;
        std::wstring shown;
        bool over;
    } const cases[] = {
        {4, 1, 6, L"98.1", false},  // four trends of "1 с" for "30 сут"
        {16, 0, 3, L"101.3", true}, // sixteen of "0,5 с" for "4 сут"
        {4, 6, 0, L"0.1", false},
    };
    for (const auto& c : cases) {
        korda42ntm dev;
        set_all(dev, c.count, c.period, c.length);
        trends_page p(dev);
        EXPECT_EQ(p.memory(), c.shown) << c.count;
        EXPECT_EQ(p.memory_over(), c.over) << c.count;
    }
    // One trend of "1 с" for "30 сут" takes 24.5 of it; the page shows the change at once.
    korda42ntm dev;
    set_all(dev, 4, 6, 0);
    trends_page p(dev);
    p.choose("period", 1);
    p.choose("length", 6);
    EXPECT_EQ(p.memory(), L"24.6");
    EXPECT_EQ(dev.trends()[0].period().value(), 6u);
}

TEST(trends_page42, lowering_the_count_drops_the_shown_trend_unstored)
{
    korda42ntm dev;
    set_all(dev, 16, 6, 0);
    const std::wstring stored = dev.trends()[10].pos();
    trends_page p(dev, 10);
    p.type("pos", L"Давл");
    p.choose("max_trends", 4);
    EXPECT_EQ(dev.trends().size(), 4u);
    EXPECT_EQ(p.root().find_all(".nav option").size(), 4u);
    EXPECT_EQ(dev.trends()[10].pos(), stored);
    // Raising it stores the shown trend at once.
    p.select(1);
    p.type("pos", L"Темп");
    p.choose("max_trends", 8);
    EXPECT_EQ(dev.trends().size(), 8u);
    EXPECT_EQ(dev.trends()[1].pos(), L"Темп");
}

// The display limits alone, or their writing alone, are kept when another trend is shown.
TEST(trends_page42, display_limits_alone_are_an_edit)
{
    korda42ntm dev = rich_config();
    trends_page p(dev);
    p.type(p.disp("low"), L"20");
    EXPECT_TRUE(p.page().is_modified());
    p.select(1);
    EXPECT_EQ(float(dev.trends()[0].disp_sc().low()), 20.f);
    p.select(0);
    ASSERT_TRUE(dev.trends()[0].use_on_write());
    p.click("write_use");
    EXPECT_TRUE(p.page().is_modified());
    p.select(1);
    EXPECT_FALSE(dev.trends()[0].use_on_write());
}

TEST(trends_page42, display_limits_show_their_values_in_the_channel_units)
{
    korda42ntm dev = rich_config();
    trends_page p(dev);
    p.type(p.rec("low"), L"0");
    p.type(p.rec("high"), L"200");
    p.type(p.disp("low"), L"10");
    p.type(p.disp("high"), L"90");
    EXPECT_EQ(p.disp("low_val").text(), L"20.00");
    EXPECT_EQ(p.disp("high_val").text(), L"180.00");
    p.page().commit();
    EXPECT_EQ(dev.trends()[0].disp_sc(), ::korda42ntm::scale(10.f, 90.f));
    EXPECT_EQ(dev.trends()[0].sc(), ::korda42ntm::scale(0.f, 200.f));
}

// A display limit emptied with Backspace and saved while focused takes back its number: the record
// keeps its limit, and the window counts no change after the save.
TEST(trends_page42, a_display_limit_emptied_and_saved_keeps_its_number)
{
    korda42ntm dev = rich_config();
    const std::string before = sim::document(dev);
    trends_page p(dev, 6);
    hl::view& v = p.view();
    for (const char* limit : {"low", "high"}) {
        SCOPED_TRACE(limit);
        v.set_focus(p.disp(limit));
        p.disp(limit).xcall("selectAll", {hl::value(true)});
        v.press(hl::VK_BACK);
        ASSERT_EQ(p.disp(limit).text(), L"");
        p.w.ed->commit();
        EXPECT_EQ(p.disp(limit).text(), limit == std::string("low") ? L"10" : L"90");
        EXPECT_FALSE(p.w.ed->is_modified());
        EXPECT_EQ(dev.trends()[6].disp_sc(), ::korda42ntm::scale(10.f, 90.f));
        EXPECT_EQ(sim::document(dev), before);
    }
}

TEST(trends_page42, the_channel_decides_the_fields_and_lends_its_settings)
{
    korda42ntm dev = rich_config();
    struct {
        unsigned chan;
        bool scale, eu;
    } const cases[] = {
        {2, true, true},    // an analog input
        {23, false, true},  // a contact, kept from elsewhere: the list offers none
        {24, true, true},   // a calculated channel
        {49, true, true},   // a regulator
        {30, false, false}, // an output
    };
    for (unsigned i = 0; i < std::size(cases); ++i)
        dev.trends()[i].set_chan(cases[i].chan);
    trends_page p(dev);
    for (unsigned i = 0; i < std::size(cases); ++i) {
        p.select(int(i));
        EXPECT_EQ(!p.rec("low").get_state(hl::STATE_DISABLED), cases[i].scale) << cases[i].chan;
        EXPECT_EQ(!p.named("eu").get_state(hl::STATE_DISABLED), cases[i].eu) << cases[i].chan;
    }
    p.select(0);
    // "Копировать настройки из канала" of a calculated channel with a scale.
    calc_input& sum = dev.calcs()[0];
    sum.set_posit(L"Сумма");
    sum.set_eu(3);
    p.view().user_value(p.named("chan"), hl::value(24));
    p.click(p.find("#copy_settings"));
    EXPECT_EQ(p.text("pos"), sum.posit());
    EXPECT_EQ(int_value(p.named("eu"), -1), 3);
    EXPECT_EQ(::korda42ntm::read_real(p.rec("high")), 500.f);
}

TEST(trends_page42, records_lead_to_their_trend_and_field)
{
    korda42ntm dev = rich_config();
    trends_page p(dev);
    using record = unit::validator::record;
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.trends()[6], 4)));
    EXPECT_EQ(p.page().current_key().get(-1), 6);
    EXPECT_TRUE(p.disp("low").get_state(hl::STATE_FOCUS));
    p.page().navigate(record(record::error, L"", &dev.trends(), 0));
    EXPECT_EQ(p.page().current_key().get(-1), 0);
}

} // namespace

} // namespace trends_page_test
} // namespace k42_test
