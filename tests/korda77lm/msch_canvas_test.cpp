// The scheme canvas of this module: its thirteen element kinds, the gauge by firmware, the status
// of each output type, the valve's box, arranging and the drop limit.
#include "helpers.hpp"
#include "kit/scheme46_canvas.hpp"
#include "model/discrete_input.hpp"
#include "model/mimic_element.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace k77lm_test {
namespace msch_canvas_test {

namespace {

using K = msch_element_definition;
using T = out_type_definition;
using scheme46_canvas::coloured_element;

// Channels of each class.
enum : unsigned {
    CONTACT = 0,      // an internal board's contact input
    ANALOG = 50,      // the first universal input of the first expansion module
    EXT_ANALOG = 98,  // external channel В01
    EXT_OUT = 99,     // external channel В02, discrete, working as an output
    SIGNAL = 122,     // Выход W1.01
    REGULATION = 123, // Выход W1.02
    BLOCK = 124,      // Выход W1.03
    START = 125,      // Выход W1.04
    NO_CHANNEL = 400,
};

korda77lm configured(modif::version const& ver = v1_2)
{
    korda77lm d;
    modif m = d.mod();
    m.set_ver(ver);
    m.set_ex_boards(1);
    m.set_ext_inp(0, ext_kind(5));
    d.set_mod(m);
    d.inps()[5][0]->set_enabled(true);
    d.inps()[5][0]->set_posit(L"Котёл");
    T::value_type const types[] = {T::signal, T::discrete, T::block, T::start};
    for (unsigned i = 0; i < 4; ++i) {
        d.outs()[i].set_enabled(true);
        d.outs()[i].set_type(types[i]);
        d.outs()[i].set_posit(L"Насос");
    }
    d.exts()[0].set_enabled(true);
    d.exts()[0].set_sc(scale(0, 100));
    d.exts()[1].set_enabled(true);
    d.exts()[1].set_type(extern_chan_type_definition::discrete);
    d.exts()[1].set_out(true);
    d.cycle()[0].set_enabled(true);
    d.cmds()[0].set_enabled(true);
    return d;
}

struct canvas : scheme46_canvas::canvas_test<korda77lm> {
    canvas() : canvas_test(configured()) {}

    // The first row drawn in column x, from y on; -1 for none.
    int first_row(int x, int y = 0) const
    {
        for (; y < 452; ++y)
            if (picture.pixel(x, y).t != 255)
                return y;
        return -1;
    }
};

TEST_F(canvas, every_kind_draws_by_its_number_inside_its_box)
{
    struct kind_case {
        unsigned code;
        unsigned chan;
        bool draws;
    } const cases[] = {
        {0, ANALOG, false}, {1, ANALOG, true},  {1, NO_CHANNEL, false}, {2, CONTACT, true}, {3, ANALOG, true},
        {4, ANALOG, true},  {5, ANALOG, true},  {6, ANALOG, true},      {8, SIGNAL, true},  {9, ANALOG, true},
        {10, ANALOG, true}, {11, ANALOG, true}, {12, 0, true},          {13, 0, true},      {8, NO_CHANNEL, false},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << k.code << " on " << k.chan);
        auto const kind = enum_of_code<K>(k.code).value();
        ASSERT_EQ(code_of(msch_element::kind_t(kind)), k.code);
        msch_element e = coloured_element(kind, k.chan, 20, 20, 140, 120);
        e.set_transparent(true);
        e.bitems()[0].is_transparent = true;
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[0].text1 = L"Авария";
        e.set_text(L"Пуск");
        e.set_chan_param(msch_chan_param_type_definition::name);
        show(fitted(e));
        canvas_box const b = c.box(0);
        EXPECT_EQ(drawn(b.left, b.top, b.right - 1, b.bottom - 1), k.draws);
        EXPECT_FALSE(drawn(b.right + 2, b.top, 271, 451)) << "nothing right of the box";
        EXPECT_FALSE(drawn(0, b.bottom + 2, 271, 451)) << "nothing below the box";
    }
    // The trend has no number here, and no drawer.
    EXPECT_EQ(K::all().second - K::all().first, 13);
    EXPECT_EQ(module_plan_profile().drawers[K::trend], nullptr);
    EXPECT_EQ(module_plan_profile().width, 272);
    EXPECT_EQ(module_plan_profile().height, 452);
}

// The dial stands 19 below its radius before firmware 1.01 and 5 below from it: the top tick
// (r + r / 15 + 3 above the centre) starts 14 rows lower on the older firmware.
TEST_F(canvas, gauge_dial_by_firmware)
{
    msch_element gauge = coloured_element(K::gauge, ANALOG, 20, 40, 100, 100);
    gauge.set_transparent(true);
    int top[2];
    for (bool old : {false, true}) {
        d = configured(old ? v1_0 : v1_1);
        show(gauge);
        top[old] = first_row(70);
    }
    // r = 47, centre 40 + 47 + 5 = 92, the tick 53.13 above it.
    EXPECT_EQ(top[0], 38);
    EXPECT_EQ(top[1], top[0] + 14);
}

// A status element shows the type letter of a signal or regulation output only; "ОТКЛ" always. (A
// start output's button symbol covers the letter's place.)
TEST_F(canvas, status_letter_by_output_type)
{
    struct type_case {
        unsigned chan;
        bool letter;
    } const cases[] = {{SIGNAL, true}, {REGULATION, true}, {BLOCK, false}};
    for (auto const& k : cases) {
        SCOPED_TRACE(k.chan);
        msch_element e = coloured_element(K::status, k.chan, 0, 100, 136, 50);
        e.set_transparent(true);
        show(e);
        canvas_box const b = c.box(0);
        int const cx = b.left + 48, cy = (b.top + b.bottom) / 2 + 10;
        EXPECT_EQ(b.right - b.left, 136);
        // Texts stand on their anchor's line: the letter's at cy - 5, "ОТКЛ"'s at cy + 10.
        EXPECT_EQ(drawn(cx + 28, cy - 16, cx + 40, cy - 8), k.letter);
        EXPECT_TRUE(drawn(cx + 28, cy - 1, cx + 60, cy + 6)) << "ОТКЛ";
    }
}

// A small valve: 23 x 29 upright, 29 x 23 on its side with the actuator at the right end.
TEST_F(canvas, valve_box_by_direction)
{
    using D = msch_dir_definition;
    for (auto const& [dir, w, h] : std::initializer_list<std::tuple<D::value_type, int, int>>{
             {D::up, 23, 29}, {D::down, 23, 29}, {D::right, 29, 23}, {D::left, 29, 23}}) {
        SCOPED_TRACE(int(dir));
        msch_element e = coloured_element(K::icon, SIGNAL, 100, 100, 10, 10);
        e.set_icon(msch_icon_definition::valve);
        e.set_dir(dir);
        e.set_transparent(true);
        show(fitted(e));
        canvas_box const b = c.box(0);
        EXPECT_EQ(b.right - b.left, w);
        EXPECT_EQ(b.bottom - b.top, h);
        EXPECT_TRUE(drawn(b.left, b.top, b.right - 1, b.bottom - 1));
    }
}

TEST_F(canvas, align_and_z_order)
{
    msch s;
    s.push_back(coloured_element(K::bar, ANALOG, 10, 10, 40, 40));
    s.push_back(coloured_element(K::bar, ANALOG, 60, 80, 30, 20));
    c.set_scheme(d, s, 0);
    c.select(0, false);
    c.select(1, true);
    c.align_selected(msch_align::right, true);
    EXPECT_EQ(c.scheme()[0].left(), 272 - 40);
    EXPECT_EQ(c.scheme()[1].left(), 272 - 30);
    c.align_selected(msch_align::top, false);
    EXPECT_EQ(c.scheme()[0].top(), 80) << "on the element selected last";

    // One up on the last and one down on the first change nothing; to the bottom moves it first.
    c.select(1, false);
    c.zorder_selected(msch_zorder::up);
    EXPECT_EQ(c.scheme()[1].width(), 30u);
    c.zorder_selected(msch_zorder::bottom);
    EXPECT_EQ(c.scheme()[0].width(), 30u);
    EXPECT_EQ(c.selection(), std::vector<unsigned>{0});
    c.zorder_selected(msch_zorder::down);
    EXPECT_EQ(c.scheme()[0].width(), 30u);
}

// A press and a move within the dead zone leave the element; past it the element follows the mouse.
// A band drawn from an empty place selects the element it encloses.
TEST_F(canvas, drag_past_the_dead_zone_and_the_band)
{
    msch s;
    s.push_back(coloured_element(K::bar, ANALOG, 10, 10, 40, 40));
    s.push_back(coloured_element(K::bar, ANALOG, 100, 100, 30, 30));
    c.set_scheme(d, s, 0);
    // Hits are found in the boxes the last painting drew.
    c.paint(picture);
    c.press({20, 20}, true, false);
    c.move({23, 22});
    c.release();
    EXPECT_EQ(c.scheme()[0].left(), 10);
    EXPECT_EQ(c.scheme()[0].top(), 10);
    c.paint(picture);
    c.press({20, 20}, true, false);
    c.move({40, 50});
    c.release();
    EXPECT_EQ(c.scheme()[0].left(), 30);
    EXPECT_EQ(c.scheme()[0].top(), 40);

    c.paint(picture);
    c.press({90, 90}, true, false);
    c.move({140, 140});
    c.release();
    EXPECT_EQ(c.selection(), std::vector<unsigned>{1});
}

// The k-th pasted element is moved by 20 + 20 k; a paste stops at the scheme's limit with the notice.
TEST_F(canvas, paste_with_offsets_up_to_the_limit)
{
    msch s;
    s.push_back(coloured_element(K::bar, ANALOG, 10, 10, 40, 40));
    s.push_back(coloured_element(K::bar, ANALOG, 100, 60, 30, 30));
    c.set_scheme(d, s, 0);
    c.select(0, false);
    c.select(1, true);
    EXPECT_TRUE(c.key('C', true, false));
    EXPECT_TRUE(c.key('V', true, false));
    ASSERT_EQ(c.scheme().size(), 4u);
    EXPECT_EQ(c.scheme()[2].left(), 30);
    EXPECT_EQ(c.scheme()[2].top(), 30);
    EXPECT_EQ(c.scheme()[3].left(), 140);
    EXPECT_EQ(c.scheme()[3].top(), 100);
    EXPECT_EQ(c.selection(), std::vector<unsigned>{3});

    msch full;
    for (unsigned i = 0; i < 49; ++i)
        full.push_back(coloured_element(K::bar, ANALOG, 0, 0, 10, 10));
    c.set_scheme(d, full, 0);
    host.shown.clear();
    EXPECT_TRUE(c.key('V', true, false));
    EXPECT_EQ(c.scheme().size(), 50u);
    EXPECT_EQ(host.shown, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
}

TEST_F(canvas, drops_stop_at_the_limit)
{
    scheme46_canvas::expect_drops_stop_at_the_limit(d, c, host.shown);
}

// The ink of the rows y1..y2 of the box: its leftmost and rightmost columns, -1 for none.
std::pair<int, int> ink(::htmlayout::image const& p, canvas_box const& b, int y1, int y2)
{
    int l = -1, r = -1;
    for (int y = y1; y <= y2; ++y)
        for (int x = b.left; x < b.right; ++x)
            if (p.pixel(x, y).t != 255) {
                l = l < 0 ? x : std::min(l, x);
                r = std::max(r, x);
            }
    return {l, r};
}

// A stage or command names itself at the top; enabled, its sample lines stand at the left edge
// ("Стоп" and the duration for a stage, the time to run for a command), otherwise the inactive
// text is centred on the last line.
TEST_F(canvas, stage_and_command_by_their_state)
{
    struct state_case {
        K::value_type kind;
        bool enabled;
        bool stop_line;
    } const cases[] = {
        {K::cyclestage, true, true},
        {K::cyclestage, false, false},
        {K::command, true, false},
        {K::command, false, false},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.kind == K::command ? "command" : "stage") << " enabled " << k.enabled);
        d = configured();
        if (k.kind == K::command) {
            d.cmds()[0].set_enabled(k.enabled);
            d.cmds()[0].set_pos(L"Пуск");
        } else {
            d.cycle()[0].set_enabled(k.enabled);
            d.cycle()[0].set_pos(L"Пуск");
        }
        msch_element e = coloured_element(k.kind, 0, 10, 100, 200, 80);
        e.set_transparent(true);
        e.set_font(2);
        e.bitems()[0].color = 0x0000FF;
        show(fitted(e));
        canvas_box const b = c.box(0);
        int const h = 16, middle = (b.left + b.right) / 2;
        auto const [name_l, name_r] = ink(picture, b, b.top, b.top + h + 4);
        ASSERT_GE(name_l, 0) << "the name";
        EXPECT_LE(std::abs((name_l + name_r) / 2 - middle), 2) << "the name centred";
        EXPECT_EQ(ink(picture, b, b.bottom - 2 * h, b.bottom - h - 1).first >= 0, k.stop_line);
        auto const [last_l, last_r] = ink(picture, b, b.bottom - h, b.bottom - 1);
        ASSERT_GE(last_l, 0) << "the last line";
        if (k.enabled)
            EXPECT_LE(last_l, b.left + 9) << "from the left edge";
        else
            EXPECT_LE(std::abs((last_l + last_r) / 2 - middle), 2) << "centred";
    }
}

// The fan's preview state picks banner item 0 or 1 for its colours; the turning sense does not
// change the picture; transparent, it keeps its blades and loses its face.
TEST_F(canvas, fan_colours_by_preview_state)
{
    using ::htmlayout::rgbt;
    msch_element fan = coloured_element(K::icon, SIGNAL, 40, 40, 32, 32);
    fan.set_icon(msch_icon_definition::fan);
    // Colour numbers hold red in the low byte: red on green, blue on yellow.
    fan.bitems()[0].color = 0x0000FF, fan.bitems()[0].back_color = 0x00FF00;
    fan.bitems()[1].color = 0xFF0000, fan.bitems()[1].back_color = 0x00FFFF;
    auto count = [this](::htmlayout::color want) {
        unsigned n = 0;
        for (int y = 0; y < 452; ++y)
            for (int x = 0; x < 272; ++x)
                n += picture.pixel(x, y) == want;
        return n;
    };
    ::htmlayout::color const green = rgbt(0, 255, 0), yellow = rgbt(255, 255, 0);
    ::htmlayout::color const red = rgbt(255, 0, 0), blue = rgbt(0, 0, 255);
    std::vector<::htmlayout::color> pictures[2];
    for (unsigned state : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(state);
        fan.set_state_counter(state);
        for (auto sense : {msch_clockwise_definition::clockwise, msch_clockwise_definition::anti_clockwise}) {
            fan.set_clockwise(sense);
            show(fitted(fan));
            std::vector<::htmlayout::color> pixels;
            for (int y = 0; y < 452; ++y)
                for (int x = 0; x < 272; ++x)
                    pixels.push_back(picture.pixel(x, y));
            if (sense == msch_clockwise_definition::clockwise)
                pictures[state % 2] = pixels;
            else
                EXPECT_TRUE(pixels == pictures[state % 2]) << "the same either way";
        }
        bool const second = state % 2 == 1;
        EXPECT_GT(count(second ? yellow : green), 100u);
        EXPECT_EQ(count(second ? green : yellow), 0u);
        EXPECT_GT(count(second ? blue : red), 10u);
        EXPECT_EQ(count(second ? red : blue), 0u);
        canvas_box const b = c.box(0);
        EXPECT_FALSE(drawn(b.left + 33, 0, 271, 451)) << "inside the 32-point square";
        EXPECT_FALSE(drawn(0, b.top + 33, 271, 451));
    }
    fan.set_transparent(true);
    fan.set_state_counter(0);
    show(fitted(fan));
    EXPECT_EQ(count(green), 0u);
    EXPECT_GT(count(red), 10u);
}

// Corner handles resize the single selection: the bottom-right corner grows it by the step, a
// step past the plan's edge is undone, the top-left corner dragged past the right edge leaves a
// box at least one point wide inside the plan.
TEST_F(canvas, resize_by_the_corner_handles)
{
    msch s;
    s.push_back(coloured_element(K::bar, ANALOG, 100, 100, 40, 60));
    c.set_scheme(d, s, 0);
    c.select(0, false);
    c.paint(picture);
    c.press({140, 160}, true, false);
    EXPECT_EQ(c.handle(), 2);
    c.move({160, 170});
    EXPECT_EQ(c.scheme()[0].width(), 60u);
    EXPECT_EQ(c.scheme()[0].height(), 70u);
    c.move({300, 180});
    EXPECT_EQ(c.scheme()[0].width(), 60u) << "past the right edge: undone";
    EXPECT_EQ(c.scheme()[0].height(), 70u);
    c.release();
    EXPECT_EQ(c.scheme()[0].left(), 100);
    EXPECT_EQ(c.scheme()[0].top(), 100);

    c.paint(picture);
    c.press({100, 100}, true, false);
    EXPECT_EQ(c.handle(), 0);
    for (int x = 110; x <= 200; x += 10)
        c.move({x, 100});
    c.release();
    msch_element const& e = c.scheme()[0];
    EXPECT_GE(e.width(), 1u);
    EXPECT_LE(e.left() + int(e.width()), 272);
    EXPECT_EQ(e.height(), 70u);

    // The top-right corner: the width and the top follow, the bottom stays.
    c.paint(picture);
    canvas_box const b = c.box(0);
    c.press({b.right, b.top}, true, false);
    EXPECT_EQ(c.handle(), 1);
    c.move({b.right + 10, b.top - 20});
    c.release();
    EXPECT_EQ(c.scheme()[0].top(), 80);
    EXPECT_EQ(c.scheme()[0].top() + int(c.scheme()[0].height()), 170);
}

} // namespace

} // namespace msch_canvas_test
} // namespace k77lm_test
