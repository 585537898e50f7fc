/*
 * Drives the timers page through its controls and compares three things: what the page shows,
 * whether it counts as modified, and what the device holds. Edits stay in the page until another
 * timer is selected or commit is called, so tests select a neighbour before they read the device.
 * The timers_page driver gives them the typed editor and the enabled state of a control by name.
 */
#include "editors/panel_fields.hpp"
#include "family77/pages/timers_editor.hpp"
#include "channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k77_test {
namespace timers_page_test {

namespace {

using family42::limit_definition;
using family42::limit_kind;
using family77::timer;
using family77::timer_kind;
using ::kit::control_value;
using ::kit::is_checked;
using ::kit::family77::timers_editor;
using record = unit::validator::record;
using tdelay = basic_delay<delay_traits>;
using ::korda77::channel;

// Works on the caller's device, not a copy, so the device must be declared before the driver and
// outlive it.
struct timers_page : page_driver {
    explicit timers_page(korda77& d) : page_driver(d, "timers") {}

    timers_editor& page() const { return w.page<timers_editor>("timers"); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
};

TEST(korda77_timers_page, lists_ten_timers_and_the_box_marks_the_list_at_once)
{
    korda77 dev;
    dev.timers()[2].set_enabled(true);
    timers_page p(dev);
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 10u);
    EXPECT_EQ(p.option(0).text(), L"Таймер 1");
    EXPECT_TRUE(p.option(2).has_attribute("active"));
    p.select(0);
    EXPECT_FALSE(p.option(0).has_attribute("active"));
    EXPECT_FALSE(p.enabled("chnum"));
    // The list marker and the channel field follow the click at once, before the timer is written
    // to the device.
    p.click("enabled");
    EXPECT_TRUE(p.option(0).has_attribute("active"));
    EXPECT_TRUE(p.enabled("chnum"));
}

TEST(korda77_timers_page, the_set_point_only_for_an_analog_channel)
{
    // The external board makes channel 48 an analog one; on a module without it the middle case
    // below would not hold.
    korda77 dev = with_mod([](modif& m) { m.set_ext_inp(0, 9); });
    dev.timers()[0].set_enabled(true);
    timers_page p(dev);
    p.select(0);
    // Channel 0 comes after 48 on purpose: the set point must be disabled again, not just start
    // out disabled.
    for (const auto& [channel, on] : {std::pair{3, false}, std::pair{48, true}, std::pair{0, false}}) {
        p.choose("chnum", channel);
        EXPECT_EQ(p.enabled("chlim"), on) << channel;
    }
    // Inputs only, each group headed by its caption.
    const hl::element caption = p.named("chnum").find_first("popup > caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption.text(), L"Входы");
}

TEST(korda77_timers_page, a_timer_is_written_when_left_and_a_scale_change_snaps_the_time)
{
    korda77 dev;
    timers_page p(dev);
    p.select(1);
    p.click("enabled");
    p.choose("type", 2);
    p.choose("chnum", 5);
    p.view().user_value(p.named("front"), hl::value(L"false"));
    p.type("len_val", L"12");
    // With a step of 5 the typed 12 cannot be kept: it becomes 10, stored below as a count of 2
    // with the coarse flag.
    p.view().user_value(p.named("len_sc"), hl::value(L"5"));
    EXPECT_EQ(p.text("len_val"), L"10");
    EXPECT_TRUE(p.page().is_modified());
    // Still the old timer in the device, although the page is already modified; the selection on
    // the next line is what writes it.
    EXPECT_FALSE(dev.timers()[1].is_enabled());
    p.select(2);
    const timer& t = dev.timers()[1];
    EXPECT_TRUE(t.is_enabled());
    EXPECT_EQ(t.type().value(), 2u);
    EXPECT_EQ(t.chnum(), 5u);
    EXPECT_FALSE(t.front());
    EXPECT_EQ(t.len().count(), 2u);
    EXPECT_TRUE(t.len().is_coarse());
    EXPECT_EQ(t.num(), 1u);
}

TEST(korda77_timers_page, a_channel_the_list_lacks_is_shown_by_name_and_kept)
{
    korda77 dev;
    dev.timers()[0].set_enabled(true);
    // Channel 100 is not among the inputs the list offers, so the caption must come from the
    // channel's own name, and leaving the timer must not replace the number.
    dev.timers()[0].set_chnum(100);
    timers_page p(dev);
    p.select(0);
    EXPECT_EQ(p.named("chnum").find_first("caption").text(), channel(100).global_name());
    p.select(1);
    EXPECT_EQ(dev.timers()[0].chnum(), 100u);
}

TEST(korda77_timers_page, a_cabinet_mount_has_no_forced_display)
{
    // Both mounts are tried, so the field is shown to depend on the mount and not to be disabled
    // in general.
    for (const bool box : {false, true}) {
        korda77 dev =
            with_mod([&](modif& m) { m.set_mount(box ? mount_type(mount_type_definition::box) : mount_type()); });
        dev.timers()[0].set_enabled(true);
        timers_page p(dev);
        p.select(0);
        EXPECT_EQ(p.enabled("force_display"), !box);
    }
}

TEST(korda77_timers_page, paste_shows_the_timer_and_the_model_takes_it_when_applied)
{
    korda77 dev;
    timer pasted;
    pasted.set_enabled(true);
    pasted.set_len(tdelay(7, false));
    timers_page p(dev);
    p.select(4);
    ASSERT_TRUE(p.page().can_paste(pasted));
    EXPECT_FALSE(p.page().can_paste(dev.gen()));
    p.page().paste(pasted);
    // A count of 7 without the coarse flag is shown in tenths, as 0,7.
    EXPECT_EQ(p.text("len_val"), L"0,7");
    EXPECT_FALSE(dev.timers()[4].is_enabled());
    p.page().commit();
    EXPECT_TRUE(dev.timers()[4].is_enabled());
    // The number stays that of the slot, index 4, though the pasted timer never belonged to this
    // list.
    EXPECT_EQ(dev.timers()[4].num(), 4u);
    const auto copied = p.page().copy();
    EXPECT_TRUE(dynamic_cast<const timer&>(*copied) == dev.timers()[4]);
}

// A timer on a channel the list does not offer (an algorithm block, from a file) shows it by name; a
// choice from the list replaces it.
TEST(korda77_timers_page, a_choice_from_the_list_replaces_a_channel_the_list_does_not_offer)
{
    korda77 dev;
    // as_alg(0) gives the channel number of the first algorithm block, so the test does not depend
    // on how channels are numbered.
    const unsigned unlisted = unsigned(channel::as_alg(0).number());
    dev.timers()[0].set_enabled(true);
    dev.timers()[0].set_chnum(unlisted);
    timers_page p(dev);
    p.select(0);
    ASSERT_FALSE(p.named("chnum").find_first("option[value='" + std::to_string(unlisted) + "']"));
    // Showing an unlisted channel must not count as an edit; only the choice below does.
    EXPECT_FALSE(p.page().is_modified());
    p.choose("chnum", 3);
    EXPECT_TRUE(p.page().is_modified());
    p.select(1);
    EXPECT_EQ(dev.timers()[0].chnum(), 3u);
}

TEST(korda77_timers_page, read_only_shows_the_report_of_the_timers)
{
    korda77 dev;
    timers_page p(dev);
    p.w.ed->set_readonly(true);
    // The refresh comes after the switch to read-only, and the checks look at the page as it
    // stands then.
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".expl")));
    EXPECT_FALSE(p.find(".view").text().empty());
}

} // namespace

} // namespace timers_page_test
} // namespace k77_test
