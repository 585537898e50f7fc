/*
 * Drives one msch_canvas with presses, moves, keys and drops, then checks pixels of the painted
 * picture, element boxes, the selection and what the host was told. A test puts elements in with
 * show(), which also paints, acts on the canvas and reads the results through at(), px() and the
 * recording host. Device, host, canvas and picture last for one test, so a second show() replaces
 * the scheme while notes and clipboard carry on. The later part writes picture files to a folder
 * and loads them as scheme backgrounds, checking the stored bytes, the remembered path and
 * refusals.
 */
#include "fixture.hpp"
#include "kit/picture_files.hpp"

#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"
#include "widgets/msch_drawers.hpp"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

namespace msch_canvas_test {

using namespace fixture;
using K = msch_element_definition;
namespace hl = ::htmlayout;

namespace {

// Stands in for the window around the canvas. Notes and navigation pairs are kept in call order,
// so a test can ask for the latest with back() or compare the whole list, which also proves that
// nothing else was reported.
struct recording_host : canvas_host {
    std::vector<std::wstring> notes;
    std::vector<std::pair<int, int>> navs;
    int lists = 0;
    // Holds just the last pointer passed. It starts as null, and null is also what the tests
    // expect when the panel shows the scheme instead of one element.
    msch_element const* props = nullptr;
    int boxes = 0;

protected:
    void do_notify(std::wstring const& t) override { notes.push_back(t); }
    void do_sync_nav(int s, int e) override { navs.emplace_back(s, e); }
    void do_show_props(msch_element const* e) override { props = e; }
    void do_list_elements(msch const&) override { ++lists; }
    void do_show_box(msch_element const&) override { ++boxes; }
};

// Base for the other kinds too: tests build a bar and then change its type. Changing the type
// afterwards leaves the size alone, so a gauge can be given a box smaller than an edit would
// allow.
msch_element bar(int left, int top, unsigned w, unsigned h)
{
    msch_element e;
    e.set_type(K::bar);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// Plain comparable copy of an element's geometry. The defaulted comparison is what EXPECT_EQ
// needs, and the stream operator makes a failure print as "100,100 20x20" instead of raw bytes.
struct box {
    int left, top, width, height;
    friend bool operator==(box const&, box const&) = default;
    friend std::ostream& operator<<(std::ostream& o, box const& b)
    {
        return o << b.left << "," << b.top << " " << b.width << "x" << b.height;
    }
};

box box_of(msch_element const& e)
{
    // Width and height are unsigned in the element. The casts are required because brace
    // initialisation rejects a narrowing conversion to int.
    return {e.left(), e.top(), int(e.width()), int(e.height())};
}

// A canvas showing scheme 0 of a device, painted once so hit tests know the boxes.
struct canvas_fixture : ::testing::Test {
    dev d;
    recording_host host;
    // The canvas is handed the host, so the host has to be declared above it: members are built in
    // declaration order and destroyed in reverse.
    msch_canvas c{msch_plan_profile(), host};
    // Same size as the plan, 272 by 452, so a picture coordinate is also a plan coordinate and
    // px() needs no conversion.
    hl::image picture{272, 452};

    // The index says which scheme of the device is being shown; tests use 1 to tell data kept per
    // scheme from data of scheme 0. Selection is left to the caller, who selects after showing.
    void show(std::vector<msch_element> const& elements, int index = 0)
    {
        msch s;
        for (auto const& e : elements)
            s.push_back(e);
        c.set_scheme(d, s, index);
        paint();
    }
    void paint() { c.paint(picture); }
    box at(unsigned i) const { return box_of(c.scheme()[i]); }
    // Plays a whole gesture with the left button: press, one move per point of the path, release.
    // Painting after every step renews the boxes, as a real window would between mouse messages.
    // The points matter, since an element follows the difference between successive positions.
    void drag(hl::point from, std::initializer_list<hl::point> path, bool shift = false)
    {
        c.press(from, true, shift);
        for (auto p : path) {
            c.move(p);
            paint();
        }
        c.release();
        paint();
    }
    hl::color px(int x, int y) const { return picture.pixel(x, y); }
};

// The fourth component is 255 for a point where nothing was painted. The solid colours below leave
// it out.
hl::color const none = hl::rgbt(0, 0, 0, 255);
hl::color const red = hl::rgbt(255, 0, 0);
hl::color const blue = hl::rgbt(0, 0, 255);
hl::color const white = hl::rgbt(255, 255, 255);
// Blue frames a lone selected element, and the earlier ones of several. Red is used for the
// handles and for the frame of the element selected last, which is the reference for aligning.
hl::color const sel_blue = hl::rgbt(25, 20, 200);
hl::color const sel_red = hl::rgbt(205, 20, 20);

} // namespace

// Each kind paints its own shape; pixels at chosen points show it.
TEST_F(canvas_fixture, element_pictures)
{
    // Takes the element by value, so the caller's original stays as it was. Element colours have
    // red in the low byte, which is why 0x0000FF is red here and 0xFF0000 further down is blue.
    auto opaque = [](msch_element e) {
        e.set_color(0x0000FF); // red
        e.set_back(0xFFFFFF);
        e.set_transparent(false);
        return e;
    };
    auto with_dir = [](msch_element e, msch_dir_definition::value_type dir) {
        e.set_dir(dir);
        return e;
    };
    msch_element stream = opaque(bar(10, 10, 30, 10));
    stream.set_type(K::stream);
    stream.set_back(0xFF0000); // blue
    msch_element thin_stream = stream;
    thin_stream.set_transparent(true);
    msch_element trend = opaque(bar(10, 10, 220, 120));
    trend.set_type(K::trend);
    msch_element banner = bar(10, 10, 100, 40);
    banner.set_type(K::banner);
    banner.bitems()[1].is_transparent = false;
    banner.bitems()[1].back_color = 0xFF0000;
    // The counter picks the banner item by its remainder: 5 mod 4 is 1, so item 1, the one given a
    // blue background above, must be drawn.
    banner.set_state_counter(5);

    msch_element sensor = opaque(bar(50, 50, 17, 17));
    sensor.set_type(K::icon);
    sensor.set_back(0xFF0000);
    // A sensor on an input the device has.
    d.dsc_input.insert(int(sensor.chan()));
    msch_element gauge = opaque(bar(20, 20, 100, 100));
    gauge.set_type(K::gauge);
    msch_element complex = opaque(bar(0, 100, 272, 64));
    complex.set_type(K::complex_bar);
    msch_element command = bar(20, 20, 104, 46);
    command.set_type(K::command);
    command.set_chan(250);
    command.set_transparent(false);
    command.bitems()[0].back_color = 0xFF0000;

    // One element, one point and the colour expected there. The first bar is 40x80 at (10, 10), so
    // its top quarter ends at row 30: row 15 is fill and row 80 is bar colour. Turned right at
    // 80x40, the last quarter starts at column 70, so column 85 is fill.
    struct pixel_case {
        char const* what;
        msch_element e;
        hl::point p;
        hl::color expected;
    } const cases[] = {
        {"bar up: lower three quarters", opaque(bar(10, 10, 40, 80)), {20, 80}, red},
        {"bar up: top quarter is fill", opaque(bar(10, 10, 40, 80)), {20, 15}, white},
        {"bar right: left part", with_dir(opaque(bar(10, 10, 80, 40)), msch_dir_definition::right), {15, 20}, red},
        {"bar right: right quarter",
         with_dir(opaque(bar(10, 10, 80, 40)), msch_dir_definition::right),
         {85, 20},
         white},
        {"bar down: upper part", with_dir(opaque(bar(10, 10, 40, 80)), msch_dir_definition::down), {20, 15}, red},
        {"transparent bar: no fill", bar(10, 10, 40, 80), {20, 15}, none},
        {"stream: first strip colour", with_dir(stream, msch_dir_definition::right), {11, 15}, red},
        {"stream: second strip fill", with_dir(stream, msch_dir_definition::right), {14, 15}, blue},
        {"stream: fourth strip colour", with_dir(stream, msch_dir_definition::right), {20, 15}, red},
        {"transparent stream: gaps", with_dir(thin_stream, msch_dir_definition::right), {14, 15}, none},
        {"vertical stream", stream, {20, 14}, blue},
        {"trend: frame", trend, {10, 70}, red},
        {"trend: background", trend, {30, 30}, white},
        {"banner: item of preview state mod 4", banner, {15, 15}, blue},
        {"sensor: its circle filled", sensor, {54, 58}, blue},
        {"sensor: the box corner outside the circle", sensor, {50, 50}, none},
        {"gauge: the green band at its top", gauge, {70, 28}, hl::rgbt(0, 178, 0)},
        {"complex bar: the bar in its colour", complex, {100, 133}, red},
        {"command beyond the last: only its background", command, {26, 62}, blue},
    };
    // The same picture is reused, so painting has to wipe what the previous case left. The
    // transparent bar relies on it: its point (20, 15) was red in the case just before and must
    // now be empty.
    for (auto const& k : cases) {
        show({k.e});
        EXPECT_EQ(px(k.p.x, k.p.y), k.expected) << k.what;
    }
}

// A button face runs from a light top to a dark bottom of its back colour.
TEST_F(canvas_fixture, button_face_gradient)
{
    msch_element b = bar(20, 20, 80, 40);
    b.set_type(K::button);
    b.set_transparent(false);
    // 0x64 is 100 in every channel, the value both ends of the gradient are compared with.
    b.set_back(0x646464);
    show({b});
    // Both points lie near an edge but off it: the button covers rows 20 to 59, so 25 is close to
    // the top and 54 close to the bottom. Equal red and green at the top show that grey stays
    // grey.
    hl::color const top = px(50, 25), bottom = px(50, 54);
    EXPECT_GT(top.r, 100);
    EXPECT_LT(bottom.r, 100);
    EXPECT_EQ(top.r, top.g);
}

// Selection frames and handles.
TEST_F(canvas_fixture, selection_frames_and_handles)
{
    msch_element value = bar(150, 200, 40, 40);
    value.set_type(K::value);
    value.set_chan(30);
    show({bar(10, 10, 40, 80), bar(100, 100, 40, 40), value});

    // The second argument tells whether to add to the selection; false replaces it.
    c.select(0, false);
    paint();
    EXPECT_EQ(px(10, 50), sel_blue);
    // Handles sit just outside the corners. The bar spans (10, 10) to (50, 90), so the points
    // three pixels out are (7, 7) and (53, 93).
    EXPECT_EQ(px(7, 7), sel_red) << "handle";
    EXPECT_EQ(px(53, 93), sel_red) << "handle";

    c.select(1, true);
    paint();
    EXPECT_EQ(px(10, 50), sel_blue);
    EXPECT_EQ(px(100, 120), sel_red) << "the one selected last";
    EXPECT_NE(px(7, 7), sel_red) << "no handles with two selected";

    c.select(2, false);
    paint();
    // The frame is located through the canvas's own box, not through the 40x40 set on the element
    // above, because the assertion is about where the canvas frames a value element.
    canvas_box const b = c.box(2);
    EXPECT_EQ(px(b.left, (b.top + b.bottom) / 2), sel_blue);
    EXPECT_NE(px(b.left - 3, b.top - 3), sel_red) << "a value element has no handles";
}

TEST_F(canvas_fixture, click_selects_topmost_and_shift_adds)
{
    // The first two bars overlap at (40, 40): one reaches from 10 to 60, the other from 30 to 80.
    // The later element in the scheme lies on top, so the click must pick index 1.
    show({bar(10, 10, 50, 50), bar(30, 30, 50, 50), bar(150, 150, 20, 20)});
    c.press({40, 40}, true, false);
    c.release();
    EXPECT_EQ(c.selection(), std::vector<unsigned>{1});
    // The pair is the scheme index and then the element index.
    EXPECT_EQ(host.navs.back(), std::make_pair(0, 1));

    // Pressing with shift on the sole selected element neither drops it nor adds it twice.
    c.press({40, 40}, true, true);
    c.release();
    EXPECT_EQ(c.selection(), std::vector<unsigned>{1}) << "shift-click on the only selected";
    c.press({200, 400}, true, true);
    c.release();
    EXPECT_EQ(c.selection(), std::vector<unsigned>{1}) << "shift-click on empty plan";
    c.press({155, 155}, true, true);
    c.release();
    EXPECT_EQ(c.selection(), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(host.props, nullptr) << "several selected: scheme panel";

    c.press({200, 400}, true, false);
    c.release();
    EXPECT_TRUE(c.selection().empty());
    // The second argument of press says whether it was the left button. With false the press is
    // not taken and the call returns false.
    EXPECT_FALSE(c.press({200, 400}, false, false)) << "other buttons";
}

// Travel inside the dead zone is lost, not saved up. From (110, 110) the pointer reaches (114,
// 114) with no effect. At (115, 114) it is 5 pixels away and the bar moves by that last step, 1
// right. The step to (125, 124) then adds 10 both ways, giving (111, 110).
TEST_F(canvas_fixture, move_waits_for_the_dead_zone)
{
    show({bar(100, 100, 20, 20)});
    c.press({110, 110}, true, false);
    c.move({112, 113});
    c.move({114, 114});
    EXPECT_EQ(at(0), (box{100, 100, 20, 20})) << "inside the dead zone";
    c.move({115, 114});
    EXPECT_EQ(at(0), (box{101, 100, 20, 20})) << "only the last step moves";
    c.move({125, 124});
    c.release();
    EXPECT_EQ(at(0), (box{111, 110, 20, 20}));
    // A drag of several steps shows the box to the host once, not once per step.
    EXPECT_EQ(host.boxes, 1);
}

TEST_F(canvas_fixture, group_moves_together)
{
    show({bar(10, 10, 20, 20), bar(100, 100, 20, 20)});
    c.select(0, false);
    c.select(1, true);
    // The press lands on the second bar, which is already selected, and must keep the whole group.
    // The step of (10, 20) is then applied to both bars.
    drag({105, 105}, {{115, 125}});
    EXPECT_EQ(at(0), (box{20, 30, 20, 20}));
    EXPECT_EQ(at(1), (box{110, 120, 20, 20}));
}

TEST_F(canvas_fixture, resize_by_each_handle)
{
    struct handle_case {
        hl::point from, to;
        box expected;
    } const cases[] = {
        {{100, 100}, {90, 95}, {90, 95, 50, 45}},      // left-top
        {{140, 100}, {150, 95}, {100, 95, 50, 45}},    // right-top
        {{140, 140}, {150, 160}, {100, 100, 50, 60}},  // right-bottom
        {{100, 140}, {90, 160}, {90, 100, 50, 60}},    // left-bottom
        {{140, 140}, {80, 150}, {80, 100, 20, 50}},    // right-bottom past the left edge: turned around
        {{140, 140}, {100, 140}, {100, 100, 1, 40}},   // to zero width: at least 1
        {{140, 140}, {290, 150}, {100, 100, 115, 40}}, // the step past the plan's right is undone
    };
    for (auto const& k : cases) {
        show({bar(100, 100, 40, 40)});
        // A single selected element is the one that has handles, so the selection must stand
        // before the press on a corner.
        c.select(0, false);
        paint();
        // The first step goes half the way across at the starting height, the second to the
        // target. Dragging from (140, 140) to (290, 150) passes x = 215, where the width becomes
        // 115. The next step would cross the plan's edge at 272 and is undone as a whole, so the
        // height stays 40 as well.
        drag(k.from, {{(k.from.x + k.to.x) / 2, k.from.y}, k.to});
        EXPECT_EQ(at(0), k.expected) << k.from.x << "," << k.from.y << " to " << k.to.x << "," << k.to.y;
    }
}

TEST_F(canvas_fixture, rubber_band)
{
    show({bar(10, 10, 20, 20), bar(50, 50, 20, 20), bar(100, 100, 20, 20)});
    drag({5, 5}, {{40, 40}, {75, 75}});
    // The band lists what it caught from the topmost down, so index 1 comes before index 0.
    EXPECT_EQ(c.selection(), (std::vector<unsigned>{1, 0}));
    // Index -1 clears the selection, so that the next band starts from nothing.
    c.select(-1, false);
    drag({75, 75}, {{5, 5}});
    EXPECT_EQ(c.selection(), (std::vector<unsigned>{1, 0})) << "the other way round";
    c.select(-1, false);
    // The second bar ends at 70 on both axes. A band that stops at 70 does not take it; the
    // earlier one that went to 75 did.
    drag({5, 5}, {{70, 70}});
    EXPECT_EQ(c.selection(), std::vector<unsigned>{0}) << "touching the right and bottom edge";
}

TEST_F(canvas_fixture, arrow_keys)
{
    // An arrow moves by 1, or by 10 with Ctrl, and with shift it changes the size instead. A width
    // of 5 reduced by 10 gives -5, so the bar turns to left 95 with width 5. A width of 10 reduced
    // by 10 gives 0, which is raised to 1. A width of 270 widened by 10 gives 280, which is held
    // at 272.
    struct key_case {
        unsigned code;
        bool ctrl, shift;
        box start, expected;
    } const cases[] = {
        {hl::VK_LEFT, false, false, {100, 100, 20, 20}, {99, 100, 20, 20}},
        {hl::VK_UP, true, false, {100, 100, 20, 20}, {100, 90, 20, 20}},
        {hl::VK_RIGHT, false, true, {100, 100, 20, 20}, {100, 100, 21, 20}},
        {hl::VK_DOWN, true, true, {100, 100, 20, 20}, {100, 100, 20, 30}},
        // Narrowed or lowered past its size the element turns round, as a drag's release turns it.
        {hl::VK_LEFT, true, true, {100, 100, 5, 20}, {95, 100, 5, 20}},
        {hl::VK_UP, true, true, {100, 100, 20, 5}, {100, 95, 20, 5}},
        {hl::VK_LEFT, true, true, {100, 100, 10, 20}, {100, 100, 1, 20}},
        {hl::VK_LEFT, false, true, {100, 100, 1, 20}, {100, 100, 1, 20}},
        // Widened or raised past the plan it keeps the plan's size.
        {hl::VK_RIGHT, true, true, {0, 100, 270, 20}, {0, 100, 272, 20}},
        {hl::VK_DOWN, true, true, {100, 0, 20, 448}, {100, 0, 20, 452}},
    };
    for (auto const& k : cases) {
        show({bar(k.start.left, k.start.top, k.start.width, k.start.height)});
        c.select(0, false);
        EXPECT_TRUE(c.key(k.code, k.ctrl, k.shift));
        EXPECT_EQ(at(0), k.expected) << k.code << " from " << k.start;
    }
    // Resizing by keys is for a single element. With two selected, shift is disregarded and both
    // move by the step.
    show({bar(100, 100, 20, 20), bar(10, 10, 20, 20)});
    c.select(0, false);
    c.select(1, true);
    c.key(hl::VK_RIGHT, false, true);
    EXPECT_EQ(at(0), (box{101, 100, 20, 20})) << "shift with two selected moves";
    EXPECT_EQ(at(1), (box{11, 10, 20, 20}));
    c.select(-1, false);
    EXPECT_FALSE(c.key(hl::VK_RIGHT, false, false)) << "nothing selected";
}

// An element no edit touches keeps the size and place it came with, narrower than its kind or off
// the plan; the one an edit moves, resizes or changes is fitted.
TEST_F(canvas_fixture, only_what_an_edit_touches_is_fitted)
{
    // At 30x30 a gauge is smaller than the 40x40 that fitting gives it, so any unwanted fitting
    // shows up as a changed box.
    auto gauge = [](int left, int top) {
        msch_element g = bar(left, top, 30, 30);
        g.set_type(K::gauge);
        return g;
    };
    // The last gauge hangs over the right side: 250 + 30 is 280, past 272. Once fitted it becomes
    // 40 wide and is pulled back to 272 - 40 = 232, while its top of 400 may stay because 440 is
    // within 452.
    box const narrow{0, 0, 30, 30}, off{250, 400, 30, 30}, moved_bar{110, 100, 20, 20};
    // The edit runs on a freshly shown scheme of gauge, bar, gauge. The three boxes are what
    // indexes 0, 1 and 2 must hold afterwards.
    struct edit_case {
        char const* what;
        std::function<void(msch_canvas&)> edit;
        box first, bar, last;
    } const cases[] = {
        {"shown and handed back", [](msch_canvas& c) { c.take_scheme(); }, narrow, {100, 100, 20, 20}, off},
        {"clicked and released",
         [](msch_canvas& c) {
             c.press({10, 10}, true, false);
             // One pixel is inside the dead zone, so the gesture remains a click: it selects, and
             // it must not fit the element.
             c.move({11, 11});
             c.release();
         },
         narrow,
         {100, 100, 20, 20},
         off},
        {"raised to the top",
         [](msch_canvas& c) {
             c.select(0, false);
             // Up and then down brings the gauge back to index 0, so the expectations by index
             // still apply after the reordering.
             c.zorder_selected(msch_zorder::up);
             c.zorder_selected(msch_zorder::down);
         },
         narrow,
         {100, 100, 20, 20},
         off},
        {"the bar dragged",
         [](msch_canvas& c) {
             c.press({105, 105}, true, false);
             c.move({115, 105});
             c.release();
         },
         narrow, moved_bar, off},
        {"the first moved by a key",
         [](msch_canvas& c) {
             c.select(0, false);
             c.key(hl::VK_RIGHT, false, false);
         },
         {1, 0, 40, 40},
         {100, 100, 20, 20},
         off},
        {"the last edited on the panel",
         [](msch_canvas& c) {
             c.select(2, false);
             c.refit_selected();
         },
         narrow,
         {100, 100, 20, 20},
         {232, 400, 40, 40}},
    };
    for (auto const& k : cases) {
        show({gauge(0, 0), bar(100, 100, 20, 20), gauge(250, 400)});
        k.edit(c);
        // Painting comes before the comparison so that a paint which fitted elements by itself
        // would be caught as well.
        paint();
        EXPECT_EQ(at(0), k.first) << k.what;
        EXPECT_EQ(at(1), k.bar) << k.what;
        EXPECT_EQ(at(2), k.last) << k.what;
    }
}

TEST_F(canvas_fixture, delete_removes_the_selection_whatever_its_order)
{
    std::vector<msch_element> six;
    // The heights 5 to 10 identify the elements after indexes have shifted.
    for (int i = 0; i < 6; ++i)
        six.push_back(bar(10 * i, 10 * i, 5, 5 + unsigned(i)));
    show(six);
    // The order 2, 5, 0 is neither rising nor falling. Erasing one by one in that order without
    // allowing for the shift would hit the wrong elements. Indexes 1, 3 and 4 must survive, with
    // heights 6, 8 and 9.
    c.select(2, false);
    c.select(5, true);
    c.select(0, true);
    EXPECT_TRUE(c.key(hl::VK_DELETE, false, false));
    ASSERT_EQ(c.scheme().size(), 3u);
    EXPECT_EQ(at(0).height, 6);
    EXPECT_EQ(at(1).height, 8);
    EXPECT_EQ(at(2).height, 9);
    EXPECT_TRUE(c.selection().empty());
    // An element index of -1 tells the host that no element is selected.
    EXPECT_EQ(host.navs.back(), std::make_pair(0, -1));
}

TEST_F(canvas_fixture, copy_and_paste_between_schemes_up_to_the_limit)
{
    show({bar(10, 10, 20, 20), bar(50, 50, 20, 20), bar(90, 90, 20, 20)});
    // The clipboard follows the order of selection, so the element at (90, 90) is first and the
    // one at (10, 10) second.
    c.select(2, false);
    c.select(0, true);
    EXPECT_TRUE(c.key('C', true, false));

    // One place is left for two copied elements. The first is pasted and selected, the second is
    // dropped with a note, and the key still counts as handled.
    std::vector<msch_element> full(msch::MAX_ELEMENTS_SMALL - 1, bar(200, 400, 5, 5));
    show(full, 1);
    EXPECT_TRUE(c.key('V', true, false));
    ASSERT_EQ(c.scheme().size(), msch::MAX_ELEMENTS_SMALL);
    EXPECT_EQ(box_of(c.scheme()[msch::MAX_ELEMENTS_SMALL - 1]), (box{110, 110, 20, 20})) << "first of the clipboard";
    EXPECT_EQ(host.notes, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
    EXPECT_EQ(c.selection(), std::vector<unsigned>{msch::MAX_ELEMENTS_SMALL - 1});

    // With room for both, the shift grows by 20 for each pasted element: 90 + 20 is 110 for the
    // first and 10 + 40 is 50 for the second. It starts again from 20, whatever was pasted before.
    show({});
    c.key('V', true, false);
    ASSERT_EQ(c.scheme().size(), 2u);
    EXPECT_EQ(at(0), (box{110, 110, 20, 20}));
    EXPECT_EQ(at(1), (box{50, 50, 20, 20}));
    EXPECT_FALSE(c.key('V', false, false)) << "without Ctrl";
}

TEST_F(canvas_fixture, toolbar_drop)
{
    // Channel 3 is both an input and an analog output here, while 9 is an input alone. The dropped
    // sensor is expected on 9.
    d.dsc_input = {3, 9};
    d.aout = {3};
    show({});
    struct drop_case {
        bool is_elem;
        K::value_type kind;
        unsigned size, chan;
    } const cases[] = {
        {false, K::bar, 0, 0},
        {true, K::icon, 1, 9},
        {true, K::control, 2, 118},
        {true, K::command, 3, 0},
    };
    // The drops build up in one scheme, so size is a running count. The first case is no element
    // and adds nothing; after each of the others the new element is last and is the sole
    // selection.
    for (auto const& k : cases) {
        c.drop(k.is_elem, int(k.kind), {30, 40});
        ASSERT_EQ(c.scheme().size(), k.size) << int(k.kind);
        if (k.size) {
            msch_element const& e = c.scheme()[k.size - 1];
            EXPECT_EQ(e.type().value(), k.kind);
            EXPECT_EQ(e.chan(), k.chan);
            EXPECT_EQ(e.left(), 30);
            EXPECT_EQ(c.selection(), std::vector<unsigned>{k.size - 1});
        }
    }
    EXPECT_EQ(c.scheme()[0].icon().value(), msch_icon_definition::sensor);
    EXPECT_EQ(c.scheme()[1].digits(), 5u);

    // A drop on a full scheme changes nothing and gives one note. The list holds just that note,
    // so the drops before it were silent.
    show(std::vector<msch_element>(msch::MAX_ELEMENTS_SMALL, bar(0, 0, 5, 5)));
    c.drop(true, int(K::bar), {30, 40});
    EXPECT_EQ(c.scheme().size(), msch::MAX_ELEMENTS_SMALL);
    EXPECT_EQ(host.notes, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
}

TEST_F(canvas_fixture, zorder_and_align)
{
    show({bar(10, 10, 20, 20), bar(50, 60, 40, 30), bar(100, 100, 10, 10)});
    c.select(0, false);
    // The selection goes with the element: index 0 becomes 2 at the top, and one step down makes
    // it 1. From here the order is the 40x30 bar, the 20x20 bar, the 10x10 bar.
    c.zorder_selected(msch_zorder::top);
    EXPECT_EQ(at(2), (box{10, 10, 20, 20}));
    EXPECT_EQ(c.selection(), std::vector<unsigned>{2});
    c.zorder_selected(msch_zorder::down);
    EXPECT_EQ(at(1), (box{10, 10, 20, 20}));
    EXPECT_EQ(at(2), (box{100, 100, 10, 10}));

    c.select(2, false);
    c.select(0, true); // the reference: selected last
    // The reference's right edge is 50 + 40 = 90, so the 10 wide bar goes to 80. Its vertical
    // centre is 60 + 15 = 75, so the bar's top becomes 70.
    c.align_selected(msch_align::right, false);
    EXPECT_EQ(at(2).left, 80);
    c.align_selected(msch_align::vcenter, false);
    EXPECT_EQ(at(2).top, 70);
    // With true the plan is the reference and both elements move: 452 - 10 is 442 and 452 - 30 is
    // 422.
    c.align_selected(msch_align::bottom, true);
    EXPECT_EQ(at(2).top, 442) << "kept inside the plan";
    EXPECT_EQ(at(0).top, 422);

    c.select(1, false);
    c.align_selected(msch_align::left, false);
    EXPECT_EQ(at(1).left, 10) << "one element aligns only on the plan";
}

TEST_F(canvas_fixture, hints_preview_states_and_sample_values)
{
    msch_element trend = bar(10, 10, 220, 120);
    trend.set_type(K::trend);
    msch_element banner = bar(10, 200, 60, 40);
    banner.set_type(K::banner);
    show({trend, banner});
    c.set_hover(0);
    // A trend's hint is its name followed by four entries, each reading as none here.
    EXPECT_EQ(c.hint(), c.scheme()[0].name() + L" (нет; нет; нет; нет)");

    c.select(1, false);
    EXPECT_EQ(c.preview_states(), MSCH_BANNER_STATES);
    // The preview is written to the state counter of the selected element, the same field that
    // decides which banner item is painted.
    c.set_preview(2);
    EXPECT_EQ(c.scheme()[1].state_counter(), 2u);
    c.select(0, false);
    EXPECT_EQ(c.preview_states(), 0u);

    msch_element value = bar(0, 0, 10, 10);
    value.set_type(K::value);
    // For a value element the digits count every character, sign and point included: "-12.3" is
    // five. The large status below shows six characters although its digits are still 5, and 20
    // digits show the whole sample with no padding.
    value.set_digits(5);
    EXPECT_EQ(c.sample_value_text(value), L"-12.3");
    value.set_type(K::status);
    value.set_size_mode(msch_status_size_mode::large);
    EXPECT_EQ(c.sample_value_text(value), L"-12.34");
    value.set_type(K::value);
    value.set_digits(20);
    EXPECT_EQ(c.sample_value_text(value), L"-12.345678");
}

namespace {

namespace fs = std::filesystem;

// A budget of background memory that leaves only `free` bytes.
struct tight_memory : msch_back_mem {
    // Read again on each query, so a test can lower it after the scheme has been handed to the
    // canvas and the next load sees the new limit.
    unsigned free = 0;
    unsigned free_back_mem() const override { return free; }
};

// Pictures in a fresh folder, written in the format asked for.
struct background_fixture : canvas_fixture {
    test_doubles::picture_folder pictures;
    // Refers into the folder object above, which therefore has to be declared first.
    fs::path const& dir = pictures.dir;

    std::wstring picture_file(char const* name, FREE_IMAGE_FORMAT fif, bool noisy = false)
    {
        return pictures.picture_file(name, fif, noisy, 272, 452);
    }
    static std::vector<std::uint8_t> read(fs::path const& file) { return test_doubles::picture_folder::read(file); }
};

} // namespace

// PNG and JPEG pictures become the scheme's indexed background of the plan's size; the path is
// remembered, and an empty path removes the bytes but keeps the path for loading again.
TEST_F(background_fixture, loads_png_and_jpeg_and_removes)
{
    for (auto [name, fif] : {std::pair{"a.png", FIF_PNG}, std::pair{"b.jpg", FIF_JPEG}}) {
        SCOPED_TRACE(name);
        // Scheme 1 is used so that the path is proved to be stored under the shown scheme's index.
        show({bar(10, 10, 30, 10)}, 1);
        std::wstring const file = picture_file(name, fif);
        ASSERT_TRUE(c.set_background(file));
        EXPECT_TRUE(host.notes.empty());
        ASSERT_TRUE(c.has_background());
        EXPECT_EQ(c.background()->width(), 272);
        EXPECT_EQ(c.background()->height(), 452);
        EXPECT_EQ(c.back_path(1), file);
        std::vector<std::uint8_t> const png = c.scheme().back();
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        // In a PNG the colour type is at offset 25: 8 bytes of signature, 8 of chunk length and
        // name, 8 of width and height, 1 of bit depth. Type 3 means palette colours. A JPEG source
        // has to end up like this too.
        EXPECT_EQ(png[25], 3) << "palette colour type";
        EXPECT_EQ(c.take_scheme().back(), png);

        ASSERT_TRUE(c.set_background(L""));
        EXPECT_FALSE(c.has_background());
        EXPECT_TRUE(c.scheme().back().empty());
        EXPECT_EQ(c.back_path(1), file);
    }
}

// A picture that cannot be read or does not fit the controller's memory is told, and the scheme
// keeps its background and path.
TEST_F(background_fixture, refused_pictures_leave_the_scheme_as_it_was)
{
    tight_memory budget;
    budget.free = 1u << 20;
    msch s;
    s.set_back_mem(&budget);
    // Set directly instead of through show(), because the memory budget has to be attached to the
    // scheme first.
    c.set_scheme(d, s, 0);
    std::wstring const good = picture_file("good.png", FIF_PNG);
    ASSERT_TRUE(c.set_background(good));
    std::vector<std::uint8_t> const before = c.scheme().back();

    {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on disk before it is loaded.
        std::ofstream(dir / "junk.png") << "not a picture";
    }
    // The good picture was loaded with 1 MiB free. From here nothing more fits, which the readable
    // picture in the last case runs into.
    budget.free = 0;
    struct case_ {
        std::wstring path;
        std::wstring message_start;
    };
    for (auto const& [path, start] :
         {case_{(dir / "missing.png").wstring(), L""}, case_{(dir / "junk.png").wstring(), L""},
          case_{picture_file("second.png", FIF_PNG, true), L"Размер фонового изображения мнемосхемы превышен"}}) {
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        // Cleared for each case, so that the count of one below belongs to this load alone.
        host.notes.clear();
        EXPECT_FALSE(c.set_background(path));
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_FALSE(host.notes[0].empty());
        // The beginning of the message is compared, as far as the expected start goes, which
        // leaves the details after it open.
        EXPECT_EQ(host.notes[0].substr(0, start.size()), start);
        EXPECT_EQ(c.scheme().back(), before);
        EXPECT_TRUE(c.has_background());
        EXPECT_EQ(c.back_path(0), good);
    }
}

// The background is saved byte for byte; without one, or to a folder that does not exist,
// nothing is written.
TEST_F(background_fixture, saves_the_png_bytes)
{
    show({});
    fs::path const out = dir / "out.png";
    EXPECT_FALSE(c.save_background(out.wstring()));
    EXPECT_FALSE(fs::exists(out));

    // The source is a JPEG, but the scheme stores PNG data, so the saved file is compared with the
    // scheme's bytes and not with the source file.
    ASSERT_TRUE(c.set_background(picture_file("in.jpg", FIF_JPEG)));
    ASSERT_TRUE(c.save_background(out.wstring()));
    EXPECT_EQ(read(out), c.scheme().back());
    EXPECT_FALSE(c.save_background((dir / "no" / "out.png").wstring()));
}

} // namespace msch_canvas_test
