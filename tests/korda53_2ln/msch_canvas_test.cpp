#include "control_helpers.hpp"
#include "msch_helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/device_access.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/msch_canvas.hpp"
#include "kit/picture_files.hpp"
#include "kit/scheme53_canvas.hpp"
#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace k53_test {
namespace msch_canvas_test {

namespace {

namespace hl = ::htmlayout;
using element = msch::element;
using K = msch_element_definition;
using ::kit::canvas_box;
using ::kit::msch_align;
using ::kit::MSCH_LIMIT_TEXT;
using ::kit::msch_zorder;

using scheme53_canvas::blue;
using scheme53_canvas::none;
using scheme53_canvas::opaque;
using scheme53_canvas::recording_host;
using scheme53_canvas::red;

element make(K::value_type k, unsigned chan, int left, int top, unsigned w = 30, unsigned h = 20)
{
    return scheme_element(k, chan, left, top, w, h);
}

// The device's channels the pictures are drawn for: input 01.01 measures, the first input of the
// fourth module is a contact, the first two outputs switch and signal by light, external channels 1-3 are analog,
// discrete and an output.
constexpr unsigned AIN = 0, DIN = 48, OUT = 340, LAMP = 341, PWM = 342, EXT_A = 212, EXT_D = 213, EXT_O = 214,
                   REG = 501, CALC = 188;

struct canvas_fixture : ::testing::Test {
    korda53_2ln d;
    recording_host host;
    msch_canvas c{msch_plan_profile(), host};
    hl::image picture{PLAN_WIDTH, PLAN_HEIGHT};

    canvas_fixture()
    {
        EXPECT_TRUE(is_discrete_input(d, int(DIN)));
        d.outs()[0][0].set_type(out_type_definition::discrete);
        d.outs()[0][1].set_type(out_type_definition::signal);
        d.outs()[0][2].set_type(out_type_definition::pwm);
        for (unsigned i = 0; i < 3; ++i) {
            d.exts()[i].set_devnum(1);
            d.exts()[i].set_type(extern_chan_type(i));
        }
    }
    void show(std::vector<element> const& elements, int index = 0)
    {
        msch s;
        for (auto const& e : elements)
            s.push_back(e);
        c.set_scheme(d, s, index);
        paint();
    }
    void paint() { c.paint(picture); }
    hl::color px(int x, int y) const { return picture.pixel(x, y); }
    canvas_box box(unsigned i) const { return c.box(i); }
    element const& at(unsigned i) const { return c.scheme()[i]; }
};

} // namespace

// Each kind and each channel kind of a value draws its own picture in its own box; pixels at
// chosen points show it.
TEST_F(canvas_fixture, every_kind_draws_its_picture)
{
    element stream_up = opaque(make(K::stream, 0, 10, 10, 20, 10));
    element stream_clear = stream_up;
    stream_clear.set_transparent(true);
    element banner = opaque(make(K::banner, 0, 10, 10, 10, 5));
    banner.set_text(L"ABCD");
    element bar_up = opaque(make(K::bar, 0, 10, 10, 40, 40));
    element bar_left = bar_up;
    bar_left.set_dir(msch_dir_definition::left);
    element trend = make(K::trend, 0, 10, 10, 160, 100);
    trend.set_color(0x0000FF);
    element gauge = opaque(make(K::gauge, AIN, 10, 10, 100, 120));
    element analog = opaque(make(K::value, AIN, 10, 10));
    analog.set_digits(4);
    element reg = opaque(make(K::value, REG, 10, 10));
    reg.set_font(2);
    element contact = opaque(make(K::value, DIN, 10, 10));
    element ext_contact = opaque(make(K::value, EXT_D, 10, 10));
    element out = opaque(make(K::value, OUT, 10, 10));
    element ext_out = opaque(make(K::value, EXT_O, 10, 10));
    element pwm = opaque(make(K::value, PWM, 10, 10));
    element lamp = opaque(make(K::value, LAMP, 10, 10));
    element sign = opaque(make(K::icon, DIN, 10, 10));
    element pump = opaque(make(K::icon, OUT, 10, 10));
    element valve_left = opaque(make(K::icon, OUT, 10, 10));
    valve_left.set_icon(msch_icon_definition::valve);
    valve_left.set_dir(msch_dir_definition::left);
    element reg_valve = opaque(make(K::icon, REG, 10, 10));
    element control = opaque(make(K::control, 2, 10, 10));
    control.set_font(2);

    struct pixel_case {
        char const* what;
        element e;
        canvas_box drawn;
        std::vector<std::pair<hl::point, hl::color>> pixels;
    };
    std::vector<pixel_case> const cases = {
        {"stream set up, 10 high: strips 3, 3, 3, 1",
         stream_up,
         {10, 10, 30, 20},
         {{{20, 11}, red}, {{20, 14}, blue}, {{20, 17}, blue}, {{20, 19}, red}, {{20, 20}, none}}},
        {"transparent stream: only the lit strips",
         stream_clear,
         {10, 10, 30, 20},
         {{{20, 11}, red}, {{20, 14}, none}}},
        {"banner grows to its text", banner, {10, 10, 42, 18}, {{{40, 11}, blue}, {{43, 11}, none}}},
        {"bar up: the top quarter is background", bar_up, {10, 10, 50, 50}, {{{30, 12}, blue}, {{30, 40}, red}}},
        {"bar left: the left quarter is background", bar_left, {10, 10, 50, 50}, {{{12, 30}, blue}, {{40, 30}, red}}},
        {"transparent trend: frame, no background", trend, {10, 10, 170, 110}, {{{10, 60}, red}, {{14, 14}, none}}},
        {"gauge: background and circle below the top", gauge, {10, 10, 110, 130}, {{{12, 12}, blue}}},
        {"analog value: firm size plus 6", analog, {10, 10, 55, 26}, {{{53, 24}, blue}, {{56, 24}, none}}},
        {"value on a regulator: the font box", reg, {10, 10, 115, 34}, {{{113, 32}, blue}}},
        {"contact", contact, {10, 10, 111, 40}, {{{20, 35}, red}, {{20, 25}, blue}}},
        {"external contact", ext_contact, {10, 10, 111, 40}, {{{20, 35}, red}}},
        {"switching output", out, {10, 10, 84, 40}, {{{16, 22}, red}, {{12, 12}, blue}}},
        {"external output counts as switching", ext_out, {10, 10, 84, 40}, {{{16, 22}, red}}},
        {"PWM output: only the background", pwm, {10, 10, 84, 40}, {{{16, 22}, blue}}},
        {"signal lamp: the circle", lamp, {10, 10, 84, 40}, {{{47, 12}, red}, {{16, 22}, blue}}},
        {"sign on a contact: a circle of radius 8", sign, {10, 10, 26, 26}, {{{18, 18}, blue}, {{27, 18}, none}}},
        {"pump on an output", pump, {10, 10, 42, 42}, {{{26, 26}, blue}}},
        {"valve set to the left lies", valve_left, {10, 10, 39, 33}, {}},
        {"valve of a regulator", reg_valve, {10, 10, 33, 39}, {}},
        {"regulator faceplate: the font box", control, {10, 10, 115, 34}, {{{113, 32}, blue}}},
    };
    for (auto const& t : cases) {
        SCOPED_TRACE(t.what);
        show({t.e});
        EXPECT_EQ(box(0), t.drawn);
        for (auto const& [p, want] : t.pixels)
            EXPECT_EQ(px(p.x, p.y), want) << p.x << "," << p.y;
    }
}

// A valve set to the left is the one set to the right turned by half a circle, not mirrored.
TEST_F(canvas_fixture, a_valve_set_left_is_turned_round)
{
    element right = opaque(make(K::icon, OUT, 100, 100));
    right.set_icon(msch_icon_definition::valve);
    right.set_dir(msch_dir_definition::right);
    element left = right;
    left.set_dir(msch_dir_definition::left);
    show({right});
    canvas_box const b = box(0);
    // Inked or not, pixel by pixel; edges may round differently.
    std::vector<bool> turned;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            turned.push_back(px(b.left + b.right - 1 - x, b.top + b.bottom - 1 - y).t < 128);
    show({left});
    ASSERT_EQ(box(0), b);
    std::size_t differ = 0;
    for (int y = b.top, i = 0; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x, ++i)
            differ += (px(x, y).t < 128) != turned[std::size_t(i)];
    EXPECT_LE(differ, turned.size() / 50);
    // Mirrored, the round actuator would be on the same side.
    EXPECT_NE(px(b.right - 4, (b.top + b.bottom) / 2), px(b.left + 3, (b.top + b.bottom) / 2));
}

// The sample number keeps digits + 2 characters; five digits on a regulator channel.
TEST(k53_msch_sample, value_text_follows_digits)
{
    struct case_ {
        unsigned chan, digits;
        std::wstring text;
    };
    for (auto const& t : {case_{AIN, 4, L"-12.34"}, case_{AIN, 8, L"-12.345679"}, case_{REG, 3, L"-12.345"}}) {
        element e = make(K::value, t.chan, 0, 0);
        e.set_digits(t.digits);
        EXPECT_EQ(sample_value(nullptr, e), t.text);
    }
}

// Hints name the channels: a trend its four (unset ones as "нет"), a faceplate its regulator.
TEST_F(canvas_fixture, hover_hint_describes_the_element)
{
    element trend = make(K::trend, 0, 10, 10, 160, 100);
    trend.tr().chans = {1, 0, 0, 0};
    element const control = make(K::control, 2, 300, 10);
    element const value = make(K::value, DIN, 10, 300);
    show({trend, control, value});
    c.set_hover(0);
    EXPECT_EQ(c.hint(), at(0).name() + L" (" + chan_name(d, 0) + L" ; нет ; нет ; нет )");
    c.set_hover(1);
    EXPECT_EQ(c.hint(), at(1).name() + L" (Регулятор 3)");
    c.set_hover(2);
    EXPECT_EQ(c.hint(), at(2).name() + L" (" + chan_name(d, int(DIN)) + L")");
}

// Selection frames: the alignment reference is red and thick, the others blue; only kinds other
// than values and icons get corner handles.
TEST_F(canvas_fixture, selection_frames_and_handles)
{
    show({make(K::bar, 0, 100, 100, 40, 40), make(K::bar, 0, 200, 100, 40, 40), make(K::icon, DIN, 300, 100)});
    c.select(0, false);
    c.select(1, true);
    paint();
    EXPECT_EQ(px(200, 120), hl::rgbt(205, 20, 20));
    EXPECT_EQ(px(100, 120), hl::rgbt(25, 20, 200));
    c.select(0, false);
    paint();
    EXPECT_EQ(px(96, 96), hl::rgbt(205, 20, 20)) << "handle at the top-left corner";
    c.select(2, false);
    paint();
    EXPECT_EQ(px(296, 96), none) << "no handles on an icon";
}

// The plan is 613 x 471: moving, aligning and resizing keep elements inside it.
TEST_F(canvas_fixture, alignment_to_the_plan_and_to_the_reference)
{
    struct case_ {
        int command;
        int left, top;
    };
    element g = make(K::bar, 0, 100, 100, 40, 30);
    element wide = make(K::bar, 0, 100, 100, 41, 30);
    for (auto const& [cmd, left, top] :
         {case_{0x80, 0, 100}, case_{0x81, 573, 100}, case_{0x84, 100, 441}, case_{0x85, 100, 220}}) {
        show({g});
        c.select(0, false);
        c.align_selected(msch_align(cmd & 0x7F), true);
        EXPECT_EQ(at(0).left(), left) << cmd;
        EXPECT_EQ(at(0).top(), top) << cmd;
    }
    show({wide});
    c.select(0, false);
    c.align_selected(msch_align::hcenter, true);
    EXPECT_EQ(at(0).left(), 286);

    // Relative: on the element selected last; one element alone does not move.
    show({make(K::bar, 0, 10, 10, 40, 30), make(K::bar, 0, 200, 50, 60, 30)});
    c.select(0, false);
    c.align_selected(msch_align::right, false);
    EXPECT_EQ(at(0).left(), 10);
    c.select(1, true);
    c.align_selected(msch_align::right, false);
    EXPECT_EQ(at(0).left(), 220);
    c.align_selected(msch_align::vcenter, false);
    EXPECT_EQ(at(0).top(), 50);
}

// Dragging moves after the dead zone, corners resize within the plan, and a turned-over box is
// turned back on release; gauges keep their proportion.
TEST_F(canvas_fixture, drag_moves_and_resizes)
{
    show({make(K::bar, 0, 100, 100, 40, 40), make(K::gauge, 0, 300, 100, 30, 30)});
    c.refit();
    EXPECT_EQ(at(1).width(), 40u);
    EXPECT_EQ(at(1).height(), 60u);

    c.press({110, 110}, true, false);
    c.move({113, 112});
    EXPECT_EQ(at(0).left(), 100) << "within the dead zone";
    c.move({120, 130});
    c.release();
    EXPECT_EQ(at(0).left(), 107) << "the wiggle inside the dead zone is not made up";
    EXPECT_EQ(at(0).top(), 118);
    paint();

    // Bottom-right corner below the plan's bottom: the step is undone.
    c.press({147, 158}, true, false);
    EXPECT_EQ(c.handle(), 2);
    c.move({147, 500});
    EXPECT_EQ(at(0).height(), 40u);
    c.release();
    paint();
    // Dragging the top-left corner past the right edge turns the box over on release.
    c.press({107, 118}, true, false);
    ASSERT_EQ(c.handle(), 0);
    c.move({170, 118});
    c.release();
    EXPECT_EQ(at(0).left(), 147);
    EXPECT_EQ(at(0).width(), 23u);

    // A gauge resized to 300 x 100 becomes 100 x 120.
    element& gauge = c.edit_scheme()[1];
    gauge.set_width(300);
    gauge.set_height(100);
    c.refit();
    EXPECT_EQ(at(1).width(), 100u);
    EXPECT_EQ(at(1).height(), 120u);
}

// Drops add elements of the button's kind up to the element limit of the mode; a value that is no
// kind gives an element of kind none.
TEST_F(canvas_fixture, drop_up_to_the_limit)
{
    struct case_ {
        bool doubled;
        unsigned limit;
    };
    for (auto [doubled, limit] : {case_{false, 50}, case_{true, 100}}) {
        general g = d.gen();
        g.set_double_msch(doubled);
        d.set_gen(g);
        show({});
        c.drop(true, int(K::gauge), {100, 50});
        ASSERT_EQ(c.scheme().size(), 1u);
        EXPECT_EQ(at(0).type().value(), K::gauge);
        EXPECT_EQ(at(0).left(), 100);
        EXPECT_EQ(at(0).digits(), 5u);
        EXPECT_EQ(c.selection(), std::vector<unsigned>{0});
        c.drop(true, 42, {10, 10});
        EXPECT_EQ(at(1).type().value(), K::none);
        c.drop(false, 2, {10, 10});
        EXPECT_EQ(c.scheme().size(), 2u) << "a layer button adds nothing";
        while (c.scheme().size() < limit)
            c.drop(true, int(K::bar), {10, 10});
        host.notes.clear();
        c.drop(true, int(K::bar), {10, 10});
        EXPECT_EQ(c.scheme().size(), limit);
        EXPECT_EQ(host.notes, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
    }
}

// Copy and paste shift each pasted element by 20 more; pasting stops at the limit with one message.
TEST_F(canvas_fixture, copy_and_paste_within_the_limit)
{
    std::vector<element> many(48, make(K::bar, 0, 10, 10));
    many.push_back(make(K::bar, 0, 100, 100));
    many.push_back(make(K::banner, 0, 200, 100, 40, 20));
    show(many);
    c.select(48, false);
    c.select(49, true);
    EXPECT_TRUE(c.key('C', true, false));
    c.key(hl::VK_DELETE, false, false);
    EXPECT_EQ(c.scheme().size(), 48u);
    EXPECT_TRUE(c.key('V', true, false));
    ASSERT_EQ(c.scheme().size(), 50u);
    EXPECT_EQ(at(48).left(), 120);
    EXPECT_EQ(at(49).left(), 240);
    EXPECT_EQ(at(49).type().value(), K::banner);
    c.key(hl::VK_DELETE, false, false);
    c.key('V', true, false);
    EXPECT_EQ(c.scheme().size(), 50u);
    EXPECT_EQ(host.notes, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
}

// Layer commands swap the single selected element through the scheme; the ends change nothing.
TEST_F(canvas_fixture, layer_commands)
{
    auto order = [&] {
        std::vector<int> o;
        for (unsigned i = 0; i < c.scheme().size(); ++i)
            o.push_back(at(i).left());
        return o;
    };
    show({make(K::bar, 0, 1, 0), make(K::bar, 0, 2, 0), make(K::bar, 0, 3, 0)});
    c.select(2, false);
    c.zorder_selected(msch_zorder::up);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    c.zorder_selected(msch_zorder::bottom);
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(c.selection(), std::vector<unsigned>{0});
    c.zorder_selected(msch_zorder::down);
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    c.zorder_selected(msch_zorder::top);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
}

// Arrow keys move the selection (by 10 with Ctrl); with Shift one element is resized, several move.
TEST_F(canvas_fixture, arrow_keys)
{
    show({make(K::bar, 0, 100, 100, 40, 40), make(K::bar, 0, 200, 100, 40, 40)});
    c.select(0, false);
    c.key(hl::VK_RIGHT, true, false);
    EXPECT_EQ(at(0).left(), 110);
    c.key(hl::VK_DOWN, false, true);
    EXPECT_EQ(at(0).height(), 41u);
    c.select(1, true);
    c.key(hl::VK_LEFT, false, true);
    EXPECT_EQ(at(0).left(), 109);
    EXPECT_EQ(at(1).left(), 199);
    EXPECT_EQ(at(0).width(), 40u);
}

namespace {

struct background_fixture : canvas_fixture {
    test_doubles::picture_folder pictures;
    std::wstring picture(char const* name, FREE_IMAGE_FORMAT fif, bool noisy = false)
    {
        return pictures.picture_file(name, fif, noisy, PLAN_WIDTH, PLAN_HEIGHT);
    }
};

} // namespace

// A picture becomes an indexed PNG of the plan's size; one over 32768 bytes is refused with its
// excess and the scheme keeps its picture and path; the bytes are saved unchanged.
TEST_F(background_fixture, loads_refuses_and_saves)
{
    show({}, 2);
    std::wstring const good = picture("good.bmp", FIF_BMP);
    ASSERT_TRUE(c.set_background(good));
    ASSERT_TRUE(c.has_background());
    EXPECT_EQ(c.background()->width(), PLAN_WIDTH);
    EXPECT_EQ(c.background()->height(), PLAN_HEIGHT);
    EXPECT_EQ(c.back_path(2), good);
    auto const before = c.scheme().back();

    EXPECT_FALSE(c.set_background(picture("noise.png", FIF_PNG, true)));
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].substr(0, 47), L"Размер фонового изображения мнемосхемы превышен");
    EXPECT_EQ(c.scheme().back(), before);
    EXPECT_EQ(c.back_path(2), good);

    auto const out = pictures.dir / "saved.png";
    ASSERT_TRUE(c.save_background(out.wstring()));
    EXPECT_EQ(test_doubles::picture_folder::read(out), std::vector<std::uint8_t>(before.begin(), before.end()));
    EXPECT_FALSE(c.save_background((pictures.dir / "no" / "saved.png").wstring()));
}

} // namespace msch_canvas_test
} // namespace k53_test
