// The scheme canvas and its page on the КОРДА-МТ.Т: no rule of old firmware, whatever version the
// configuration holds; new elements take their channel from the controller's two input slots.
#include "model/mimic_geometry.hpp"
#include "page_fixture.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/plan.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kmtt_test {
namespace msch_page_test {

namespace {

using K = msch_element_definition;
using ::kit::control_value;

msch_element make(K::value_type kind, unsigned chan, int left, int top, unsigned w, unsigned h)
{
    msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    e.set_color(0x0000FF);
    e.set_back(0xFFFFFF);
    e.set_transparent(false);
    return e;
}

// A gauge is square for every firmware, clamped to 40..272 and into the plan.
TEST(msch_fit, a_gauge_is_square_for_every_firmware)
{
    const struct {
        unsigned width;
        int left, top;
        unsigned side;
        int fitted_left, fitted_top;
    } cases[] = {
        {100, 10, 20, 100, 10, 20}, {300, 0, 0, 272, 0, 0}, {20, 5, 5, 40, 5, 5}, {100, 250, 440, 100, 172, 352}};
    for (const modif::version& v : all_versions)
        for (const auto& c : cases) {
            SCOPED_TRACE(v.str() + L" " + std::to_wstring(c.width));
            korda_mt_t dev = at(v);
            msch_element e = make(K::gauge, 1, c.left, c.top, c.width, 10);
            fit_element(dev, e);
            EXPECT_EQ(e.width(), c.side);
            EXPECT_EQ(e.height(), c.side);
            EXPECT_EQ(e.left(), c.fitted_left);
            EXPECT_EQ(e.top(), c.fitted_top);
        }
}

void paint(korda_mt_t const& dev, msch_element const& e, hl::image& picture)
{
    canvas_host host;
    msch_canvas c{msch_plan_profile(), host};
    msch s;
    s.push_back(e);
    c.set_scheme(dev, s, 0);
    c.paint(picture);
}

// The dial of firmware 1.00 is drawn where that of 1.03 is, pixel for pixel.
TEST(msch_drawing, the_gauge_dial_does_not_move_with_the_firmware)
{
    const msch_element gauge = make(K::gauge, 1, 20, 20, 100, 100);
    hl::image newest{272, 452};
    paint(at(korda_mt_t_v1_3), gauge, newest);
    int inked = 0;
    for (int y = 0; y < 452; ++y)
        for (int x = 0; x < 272; ++x) {
            const hl::color p = newest.pixel(x, y);
            inked += !(p.r == 255 && p.g == 255 && p.b == 255);
        }
    EXPECT_GT(inked, 100);
    for (const modif::version& v : {korda_mt_t_v1_0, korda_mt_t_v1_1, korda_mt_t_v1_2}) {
        SCOPED_TRACE(v.str());
        hl::image old{272, 452};
        paint(at(v), gauge, old);
        int differing = 0;
        for (int y = 0; y < 452; ++y)
            for (int x = 0; x < 272; ++x) {
                const hl::color a = old.pixel(x, y), b = newest.pixel(x, y);
                differing += !(a.r == b.r && a.g == b.g && a.b == b.b);
            }
        EXPECT_EQ(differing, 0);
    }
}

enum : unsigned { FAN, STREAM, GAUGE };

korda_mt_t scheme_at(modif::version const& v)
{
    korda_mt_t d = at(v);
    d.outs()[0].set_enabled(true);
    d.outs()[0].set_type(out_type_definition::discrete);
    d.mschs().resize(1);
    msch& s = d.mschs()[0];
    msch_element fan = make(K::icon, 54, 20, 30, 40, 40);
    fan.set_icon(msch_icon_definition::fan);
    s.push_back(fan);
    s.push_back(make(K::stream, 8, 100, 30, 60, 10));
    s.push_back(make(K::gauge, 1, 20, 200, 80, 80));
    return d;
}

// The property panel on firmware 1.00: the fan can be chosen for an output's icon, the static
// line of a stream can be edited, and a gauge's height goes down to 40, as on 1.03.
TEST(msch_page, the_property_panel_has_no_old_firmware_rules)
{
    for (const modif::version& v : {korda_mt_t_v1_0, korda_mt_t_v1_3}) {
        SCOPED_TRACE(v.str());
        korda_mt_t dev = scheme_at(v);
        page_driver page(dev, "msch");
        page.select(msch_item_value(0, int(FAN)));
        const hl::element icons = page.w.root().find_first(page.named("icon").get_attribute("menu"));
        const hl::element fan = page_checks::item(icons, int(msch_icon_definition::fan));
        ASSERT_TRUE(fan);
        EXPECT_FALSE(fan.has_attribute("disabled"));
        EXPECT_EQ(control_value(page.named("icon")).get(-1), int(msch_icon_definition::fan));

        page.select(msch_item_value(0, int(STREAM)));
        EXPECT_FALSE(page_driver::disabled(page.named("static_transparent")));

        page.select(msch_item_value(0, int(GAUGE)));
        EXPECT_EQ(page.named("size_x").get_attribute("minvalue"), L"40");
        EXPECT_EQ(page.named("size_y").get_attribute("minvalue"), L"40");
    }
}

msch_canvas& canvas_of(page_driver const& page)
{
    plan_call call(PLAN_TAKE_SCHEME);
    page.named("plan").call_behavior_method(call);
    return call.behavior->canvas();
}

// A dropped stream or icon takes the first discrete input of the two slots: the first button;
// with the buttons gone as inputs of another kind, channel 1.
TEST(msch_page, a_dropped_stream_takes_the_first_discrete_input)
{
    korda_mt_t dev = scheme_at(korda_mt_t_v1_3);
    page_driver page(dev, "msch");
    page.select(msch_item_value(0, int(GAUGE)));
    const hl::element stream = page.find("[name='msch_toolbar'] .tb-button[kind='element'][value='6']");
    const hl::element icon = page.find("[name='msch_toolbar'] .tb-button[kind='element'][value='2']");
    ASSERT_TRUE(stream);
    ASSERT_TRUE(icon);
    canvas_of(page).drop(true, 6, {100, 300});
    canvas_of(page).drop(true, 2, {150, 300});
    const msch& s = canvas_of(page).scheme();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[3].type().value(), K::stream);
    EXPECT_EQ(s[3].chan(), 8u);
    EXPECT_EQ(s[4].type().value(), K::icon);
    EXPECT_EQ(s[4].chan(), 8u);
    // The toolbar offers all fifteen kinds but "none", the regulator included.
    EXPECT_EQ(page.find("[name='msch_toolbar']").find_all(".tb-button[kind='element']").size(), 14u);
}

} // namespace

} // namespace msch_page_test
} // namespace kmtt_test
