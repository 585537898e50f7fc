/*
 * Exercises the trends editor through a page host and compares its controls with the trends of the
 * device the page was given. Field edits wait in the page and are applied when another trend is
 * selected or the trend count is changed. The count itself goes to the model at once. Changes made
 * straight to the device after the page is built need a refresh, so most setup happens before the
 * page exists and the remaining cases call refresh themselves.
 */
#include "family53/channel.hpp"
#include "family53/pages/trends_editor.hpp"
#include "family53/scaled_input.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace trends_page_test {

namespace {

using ::kit::control_value;
using ::kit::enum_of;
using ::kit::read_real;
using ::kit::trend_period_definition;
using ::kit::family53::trends_editor;

// Discrete inputs on the second board, an external analog and an external output channel.
korda53_2ln prepared()
{
    modif m;
    m.set_int_inps(1, input_module_definition::dd16);
    korda53_2ln d;
    d.set_mod(m);
    d.outs()[0][0].set_enabled(true);
    // Both external channels get a nonzero device number. Only the second is turned into an
    // output; the first keeps the type it starts with and serves as the analog one.
    d.exts()[0].set_devnum(1);
    d.exts()[1].set_devnum(1);
    d.exts()[1].set_type(extern_chan_type_definition::output);
    return d;
}

// Owns the host but only refers to the device. The tests declare the device before the page, so
// the page is destroyed first and never outlives what it refers to.
struct trends_page {
    explicit trends_page(korda53_2ln& d, int item = 0) : h(page_host::make<trends_editor>(d, "trends")), dev(d)
    {
        h->select(item);
    }
    bool enabled(const std::string& name) const { return !page_host::disabled(h->named(name)); }
    int int_of(const std::string& name) const { return control_value(h->named(name)).get(-1); }
    std::unique_ptr<page_host> h;
    korda53_2ln& dev;
};

TEST(trends_page, shows_a_trend_and_applies_what_the_user_edits)
{
    korda53_2ln dev = prepared();
    trend& t = dev.trends()[2];
    t.set_enabled(true);
    t.set_pos(L"Давл");
    t.set_eu(3);
    t.set_chan(unsigned(channel::as_calc(0).number()));
    t.set_store(trend_store_definition::avar);
    t.set_sample(trend_sample_definition::avg);
    t.set_sc(scale(-1.5f, 250.f));
    trends_page p(dev, 2);
    EXPECT_EQ(p.h->text("pos"), L"Давл");
    EXPECT_EQ(p.int_of("eu"), 3);
    EXPECT_EQ(p.int_of("chan"), channel::as_calc(0).number());
    EXPECT_EQ(p.int_of("store"), trend_store_definition::avar);
    EXPECT_EQ(p.int_of("sample"), trend_sample_definition::avg);
    EXPECT_FLOAT_EQ(read_real(p.h->named("low")), -1.5f);
    // Filling the controls from the model must leave the page unmodified, or merely viewing a
    // trend would count as a change.
    EXPECT_FALSE(p.h->page().is_modified());

    p.h->type("pos", L"Темп");
    p.h->choose("eu", 5);
    p.h->choose("store", trend_store_definition::pred);
    // The decimal separator typed is a comma: 99,5 is read as 99.5.
    p.h->type("high", L"99,5");
    EXPECT_TRUE(p.h->page().is_modified());
    EXPECT_EQ(dev.trends()[2].pos(), L"Давл");
    // Selecting another trend is what applies the pending edits to trend 2; commit is not called
    // here.
    p.h->select(3);
    EXPECT_EQ(dev.trends()[2].pos(), L"Темп");
    EXPECT_EQ(dev.trends()[2].eu(), 5u);
    EXPECT_EQ(dev.trends()[2].store().value(), trend_store_definition::pred);
    EXPECT_FLOAT_EQ(float(dev.trends()[2].sc().high()), 99.5f);
    EXPECT_EQ(dev.trends()[2].num(), 2u);
}

// A unit past the table, as a stored file can hold, stays the trend's until the user picks another.
TEST(trends_page, a_unit_past_the_table_is_kept_until_another_is_chosen)
{
    korda53_2ln dev = prepared();
    dev.trends()[2].set_enabled(true);
    dev.trends()[2].set_eu(40);
    trends_page p(dev, 2);
    EXPECT_EQ(p.int_of("eu"), 40);
    EXPECT_FALSE(p.h->page().is_modified());
    // Leaving a trend applies its edits, so this step would expose a page that swapped 40 for a
    // unit from its own list.
    p.h->select(3);
    EXPECT_EQ(dev.trends()[2].eu(), 40u);
    p.h->select(2);
    p.h->choose("eu", 5);
    p.h->select(3);
    EXPECT_EQ(dev.trends()[2].eu(), 5u);
}

TEST(trends_page, the_channel_kind_decides_which_fields_apply)
{
    korda53_2ln dev = prepared();
    trends_page p(dev);
    struct row {
        const char* what;
        int chan;
        // Two flags are needed because a discrete input splits them: it takes a unit but neither
        // scale limits nor a store or sample choice.
        bool values, eu;
    };
    const row rows[] = {
        {"analog input", channel::as_inp(0, 0).number(), true, true},
        {"discrete input", channel::as_inp(1, 0).number(), false, true},
        {"calculated channel", channel::as_calc(0).number(), true, true},
        {"output", channel(dev.outs()[0][0]).number(), false, false},
        {"external analog", channel::as_extrn(0).number(), true, true},
        {"external output", channel::as_extrn(1).number(), false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        p.h->choose("chan", r.chan);
        for (const char* name : {"low", "high", "store", "sample"})
            EXPECT_EQ(p.enabled(name), r.values) << name;
        EXPECT_EQ(p.enabled("eu"), r.eu);
    }
}

TEST(trends_page, the_trend_count_changes_the_model_at_once)
{
    korda53_2ln dev = prepared();
    // A count of 72 makes index 30 valid. Cutting it to 24 leaves the selected trend outside the
    // list, which is why the editor is expected to be hidden.
    dev.trends().set_count(trend_count_definition::c72);
    {
        trends_page p(dev, 30);
        p.h->choose("max_trends", 24);
        EXPECT_EQ(dev.trends().count().value(), trend_count_definition::c24);
        EXPECT_EQ(p.h->field(".nav").children_count(), 24u);
        EXPECT_FALSE(page_host::shown(p.h->field(".editor")));
        // The document learns of the change, until the page is shown afresh from the model.
        EXPECT_TRUE(p.h->page().is_modified());
        p.h->page().refresh();
        EXPECT_FALSE(p.h->page().is_modified());
    }
    // The inner scope has already destroyed the first page, so this one starts from the model with
    // 24 trends. The label typed next is still pending when the count rises to 72, and the change
    // has to apply it to trend 3, not lose it.
    trends_page p(dev, 3);
    p.h->type("pos", L"Уровень");
    p.h->choose("max_trends", 72);
    EXPECT_EQ(dev.trends().count().value(), trend_count_definition::c72);
    EXPECT_EQ(dev.trends()[3].pos(), L"Уровень");
    EXPECT_EQ(p.h->field(".nav").children_count(), 72u);
    EXPECT_EQ(p.h->text("pos"), L"Уровень");
}

TEST(trends_page, lengths_follow_the_period_and_memory_over_100_per_cent_is_marked)
{
    korda53_2ln dev = prepared();
    trends_page p(dev);
    // The offered range is half-open, so second - 1 is its last and longest entry. The trend count
    // is read at each call because the offer depends on it as well as on the period.
    const auto longest = [&](int period) {
        const auto offered = trend_length_definition::available(enum_of<trend_period_definition>(unsigned(period)),
                                                                dev.trends().count());
        return int((offered.second - 1)->value);
    };
    // The longest length of the slowest period is too long for the fastest.
    const int slow = int((trend_period_definition::all().second - 1)->value);
    const int fast = int(trend_period_definition::all().first->value);
    p.h->choose("period", slow);
    p.h->choose("length", longest(slow));
    ASSERT_NE(longest(slow), longest(fast));
    p.h->choose("period", fast);
    // The length chosen before is not offered at the fast period, so the page falls back to the
    // longest one that is.
    EXPECT_EQ(p.int_of("length"), longest(fast));
    // Length codes start at 0, so a longest code of n means n + 1 options.
    EXPECT_EQ(p.h->named("length").find_all("option").size(), unsigned(longest(fast) + 1));

    // Every trend recording as long as it can at the fastest period fills the memory over.
    for (unsigned i = 0; i < dev.trends().size(); ++i) {
        // At the default count of 24 the fastest period with its longest length costs 6000 units a
        // trend: 24 * 6000 = 144000 against a capacity of 110034, about 131 per cent.
        dev.trends()[i].set_period(enum_of<trend_period_definition>(unsigned(fast)));
        dev.trends()[i].set_length(enum_of<trend_length_definition>(unsigned(longest(fast))));
    }
    // Confirms that the setup overfills the memory before the mark is looked for; otherwise a
    // missing mark would prove nothing.
    ASSERT_GT(dev.trends().total_memory_used(), 100.0);
    p.h->page().refresh();
    EXPECT_TRUE(p.h->named("lbl_trends_mem").has_attribute("invalid"));
    // A default list fits the memory, so the refresh has to take the mark off again, not just be
    // able to set it.
    dev.trends() = trend_list();
    p.h->page().refresh();
    EXPECT_FALSE(p.h->named("lbl_trends_mem").has_attribute("invalid"));
}

// Тренд 1 holds the fastest period with the slowest period's longest length, a pair the record
// keeps and the fastest period's list does not offer: shown and left, it keeps the pair, marked, and
// nothing counts as a change; a period chosen anew lists its own lengths only.
TEST(trends_page, a_length_the_period_does_not_offer_is_kept_when_shown)
{
    korda53_2ln dev = prepared();
    const auto fast = trend_period_definition::all().first->value;
    const auto offered = trend_length_definition::available(fast, dev.trends().count());
    const auto longest = (trend_length_definition::all().second - 1)->value;
    // Guards the premise: the longest length of all must lie beyond what the fast period offers,
    // or the pair would be an ordinary one.
    ASSERT_LT(int((offered.second - 1)->value), int(longest));
    dev.trends()[0].set_enabled(true);
    dev.trends()[0].set_period(fast);
    dev.trends()[0].set_length(longest);
    trends_page p(dev);
    EXPECT_EQ(p.int_of("length"), int(longest));
    // The kept length gets an option of its own, told apart from the offered ones by the unlisted
    // attribute.
    const hl::element kept = p.h->named("length").find_first("option[unlisted]");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.get_attribute("value"), std::to_wstring(int(longest)));
    p.h->select(1);
    EXPECT_EQ(dev.trends()[0].length().value(), longest);
    EXPECT_FALSE(p.h->page().is_modified());
    p.h->select(0);
    // fast + 1 is the next period code. Choosing it rebuilds the list of lengths, so the extra
    // option goes and the old length can no longer stay selected.
    p.h->choose("period", int(fast) + 1);
    EXPECT_FALSE(p.h->named("length").find_first("option[unlisted]"));
    EXPECT_NE(p.int_of("length"), int(longest));
}

TEST(trends_page, copies_name_unit_and_scale_from_the_channel)
{
    korda53_2ln dev = prepared();
    // The setters below work through this pointer on the input inside dev, which the page reads
    // later. It is checked first because it is dereferenced at once.
    scaled_input* in = channel::as_inp(0, 0).scaled(dev);
    ASSERT_TRUE(in);
    in->set_posit(L"Печь");
    in->set_eu(4);
    in->set_sc(scale(0.f, 1200.f));
    dev.exts()[0].set_pos(L"Сеть");
    dev.exts()[0].set_eu(2);
    dev.exts()[0].set_sc(scale(-10.f, 10.f));
    dev.trends()[0].set_enabled(true);
    struct row {
        int chan;
        const wchar_t* name;
        int eu;
        float high;
    };
    // The rows differ in name, unit and upper limit, so values left over from the first copy
    // cannot pass for the second.
    const row rows[] = {{channel::as_inp(0, 0).number(), L"Печь", 4, 1200.f},
                        {channel::as_extrn(0).number(), L"Сеть", 2, 10.f}};
    trends_page p(dev);
    for (const row& r : rows) {
        SCOPED_TRACE(r.chan);
        p.h->choose("chan", r.chan);
        p.h->click(p.h->field("#copy_settings"));
        EXPECT_EQ(p.h->text("pos"), ::unit::korstr(r.name));
        EXPECT_EQ(p.int_of("eu"), r.eu);
        EXPECT_FLOAT_EQ(read_real(p.h->named("high")), r.high);
    }
}

} // namespace

} // namespace trends_page_test
} // namespace k53_test
