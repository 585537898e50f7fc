// The scheme canvas of this module: its twelve kinds by number on its channel numbering, the fit
// by channel class and firmware, and drops up to the element limit.
#include "helpers.hpp"
#include "kit/scheme46_canvas.hpp"
#include "model/mimic_element.hpp"
#include "model/mimic_geometry.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k46lt_test {
namespace {

namespace hl = ::htmlayout;
using K = msch_element_definition;
using I = msch_icon_definition;

// Channels of each class on a controller with its discrete board.
enum : unsigned {
    ANALOG_IN = 0,
    BUTTON_IN = 8,
    DISCRETE_IN = 10,
    NO_INPUT = 18, // the external module's place: no channel here
    CALC = 30,
    EXT = 34, // external channel 0, discrete and working as an output
    EXT_ANALOG = 35,
    OUT = 38,
    NET = 46,
};

korda46lt configured(modif::version const& ver = korda46lt_v1_2)
{
    korda46lt d = at(ver);
    modif m(d.mod());
    m.set_discr_inps(true);
    d.set_mod(m);
    d.exts()[0].set_type(extern_chan_type_definition::discrete);
    d.exts()[0].set_out(true);
    d.exts()[0].set_enabled(true);
    d.outs()[0].set_enabled(true);
    return d;
}

K::value_type kind_of(unsigned code)
{
    return enum_of_code<msch_element_definition>(code).value();
}

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 20, unsigned w = 74, unsigned h = 30)
{
    return scheme46_canvas::coloured_element(kind, chan, left, top, w, h);
}

struct canvas : scheme46_canvas::canvas_test<korda46lt> {
    canvas() : canvas_test(configured()) {}
};

// Every kind by its number draws inside its box, and nothing beyond; the kinds that show a
// channel draw nothing on a number that names none here.
TEST_F(canvas, each_of_the_twelve_kinds_draws_by_its_number)
{
    struct kind_case {
        unsigned code;
        unsigned chan;
        bool draws;
    } const cases[] = {
        {0, ANALOG_IN, false},  {1, ANALOG_IN, true},  {1, NO_INPUT, false},  {1, NET, false},
        {2, DISCRETE_IN, true}, {3, ANALOG_IN, true},  {4, ANALOG_IN, true},  {5, ANALOG_IN, true},
        {6, ANALOG_IN, true},   {7, ANALOG_IN, true},  {8, OUT, true},        {8, NO_INPUT, false},
        {9, ANALOG_IN, true},   {10, ANALOG_IN, true}, {11, ANALOG_IN, true},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << k.code << " on " << k.chan);
        ASSERT_EQ(code_of(msch_element::kind_t(kind_of(k.code))), k.code);
        msch_element e = make(kind_of(k.code), k.chan, 20, 20, 120, 120);
        e.set_transparent(true);
        e.bitems()[0].is_transparent = true;
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[0].text1 = L"Авария";
        e.set_text(L"Пуск");
        e.tr().chans = {1, 0, 0, 0};
        d.inps()[0][0]->set_posit(L"Котёл");
        e.set_chan_param(msch_chan_param_type_definition::name);
        show(e);
        canvas_box const b = c.box(0);
        EXPECT_EQ(drawn(b.left, b.top, b.right - 1, b.bottom - 1), k.draws);
        EXPECT_FALSE(drawn(b.right + 2, b.top, 271, 451)) << "nothing right of the box";
        EXPECT_FALSE(drawn(0, b.bottom + 2, 271, 451)) << "nothing below the box";
    }
    // The kinds after the channel parameter are not this module's.
    EXPECT_EQ(K::all().second - K::all().first, 12);
    for (auto kind : {K::control, K::cyclestage, K::command})
        EXPECT_EQ(module_plan_profile().drawers[kind], nullptr);
}

// A value element draws by its channel's class: the lamp of a signal output, the number of an
// analog channel, the contact of a discrete one.
TEST_F(canvas, a_value_draws_by_the_class_of_its_channel)
{
    const struct {
        const char* what;
        unsigned chan;
        bool draws;
    } cases[] = {
        {"analog input", ANALOG_IN, true},     {"button input", BUTTON_IN, true},
        {"discrete input", DISCRETE_IN, true}, {"no input at 18", NO_INPUT, false},
        {"calculated channel", CALC, true},    {"external output", EXT, true},
        {"analog external", EXT_ANALOG, true}, {"signal output", OUT, true},
        {"output 45, the last", 45, true},     {"network number", NET, false},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        msch_element e = make(K::value, k.chan);
        e.set_transparent(true);
        show(e);
        EXPECT_EQ(drawn_anywhere(), k.draws);
    }
    // The signal output's lamp: a circle of radius 13 about the box's centre (57, 35).
    msch_element lamp = make(K::value, OUT);
    lamp.set_transparent(true);
    show(lamp);
    EXPECT_TRUE(drawn(55, 47, 59, 49));
    EXPECT_FALSE(drawn(55, 51, 59, 52));
}

// An icon on an output draws the figure of its kind, a sensor on an output nothing; on any other
// channel it draws the sensor whatever its kind.
TEST_F(canvas, icons_by_their_channel)
{
    struct icon_case {
        const char* what;
        I::value_type icon;
        unsigned chan;
        bool draws;
    } const cases[] = {
        {"pump on an output", I::pump, OUT, true},
        {"valve on an output", I::valve, OUT, true},
        {"fan on an external output", I::fan, EXT, true},
        {"sensor on an output", I::sensor, OUT, false},
        {"sensor on an input", I::sensor, DISCRETE_IN, true},
        {"pump on an input: the sensor", I::pump, DISCRETE_IN, true},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        msch_element e = make(K::icon, k.chan, 20, 20, 40, 40);
        e.set_transparent(true);
        e.set_icon(k.icon);
        e.set_text(L"Д");
        show(e);
        EXPECT_EQ(drawn_anywhere(), k.draws);
    }
}

// The fit by kind and channel: a value on an output or an external output is 74 x 30, on an
// analog channel its digits' size plus 6, on no channel 102 x 30; a gauge is square from 1.01.
TEST_F(canvas, the_fit_follows_the_channel_and_the_firmware)
{
    msch_element calc = make(K::value, CALC);
    calc.set_digits(5);
    msch_element::size const digits = calc.firm_size(d);
    const struct {
        const char* what;
        msch_element e;
        unsigned w, h;
    } cases[] = {
        {"value on output 38", make(K::value, OUT), 74, 30},
        {"value on the discrete external output", make(K::value, EXT), 74, 30},
        {"value on a calculated channel", calc, digits.width + 6, digits.height + 6},
        {"value on 18", make(K::value, NO_INPUT), 102, 30},
        {"value on a discrete input", make(K::value, DISCRETE_IN), 102, 30},
        {"trend too small", make(K::trend, 0, 0, 0, 10, 10), 220, 120},
        {"status small", make(K::status, OUT, 0, 0, 10, 10), 136, 50},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        msch_element const f = fitted(k.e);
        EXPECT_EQ(f.width(), k.w);
        EXPECT_EQ(f.height(), k.h);
    }
    const struct {
        modif::version ver;
        unsigned h;
    } gauges[] = {{korda46lt_v1_0, 292}, {korda46lt_v1_1, 272}, {korda46lt_v1_2, 272}};
    for (auto const& g : gauges) {
        SCOPED_TRACE(g.ver.str());
        korda46lt const dev = configured(g.ver);
        msch_element e = make(K::gauge, ANALOG_IN, 0, 0, 300, 300);
        fit_element(dev, e);
        EXPECT_EQ(e.width(), 272u);
        EXPECT_EQ(e.height(), g.h);
    }
}

// A dropped pictogram or stream takes the first discrete input, by slot: the first button, or
// channel 0 on a controller without discrete inputs.
TEST_F(canvas, drops_take_the_first_discrete_input)
{
    korda46lt plain = at(korda46lt_v1_2);
    // Analog inputs only: no buttons, no discrete board.
    plain.inps()[1].set_int_type(board_type(input_module_definition::none));
    struct drop_case {
        const char* what;
        korda46lt const& dev;
        unsigned code;
        unsigned chan;
    } const cases[] = {
        {"icon on the full controller", d, 2, BUTTON_IN},
        {"stream on the full controller", d, 6, BUTTON_IN},
        {"icon without a discrete input", plain, 2, 0},
        {"stream without a discrete input", plain, 6, 0},
        {"button", d, 10, 0},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        c.set_scheme(k.dev, msch{}, 0);
        c.drop(true, int(k.code), {30, 40});
        ASSERT_EQ(c.scheme().size(), 1u);
        EXPECT_EQ(code_of(c.scheme()[0].type()), k.code);
        EXPECT_EQ(c.scheme()[0].chan(), k.chan);
        if (k.code == 2) {
            EXPECT_EQ(c.scheme()[0].icon().value(), I::sensor);
        }
        if (k.code == 10) {
            EXPECT_FALSE(c.scheme()[0].transparent());
        }
    }
}

// A drop is refused with the notice at 50 elements, or at 100 on large schemes.
TEST_F(canvas, drops_stop_at_the_element_limit)
{
    scheme46_canvas::expect_drops_stop_at_the_limit(d, c, host.shown);
}

} // namespace
} // namespace k46lt_test
