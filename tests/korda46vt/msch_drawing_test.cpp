// Scheme elements on this module's channel numbering: 118 is its first stage, not a regulator.
#include "helpers.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace msch_drawing_test {

namespace {

namespace hl = ::htmlayout;
using K = msch_element_definition;

msch_element element(K::value_type kind, unsigned chan)
{
    msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(20);
    e.set_top(20);
    e.set_width(102);
    e.set_height(30);
    e.set_color(0x0000FF);
    e.set_back(0xFFFFFF);
    e.set_transparent(false);
    return e;
}

// How many pixels of the element's box are not its white background.
int inked(korda46vt const& dev, msch_element const& e)
{
    canvas_host host;
    msch_canvas c{msch_plan_profile(), host};
    msch s;
    s.push_back(e);
    c.set_scheme(dev, s, 0);
    hl::image picture{272, 452};
    c.paint(picture);
    int n = 0;
    for (int y = 22; y < 48; ++y)
        for (int x = 22; x < 120; ++x) {
            hl::color const p = picture.pixel(x, y);
            n += !(p.r == 255 && p.g == 255 && p.b == 255);
        }
    return n;
}

// A value element on the first stage draws as on the last stage, not as a regulator's number.
TEST(msch_drawing, the_first_stage_draws_as_no_regulator)
{
    korda46vt dev;
    EXPECT_EQ(inked(dev, element(K::value, 118)), inked(dev, element(K::value, 137)));
    // The analog input 0 is drawn: the check can see ink.
    EXPECT_GT(inked(dev, element(K::value, 0)), 0);
}

} // namespace

} // namespace msch_drawing_test
} // namespace k46vt_test
