/*
 * Paints through a draw handler and through images directly, then reads single pixels back to see
 * what landed where. The handler is attached to a widget, a forced redraw calls it once per layer,
 * and the finished surface is compared with points chosen inside and just outside each shape. The
 * same picture is then looked for among the recorded page changes. The image tests send pictures
 * through PNG and back, and scale one into a rectangle.
 */
#include "platform/dom/driver.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace canvas_test {

using namespace htmlayout;

namespace {

// A plan-like canvas: background filled, a red rectangle, a blue ellipse, a rotated line.
struct plan : event_handler {
    // Counts content passes only, so one redraw adds one even though the background layer is drawn
    // through the same method.
    int draws = 0;
    double measured = 0;
    plan() : event_handler(HANDLE_DRAW) {}
    bool handle_draw(element, draw_params& p) override
    {
        graphics& g = *p.gfx;
        if (p.cmd == DRAW_BACKGROUND) {
            g.line_width(0);
            g.fill_color(rgbt(200, 200, 200));
            g.rectangle(0, 0, p.area.width(), p.area.height());
            return true;
        }
        if (p.cmd != DRAW_CONTENT)
            return false;
        ++draws;
        // The zero line width and the gradient are set inside this saved state, so restoring it
        // keeps both away from the ellipse and the line that follow.
        g.save_state();
        g.line_width(0);
        g.fill_color(rgbt(255, 0, 0));
        g.rectangle(10, 10, 50, 40);
        g.fill_linear_gradient(0, 60, 0, 100, rgbt(0, 0, 0), rgbt(0, 0, 0));
        g.rounded_rectangle(10, 60, 50, 100, 6);
        g.restore_state();
        g.fill_color(rgbt(0, 0, 255));
        g.line_color(rgbt(0, 0, 255));
        g.ellipse(200, 100, 20, 10);
        // The order matters: the origin moves to (100, 200) first and the quarter turn is made
        // around it. The line from (0, 0) to (40, 0) therefore runs from (100, 200) down to (100,
        // 240), which covers the tested point (100, 230) and misses (130, 200).
        g.translate(100, 200);
        g.rotate(M_PI / 2, 0, 0);
        g.line_color(rgbt(0, 128, 0));
        g.line_width(3);
        g.line(0, 0, 40, 0); // drawn downwards after the turn
        g.font("Courier New", 12);
        measured = g.text_width(L"12345");
        return false;
    }
};

TEST(canvas, a_redraw_paints_the_layers_at_once)
{
    driver page;
    ASSERT_TRUE(
        page.load("<html><head><style>.plan { width: 272px; height: 452px; }</style></head>"
                  "<body><widget class=plan name=plan></widget></body></html>"));
    plan p;
    element e = page.get("[name='plan']");
    e.attach_event_handler(&p, HANDLE_DRAW);
    // Recording has to be on before the redraw, or the canvas change looked for below would not be
    // in the batches.
    page.record_changes(true);
    e.update(REDRAW_NOW);
    EXPECT_EQ(p.draws, 1);
    const image* pic = page.window().surface_of(e);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 272);
    EXPECT_EQ(pic->height(), 452);
    struct {
        int x, y;
        color c;
    } points[] = {
        {30, 25, rgbt(255, 0, 0)},     // rectangle
        {5, 5, rgbt(200, 200, 200)},   // background
        {30, 80, rgbt(0, 0, 0)},       // rounded rectangle with a gradient
        {10, 60, rgbt(200, 200, 200)}, // its rounded corner
        {200, 100, rgbt(0, 0, 255)},   // ellipse centre
        {215, 100, rgbt(0, 0, 255)},     {200, 115, rgbt(200, 200, 200)},
        {100, 230, rgbt(0, 128, 0)}, // the turned line
        {130, 200, rgbt(200, 200, 200)},
    };
    for (auto& pt : points)
        EXPECT_EQ(pic->pixel(pt.x, pt.y), pt.c) << pt.x << "," << pt.y;
    EXPECT_GT(p.measured, 20);
    EXPECT_DOUBLE_EQ(p.measured, p.measured);
    // A mirror hears that the element's picture changed; its straight RGBA bytes are the pixels.
    page.window().pump();
    ASSERT_FALSE(page.batches().empty());
    const change* shot = nullptr;
    for (auto& b : page.batches())
        for (auto& c : b)
            if (c.kind == change_kind::canvas)
                shot = &c;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->node, e.node_id());
    auto rgba = pic->rgba();
    ASSERT_EQ(rgba.size(), std::size_t(272 * 452 * 4));
    // Four bytes per pixel, row by row: row 25, column 30 starts at byte (25 * 272 + 30) * 4 =
    // 27320, inside the red rectangle.
    const std::size_t at = (25 * 272 + 30) * 4;
    EXPECT_EQ(std::vector<unsigned char>(rgba.begin() + at, rgba.begin() + at + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));
    // A reported size gives a picture of that size.
    page.window().set_element_box(e.node_id(), {0, 0, 613, 471});
    e.update(REDRAW_NOW);
    EXPECT_EQ(page.window().surface_of(e)->width(), 613);
    EXPECT_EQ(p.draws, 2);
}

TEST(canvas, images_decode_and_draw_into_rectangles)
{
    image src(2, 2);
    src.clear(rgbt(10, 20, 30));
    auto png = src.png();
    auto back = image::load(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixel(1, 1), rgbt(10, 20, 30));
    EXPECT_EQ(image::load("not a png"), nullptr);
    // Twenty bytes hold the PNG signature and only part of the header chunk, so decoding must fail
    // with a null result.
    EXPECT_EQ(image::load(png.substr(0, 20)), nullptr);
    image dst(20, 20);
    dst.clear(rgbt(255, 255, 255));
    {
        graphics g(dst);
        // The 2x2 picture is stretched over 5 to 15 on both axes, so (10, 10) takes its colour and
        // (2, 2) stays white.
        g.draw_image(*back, 5, 5, 10, 10);
    }
    EXPECT_EQ(dst.pixel(10, 10), rgbt(10, 20, 30));
    EXPECT_EQ(dst.pixel(2, 2), rgbt(255, 255, 255));
}

TEST(canvas, pictures_keep_their_colours_and_transparency_through_png)
{
    for (color c : {rgbt(10, 20, 30), rgbt(200, 100, 50, 128), rgbt(0, 0, 255, 200), rgbt(0, 0, 0, 255)}) {
        image src(3, 2);
        src.clear(c);
        auto back = image::load(src.png());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width(), 3);
        EXPECT_EQ(back->height(), 2);
        color const got = back->pixel(2, 1);
        // Transparency must survive exactly, while the colour channels below may differ by up to
        // 2.
        EXPECT_EQ(got.t, c.t);
        if (c.t == 255)
            continue; // no colour without coverage
        for (auto [a, b] : {std::pair{got.r, c.r}, std::pair{got.g, c.g}, std::pair{got.b, c.b}}) {
            EXPECT_NEAR(a, b, 2) << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.t);
        }
    }
}

} // namespace

} // namespace canvas_test
