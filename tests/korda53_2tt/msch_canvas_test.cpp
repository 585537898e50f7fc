// The scheme canvas on the compact layout: the picture of each element kind by this layout's
// channel numbers, the fit to 613 x 471, dragging, and the element limit of drops and pastes.
#include "helpers.hpp"

#include "family53/device_access.hpp"
#include "family53/general.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "family53/pages/msch_canvas.hpp"
#include "kit/scheme53_canvas.hpp"
#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace msch_canvas_test {

namespace {

namespace hl = ::htmlayout;
using element = msch::element;
using K = msch_element_definition;
using ::kit::canvas_box;
using ::kit::MSCH_LIMIT_TEXT;

using scheme53_canvas::blue;
using scheme53_canvas::none;
using scheme53_canvas::opaque;
using scheme53_canvas::recording_host;
using scheme53_canvas::red;

// The size given here is what the element asks for; several kinds ignore it and take the size of
// their font or picture, which is why the expected boxes below often differ from 30 x 20.
element make(K::value_type k, unsigned chan, int left, int top, unsigned w = 30, unsigned h = 20)
{
    element e;
    e.set_type(k);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// Input 01.01 measures a temperature, input 03.01 is a contact; outputs 01.01-01.03 switch, signal
// by light and modulate; output 02.01, the first of the second module, switches.
constexpr unsigned AIN = 0, DIN = 32, OUT = 104, LAMP = 105, PWM = 106, RELAY = 108, AOUT = 138, REG = 154, CYCLE = 162,
                   CALC = 80;

// The canvas is bound to the host, so the host must be declared before it. The device is built
// afresh for each test, and the output types set in the constructor decide the pictures expected
// of the OUT, PWM, LAMP and RELAY channels.
struct canvas_fixture : ::testing::Test {
    korda53_2tt d = boards_config(::korda53_2tt::firmware::v1_08);
    recording_host host;
    msch_canvas c{msch_plan_profile(), host};
    hl::image picture{PLAN_WIDTH, PLAN_HEIGHT};

    canvas_fixture()
    {
        // The contact, sign and stream cases rest on this input being discrete; if the board set
        // changed, this would name the cause before the pixels fail.
        EXPECT_TRUE(is_discrete_input(d, int(DIN)));
        d.outs()[0][0].set_type(out_type_definition::discrete);
        d.outs()[0][1].set_type(out_type_definition::signal);
        d.outs()[0][2].set_type(out_type_definition::pwm);
        d.outs()[1][0].set_type(out_type_definition::discrete);
    }
    // Replaces the whole scheme and paints at once, so boxes and pixels can be read right after
    // the call.
    void show(std::vector<element> const& elements)
    {
        msch s;
        for (auto const& e : elements)
            s.push_back(e);
        c.set_scheme(d, s, 0);
        paint();
    }
    void paint() { c.paint(picture); }
    hl::color px(int x, int y) const { return picture.pixel(x, y); }
    element const& at(unsigned i) const { return c.scheme()[i]; }
};

} // namespace

// Each of the nine kinds, and each kind of channel under a value or a pictogram, draws its own
// picture in its own box; pixels at chosen points show it.
TEST_F(canvas_fixture, every_kind_draws_its_picture)
{
    // A value's box follows its digits and font, not the 30 x 20 asked for: four digits in the
    // default font end at 55, 26.
    element analog = opaque(make(K::value, AIN, 10, 10));
    analog.set_digits(4);
    element calc = opaque(make(K::value, CALC, 10, 10));
    calc.set_digits(6);
    calc.set_font(1);
    element reg = opaque(make(K::value, REG, 10, 10));
    reg.set_font(2);
    element contact = opaque(make(K::value, DIN, 10, 10));
    element out = opaque(make(K::value, OUT, 10, 10));
    element relay = opaque(make(K::value, RELAY, 10, 10));
    element pwm = opaque(make(K::value, PWM, 10, 10));
    element lamp = opaque(make(K::value, LAMP, 10, 10));
    element aout = opaque(make(K::value, AOUT, 10, 10));
    element sign = opaque(make(K::icon, DIN, 10, 10));
    element pump = opaque(make(K::icon, OUT, 10, 10));
    // The copy is taken before the font is set, so the small pump stays as it was; the font turns
    // a 32 point pump into a 48 point one.
    element big_pump = pump;
    big_pump.set_font(1);
    element valve = opaque(make(K::icon, RELAY, 10, 10));
    valve.set_icon(msch_icon_definition::valve);
    // Direction swaps the sides of the valve: 23 x 29 standing becomes 29 x 23 lying.
    element valve_left = valve;
    valve_left.set_dir(msch_dir_definition::left);
    element reg_valve = opaque(make(K::icon, REG + 3, 10, 10));
    element no_pump = opaque(make(K::icon, AOUT, 10, 10));
    element cycle_sign = opaque(make(K::icon, CYCLE, 10, 10));
    // The box asked for is 10 x 5, too small for the text. The four letters widen it to 32 x 8, so
    // it ends at 42, 18.
    element banner = opaque(make(K::banner, AIN, 10, 10, 10, 5));
    banner.set_text(L"ABCD");
    element bar_up = opaque(make(K::bar, AIN, 10, 10, 40, 40));
    element bar_left = bar_up;
    bar_left.set_dir(msch_dir_definition::left);
    element gauge = opaque(make(K::gauge, AIN, 10, 10, 100, 120));
    // A height of 10 does not divide into whole strips of 3, so the last one is a single row at y
    // = 19. The input is a contact, as a stream needs a channel with two states.
    element stream_up = opaque(make(K::stream, DIN, 10, 10, 20, 10));
    // Left transparent on purpose, unlike the others, so that the inside of the frame must stay
    // unpainted. Two of the four pens have a channel, the zeros leave the other two out.
    element trend = make(K::trend, 0, 10, 10, 160, 100);
    trend.set_color(0x0000FF);
    trend.tr().chans = {1, 81, 0, 0};
    element control = opaque(make(K::control, 2, 10, 10));
    // With font 2 the faceplate takes 105 x 24, the same box as a value on a regulator in that
    // font; the small one in the default font takes 57 x 16.
    control.set_font(2);
    element small_control = opaque(make(K::control, 7, 10, 10));

    // The right and bottom of the box are exclusive: the stream's box ends at 20, its last painted
    // row is 19 and row 20 is already empty. Pixel pairs just inside and outside an edge check the
    // painted size as well as the reported one.
    struct pixel_case {
        char const* what;
        element e;
        canvas_box drawn;
        std::vector<std::pair<hl::point, hl::color>> pixels;
    };
    std::vector<pixel_case> const cases = {
        {"analog value: firm size plus 6", analog, {10, 10, 55, 26}, {{{53, 24}, blue}, {{56, 24}, none}}},
        {"calculated value: firm size plus 6", calc, {10, 10, 81, 30}, {{{79, 28}, blue}, {{82, 28}, none}}},
        {"value on a regulator: the font box", reg, {10, 10, 115, 34}, {{{113, 32}, blue}, {{116, 32}, none}}},
        {"contact", contact, {10, 10, 111, 40}, {{{20, 35}, red}, {{20, 25}, blue}}},
        {"switching output", out, {10, 10, 84, 40}, {{{16, 22}, red}, {{12, 12}, blue}}},
        {"relay of the second module", relay, {10, 10, 84, 40}, {{{16, 22}, red}}},
        {"PWM output: only the background", pwm, {10, 10, 84, 40}, {{{16, 22}, blue}}},
        {"signal lamp: the circle", lamp, {10, 10, 84, 40}, {{{47, 12}, red}, {{16, 22}, blue}}},
        {"analog output: nothing of its own", aout, {10, 10, 40, 30}, {{{20, 25}, none}}},
        {"sign on a contact: a circle of radius 8", sign, {10, 10, 26, 26}, {{{18, 18}, blue}, {{27, 18}, none}}},
        {"pump on an output", pump, {10, 10, 42, 42}, {{{26, 26}, blue}}},
        {"large pump", big_pump, {10, 10, 58, 58}, {{{34, 34}, blue}}},
        {"valve on a relay", valve, {10, 10, 33, 39}, {}},
        {"valve set to the left lies", valve_left, {10, 10, 39, 33}, {}},
        {"valve of a regulator", reg_valve, {10, 10, 33, 39}, {}},
        {"pictogram on an analog output: no size", no_pump, {10, 10, 10, 10}, {{{12, 12}, none}}},
        {"pictogram on the cyclogram: no size", cycle_sign, {10, 10, 10, 10}, {{{12, 12}, none}}},
        {"banner grows to its text", banner, {10, 10, 42, 18}, {{{40, 11}, blue}, {{43, 11}, none}}},
        {"bar up: the top quarter is background", bar_up, {10, 10, 50, 50}, {{{30, 12}, blue}, {{30, 40}, red}}},
        {"bar left: the left quarter is background", bar_left, {10, 10, 50, 50}, {{{12, 30}, blue}, {{40, 30}, red}}},
        {"gauge: background and circle below the top", gauge, {10, 10, 110, 130}, {{{12, 12}, blue}}},
        {"stream set up, 10 high: strips 3, 3, 3, 1",
         stream_up,
         {10, 10, 30, 20},
         {{{20, 11}, red}, {{20, 14}, blue}, {{20, 17}, blue}, {{20, 19}, red}, {{20, 20}, none}}},
        {"transparent trend of two pens: frame, no background",
         trend,
         {10, 10, 170, 110},
         {{{10, 60}, red}, {{14, 14}, none}}},
        {"regulator faceplate: the font box", control, {10, 10, 115, 34}, {{{113, 32}, blue}}},
        {"small faceplate", small_control, {10, 10, 67, 26}, {{{65, 24}, blue}, {{68, 24}, none}}},
    };
    // Every element is shown alone, so its box has index 0 and nothing of another picture can be
    // under the chosen pixels. Rows without pixels check the box only.
    for (auto const& t : cases) {
        SCOPED_TRACE(t.what);
        show({t.e});
        EXPECT_EQ(c.box(0), t.drawn);
        for (auto const& [p, want] : t.pixels)
            EXPECT_EQ(px(p.x, p.y), want) << p.x << "," << p.y;
    }
}

// A value on a regulator shows five digits of the sample, whatever its own count.
TEST(korda53_2tt_msch_sample, value_text_follows_digits)
{
    struct case_ {
        unsigned chan, digits;
        std::wstring text;
    };
    // The count covers digits on both sides of the point but not the sign or the point: four give
    // -12.34 and three give -12.3. Shorter texts are cut, not rounded, as the eight-digit text
    // goes on with 5679. A regulator gives -12.345 for a count of 3 as well as of 8.
    for (auto const& t : {case_{AIN, 4, L"-12.34"}, case_{CALC, 8, L"-12.345679"}, case_{REG, 3, L"-12.345"},
                          case_{REG + 7, 8, L"-12.345"}, case_{CYCLE, 3, L"-12.3"}}) {
        element e = make(K::value, t.chan, 0, 0);
        e.set_digits(t.digits);
        // The sample is made without a device, from the channel number and the digits alone.
        EXPECT_EQ(sample_value(nullptr, e), t.text) << t.chan;
    }
}

// An element dropped near the corner is pulled back inside 613 x 471; a drag further right is
// undone; a corner dragged over the opposite one turns the box round on release.
TEST_F(canvas_fixture, fit_to_the_plan_and_drags)
{
    show({});
    // A box starting at 600, 460 would pass the plan's edges, so it is moved left and up until its
    // right and bottom sides lie exactly on 613 and 471.
    c.drop(true, int(K::bar), {600, 460});
    ASSERT_EQ(c.scheme().size(), 1u);
    EXPECT_EQ(at(0).left() + int(at(0).width()), 613);
    EXPECT_EQ(at(0).top() + int(at(0).height()), 471);
    int const left = at(0).left();
    // The press is five points inside the box, away from its corner, so this is a move and not a
    // resize. The box already touches the right edge, so a shift of 35 leaves it where it was.
    c.press({left + 5, at(0).top() + 5}, true, false);
    c.move({left + 40, at(0).top() + 5});
    c.release();
    EXPECT_EQ(at(0).left(), left);

    show({make(K::bar, 0, 100, 100, 40, 40)});
    c.select(0, false);
    // The box covers 100 to 140 and the press is on its top left corner, which is handle 0; the
    // element has to be selected first.
    c.press({100, 100}, true, false);
    ASSERT_EQ(c.handle(), 0);
    // The dragged corner passes the fixed one at 140, 140. After the release that fixed corner is
    // the top left one, and the size is 170 - 140 = 30.
    c.move({170, 170});
    c.release();
    EXPECT_EQ(at(0).left(), 140);
    EXPECT_EQ(at(0).top(), 140);
    EXPECT_EQ(at(0).width(), 30u);
    EXPECT_EQ(at(0).height(), 30u);
}

// Drops and pastes stop at the element limit with the notice; copies already pasted stay.
TEST_F(canvas_fixture, paste_and_drop_limit)
{
    // Both sizes of the scheme are tried, as the limit depends on a general setting of the device;
    // the setting must be in place before show hands the device to the canvas.
    for (bool doubled : {false, true}) {
        general g = d.gen();
        g.set_double_msch(doubled);
        d.set_gen(g);
        unsigned const limit = doubled ? 100 : 50;
        // The bars and three gauges make limit - 2 elements, for example 48 of 50, so a paste of
        // three has room for two.
        std::vector<element> many(limit - 5, make(K::bar, 0, 10, 10));
        for (int i = 0; i < 3; ++i)
            many.push_back(make(K::gauge, 0, 100 + 10 * i, 100));
        show(many);
        // The second argument is false for the first gauge, which starts a new selection, and true
        // for the next two, which join it.
        for (unsigned i = limit - 5; i < limit - 2; ++i)
            c.select(i, i != limit - 5);
        EXPECT_TRUE(c.key('C', true, false));
        // Notes are cleared before each action, so that the comparison shows exactly one notice
        // from that action.
        host.notes.clear();
        EXPECT_TRUE(c.key('V', true, false));
        EXPECT_EQ(c.scheme().size(), limit - 2 + 2) << doubled;
        // Pasted copies go to the end in the order of the originals, so the first gauge comes at
        // limit - 2.
        EXPECT_EQ(at(limit - 2).type().value(), K::gauge);
        // The second gauge stood at 110 and its copy is shifted by 40, so the copy that was lost
        // is the third.
        EXPECT_EQ(at(limit - 1).left(), 110 + 40);
        EXPECT_EQ(host.notes, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
        host.notes.clear();
        // The scheme is full now: the drop adds nothing and gives the same notice as the paste.
        c.drop(true, int(K::control), {10, 10});
        EXPECT_EQ(c.scheme().size(), limit);
        EXPECT_EQ(host.notes, std::vector<std::wstring>{MSCH_LIMIT_TEXT});
    }
    show({});
    // With room again the same drop succeeds, and a dropped faceplate starts with five digits.
    c.drop(true, int(K::control), {300, 200});
    ASSERT_EQ(c.scheme().size(), 1u);
    EXPECT_EQ(at(0).type().value(), K::control);
    EXPECT_EQ(at(0).digits(), 5u);
}

} // namespace msch_canvas_test
} // namespace k53tt_test
