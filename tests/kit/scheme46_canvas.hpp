#pragma once
// What the КОРДА-46 scheme tests share: an element of a kind on a channel with its box, a canvas
// on a device that paints one element and tells where it drew, and the element limit of a drop
// from the toolbar, small and large.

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
};

// A drop of a bar (number 4 in every module) is refused with the notice at 50 elements, or at 100
// on large schemes, and leaves the scheme as it was; shown holds the notices of the canvas's host.
template <class Device>
void expect_drops_stop_at_the_limit(Device& d, ::kit::msch_canvas& c, std::vector<std::wstring>& shown)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "small");
        ::kit::general g = d.gen();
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

} // namespace scheme46_canvas
