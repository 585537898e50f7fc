#pragma once
// What the КОРДА-46 scheme tests share: an element of a kind on a channel with its box, a canvas
// on a device that paints one element and tells where it drew, the drawing of the twelve kinds,
// of values and icons by the class of their channel, and the element limit of a drop from the
// toolbar, small and large.

#include "model/control_enums.hpp"
#include "model/general.hpp"
#include "model/mimic.hpp"
#include "model/mimic_geometry.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scheme46_canvas {

// A scheme element of the kind on the channel, at (left, top) and of the size given.
inline ::kit::msch_element scheme_element(::kit::msch_element_definition::value_type kind, unsigned chan, int left,
                                          int top, unsigned w, unsigned h)
{
    ::kit::msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// The element in blue on yellow, not transparent.
inline ::kit::msch_element coloured_element(::kit::msch_element_definition::value_type kind, unsigned chan,
                                            int left = 20, int top = 20, unsigned w = 74, unsigned h = 30)
{
    ::kit::msch_element e = scheme_element(kind, chan, left, top, w, h);
    e.set_color(0x0000FF);
    e.set_back(0x00FFFF);
    e.set_transparent(false);
    return e;
}

// A module's channels of each class, as its canvas tests draw on them.
struct channel_classes {
    unsigned analog_in, button_in, discrete_in;
    unsigned no_input; // a number that names no channel of the module
    unsigned calc;
    unsigned ext;        // external channel 0, discrete and working as an output
    unsigned ext_analog; // an analog external channel
    unsigned out, last_out, net;
};

struct notices : ::kit::canvas_host {
    std::vector<std::wstring> shown;
    void do_notify(std::wstring const& text) override { shown.push_back(text); }
};

// The module's canvas on device d, painting into a picture of the plan.
template <class Device>
struct canvas_test : ::testing::Test {
    explicit canvas_test(Device dev) : d(std::move(dev)) {}

    Device d;
    notices host;
    ::kit::msch_canvas c{::kit::module_plan_profile(), host};
    ::htmlayout::image picture{272, 452};

    void show(::kit::msch_element const& e)
    {
        ::kit::msch s;
        s.push_back(e);
        c.set_scheme(d, s, 0);
        c.paint(picture);
    }
    // Whether anything is drawn in the region, edges included.
    bool drawn(int x1, int y1, int x2, int y2) const
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (picture.pixel(x, y).t != 255)
                    return true;
        return false;
    }
    bool drawn_anywhere() const { return drawn(0, 0, 271, 451); }
    ::kit::msch_element fitted(::kit::msch_element e) const
    {
        ::kit::fit_element(d, e);
        return e;
    }

    // Every kind by its number draws inside its box, and nothing beyond; the kinds that show a
    // channel draw nothing on a number that names none. The kinds after the channel parameter are
    // not the family's.
    void expect_kinds_draw_by_number(channel_classes const& ch)
    {
        using K = ::kit::msch_element_definition;
        struct kind_case {
            unsigned code;
            unsigned chan;
            bool draws;
        } const cases[] = {
            {0, ch.analog_in, false},  {1, ch.analog_in, true},  {1, ch.no_input, false},  {1, ch.net, false},
            {2, ch.discrete_in, true}, {3, ch.analog_in, true},  {4, ch.analog_in, true},  {5, ch.analog_in, true},
            {6, ch.analog_in, true},   {7, ch.analog_in, true},  {8, ch.out, true},        {8, ch.no_input, false},
            {9, ch.analog_in, true},   {10, ch.analog_in, true}, {11, ch.analog_in, true},
        };
        for (auto const& k : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << k.code << " on " << k.chan);
            auto const kind = ::kit::enum_of_code<K>(k.code).value();
            ASSERT_EQ(::kit::code_of(::kit::msch_element::kind_t(kind)), k.code);
            ::kit::msch_element e = coloured_element(kind, k.chan, 20, 20, 120, 120);
            e.set_transparent(true);
            e.bitems()[0].is_transparent = true;
            e.bitems()[0].color = 0x0000FF;
            e.bitems()[0].text1 = L"Авария";
            e.set_text(L"Пуск");
            e.tr().chans = {1, 0, 0, 0};
            d.inps()[0][0]->set_posit(L"Котёл");
            e.set_chan_param(::kit::msch_chan_param_type_definition::name);
            show(e);
            ::kit::canvas_box const b = c.box(0);
            EXPECT_EQ(drawn(b.left, b.top, b.right - 1, b.bottom - 1), k.draws);
            EXPECT_FALSE(drawn(b.right + 2, b.top, 271, 451)) << "nothing right of the box";
            EXPECT_FALSE(drawn(0, b.bottom + 2, 271, 451)) << "nothing below the box";
        }
        EXPECT_EQ(K::all().second - K::all().first, 12);
        for (auto kind : {K::control, K::cyclestage, K::command})
            EXPECT_EQ(::kit::module_plan_profile().drawers[kind], nullptr);
    }

    // A value element draws by its channel's class: the lamp of a signal output, the number of an
    // analog channel, the contact of a discrete one.
    void expect_values_by_channel_class(channel_classes const& ch)
    {
        using K = ::kit::msch_element_definition;
        const struct {
            const char* what;
            unsigned chan;
            bool draws;
        } cases[] = {
            {"analog input", ch.analog_in, true},     {"button input", ch.button_in, true},
            {"discrete input", ch.discrete_in, true}, {"no channel", ch.no_input, false},
            {"calculated channel", ch.calc, true},    {"external output", ch.ext, true},
            {"analog external", ch.ext_analog, true}, {"signal output", ch.out, true},
            {"the last output", ch.last_out, true},   {"network number", ch.net, false},
        };
        for (auto const& k : cases) {
            SCOPED_TRACE(k.what);
            ::kit::msch_element e = coloured_element(K::value, k.chan);
            e.set_transparent(true);
            show(e);
            EXPECT_EQ(drawn_anywhere(), k.draws);
        }
        // The signal output's lamp: a circle of radius 13 about the box's centre (57, 35).
        ::kit::msch_element lamp = coloured_element(K::value, ch.out);
        lamp.set_transparent(true);
        show(lamp);
        EXPECT_TRUE(drawn(55, 47, 59, 49));
        EXPECT_FALSE(drawn(55, 51, 59, 52));
    }

    // An icon on an output draws the figure of its kind, a sensor on an output nothing; on any
    // other channel it draws the sensor whatever its kind.
    void expect_icons_by_channel(channel_classes const& ch)
    {
        using K = ::kit::msch_element_definition;
        using I = ::kit::msch_icon_definition;
        struct icon_case {
            const char* what;
            I::value_type icon;
            unsigned chan;
            bool draws;
        } const cases[] = {
            {"pump on an output", I::pump, ch.out, true},
            {"valve on an output", I::valve, ch.out, true},
            {"fan on an external output", I::fan, ch.ext, true},
            {"sensor on an output", I::sensor, ch.out, false},
            {"sensor on an input", I::sensor, ch.discrete_in, true},
            {"pump on an input: the sensor", I::pump, ch.discrete_in, true},
        };
        for (auto const& k : cases) {
            SCOPED_TRACE(k.what);
            ::kit::msch_element e = coloured_element(K::icon, k.chan, 20, 20, 40, 40);
            e.set_transparent(true);
            e.set_icon(k.icon);
            e.set_text(L"Д");
            show(e);
            EXPECT_EQ(drawn_anywhere(), k.draws);
        }
    }
};

// A drop of a bar (number 4 in every module) is refused with the notice at 50 elements, or at 100
// on large schemes, and leaves the scheme as it was; shown holds the notices of the canvas's host.
template <class Device>
void expect_drops_stop_at_the_limit(Device& d, ::kit::msch_canvas& c, std::vector<std::wstring>& shown)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "small");
        auto g = d.gen();
        g.set_double_msch(large);
        d.set_gen(g);
        unsigned const limit = large ? 100 : 50;
        ::kit::msch full;
        for (unsigned i = 0; i + 1 < limit; ++i)
            full.push_back(scheme_element(::kit::msch_element_definition::bar, 0, 0, 0, 10, 10));
        shown.clear();
        c.set_scheme(d, full, 0);
        c.drop(true, 4, {30, 40});
        EXPECT_EQ(c.scheme().size(), limit);
        EXPECT_TRUE(shown.empty());
        ::kit::msch const before = c.scheme();
        c.drop(true, 4, {60, 40});
        EXPECT_EQ(shown, std::vector<std::wstring>{::kit::MSCH_LIMIT_TEXT});
        EXPECT_TRUE(c.scheme() == before);
    }
}

// Copies pasted with Ctrl+V lie 20 pixels further each (20, 40, ...) in both directions, and a
// paste stops at the element limit with the notice; shown holds the notices of the canvas's host.
template <class Device>
void expect_pastes_step_and_stop_at_the_limit(Device& d, ::kit::msch_canvas& c, std::vector<std::wstring>& shown)
{
    using K = ::kit::msch_element_definition;
    auto box = [](::kit::msch_element const& e) {
        return std::vector<int>{e.left(), e.top(), int(e.width()), int(e.height())};
    };
    ::kit::msch two;
    two.push_back(scheme_element(K::bar, 0, 10, 10, 20, 20));
    two.push_back(scheme_element(K::bar, 0, 90, 90, 20, 20));
    c.set_scheme(d, two, 0);
    c.select(0, false);
    c.select(1, true);
    ASSERT_TRUE(c.key('C', true, false));

    c.set_scheme(d, ::kit::msch(), 1);
    ASSERT_TRUE(c.key('V', true, false));
    ASSERT_EQ(c.scheme().size(), 2u);
    EXPECT_EQ(box(c.scheme()[0]), (std::vector<int>{30, 30, 20, 20}));
    EXPECT_EQ(box(c.scheme()[1]), (std::vector<int>{130, 130, 20, 20}));
    EXPECT_TRUE(shown.empty());

    ::kit::msch full;
    for (unsigned i = 0; i + 1 < 50; ++i)
        full.push_back(scheme_element(K::bar, 0, 200, 400, 5, 5));
    c.set_scheme(d, full, 1);
    ASSERT_TRUE(c.key('V', true, false));
    ASSERT_EQ(c.scheme().size(), 50u);
    EXPECT_EQ(box(c.scheme()[49]), (std::vector<int>{30, 30, 20, 20})) << "the first copy only";
    EXPECT_EQ(shown, std::vector<std::wstring>{::kit::MSCH_LIMIT_TEXT});
}

} // namespace scheme46_canvas
