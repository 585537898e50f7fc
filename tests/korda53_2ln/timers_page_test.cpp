/*
 * Drives the timers editor through a page host and checks both what the controls show and what
 * reaches the device model. Each test prepares a device, hands it by reference to a page fixture
 * and then types or chooses values as a user would. Edits stay in the page, which reports itself
 * modified, until commit writes them to the selected timer, so the tests read the device before
 * and after that call.
 */
#include "family53/channel.hpp"
#include "family53/pages/timers_editor.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace timers_page_test {

namespace {

using ::kit::control_value;
using ::kit::read_real;
using ::kit::family53::timers_editor;

// Input module 1 becomes dd16, which makes as_inp(1, n) a discrete input, while module 0 is left
// alone and supplies the analog one. The settings in m reach the device only through set_mod.
korda53_2ln prepared()
{
    modif m;
    m.set_int_inps(1, input_module_definition::dd16);
    korda53_2ln d;
    d.set_mod(m);
    return d;
}

// The page works on the caller's device, so d must outlive this object. h is built from the
// parameter d and not from dev, because dev is declared later and is not bound yet at that point.
struct timers_page {
    explicit timers_page(korda53_2ln& d, int item = 0) : h(page_host::make<timers_editor>(d, "timers")), dev(d)
    {
        h->select(item);
    }
    bool enabled(const std::string& name) const { return !page_host::disabled(h->named(name)); }
    int int_of(const std::string& name) const { return control_value(h->named(name)).get(-1); }
    std::unique_ptr<page_host> h;
    korda53_2ln& dev;
};

TEST(timers_page, lists_the_ten_timers_and_applies_the_shown_one)
{
    korda53_2ln dev = prepared();
    timer& t = dev.timers()[4];
    t.set_enabled(true);
    t.set_type(timer_type_definition::inverse);
    t.set_chnum(unsigned(channel::as_calc(1).number()));
    t.set_chlim(limit_definition::HH);
    // 30 coarse counts of 5 s make the 150 s expected in len_val below.
    t.set_len(::korda53_2ln::basic_delay<::korda53_2ln::delay_traits>(30, true));
    t.set_front(false);
    timers_page p(dev, 4);
    // Stops the test if the list is short, because option(9) below needs all ten entries.
    ASSERT_EQ(p.h->field(".nav").children_count(), 10u);
    EXPECT_EQ(p.h->option(9).text(), L"Таймер 10");
    EXPECT_TRUE(p.h->option(4).has_attribute("active"));
    EXPECT_EQ(p.int_of("type"), timer_type_definition::inverse);
    EXPECT_EQ(p.int_of("chnum"), channel::as_calc(1).number());
    EXPECT_EQ(p.int_of("chlim"), limit_definition::HH);
    EXPECT_FLOAT_EQ(read_real(p.h->named("len_val")), 150.f);
    EXPECT_EQ(p.h->text("front"), L"false");
    EXPECT_FALSE(p.h->page().is_modified());

    p.h->choose("type", timer_type_definition::independent);
    p.h->view().user_value(p.h->named("front"), hl::value(L"true"));
    // The scale goes first: at 0.1 s a count the 2,5 typed next becomes 25 fine counts, which a 5
    // s step could not express.
    p.h->view().user_value(p.h->named("len_sc"), hl::value(0.1));
    p.h->type("len_val", L"2,5");
    EXPECT_TRUE(p.h->page().is_modified());
    EXPECT_EQ(dev.timers()[4].type().value(), timer_type_definition::inverse);
    p.h->page().commit();
    const timer& applied = dev.timers()[4];
    EXPECT_EQ(applied.type().value(), timer_type_definition::independent);
    EXPECT_TRUE(applied.front());
    EXPECT_EQ(applied.len().count(), 25u);
    EXPECT_FALSE(applied.len().is_coarse());
    EXPECT_EQ(applied.num(), 4u);
}

// One page serves all the rows, and they alternate between channels with and without a set point,
// so chlim has to switch both ways and cannot pass by keeping its first state.
TEST(timers_page, a_discrete_start_channel_takes_no_set_point)
{
    korda53_2ln dev = prepared();
    dev.outs()[0][1].set_enabled(true);
    timers_page p(dev);
    struct row {
        const char* what;
        int chan;
        bool set_point;
    };
    const row rows[] = {
        {"analog input", channel::as_inp(0, 0).number(), true},
        {"discrete input", channel::as_inp(1, 3).number(), false},
        {"calculated channel", channel::as_calc(0).number(), true},
        {"output", channel(dev.outs()[0][1]).number(), false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        p.h->choose("chnum", r.chan);
        EXPECT_EQ(p.enabled("chlim"), r.set_point);
    }
}

TEST(timers_page, the_scale_re_expresses_the_duration_and_a_paste_keeps_the_index)
{
    korda53_2ln dev = prepared();
    timers_page p(dev, 1);
    p.h->type("len_val", L"7,3");
    // 7.3 s is 1.46 steps of 5 s, so the duration comes out as one whole step, 5 s.
    p.h->view().user_value(p.h->named("len_sc"), hl::value(5.0));
    EXPECT_NE(p.h->named("len_val").get_attribute("class").find(L"delay2"), std::wstring::npos);
    EXPECT_FLOAT_EQ(read_real(p.h->named("len_val")), 5.f);

    timer other;
    // The pasted timer carries number 7, yet the commit must store it in slot 1 under number 1 and
    // leave slot 7 disabled.
    other.set_num(7);
    other.set_enabled(true);
    other.set_type(timer_type_definition::follower);
    ASSERT_TRUE(p.h->page().can_paste(other));
    p.h->page().paste(other);
    EXPECT_EQ(p.int_of("type"), timer_type_definition::follower);
    // Paste fills the controls only, so the slot is still disabled before the commit.
    EXPECT_FALSE(dev.timers()[1].is_enabled());
    EXPECT_TRUE(p.h->page().is_modified());
    p.h->page().commit();
    EXPECT_EQ(dev.timers()[1].type().value(), timer_type_definition::follower);
    EXPECT_EQ(dev.timers()[1].num(), 1u);
    EXPECT_FALSE(dev.timers()[7].is_enabled());
}

} // namespace

} // namespace timers_page_test
} // namespace k53_test
