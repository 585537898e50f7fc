// The scheme canvas of this module: its twelve kinds by number on the pneumatic channels, the fit
// by channel class, and drops and pastes up to the element limit.
#include "helpers.hpp"
#include "kit/scheme46_canvas.hpp"
#include "model/mimic_element.hpp"
#include "model/mimic_geometry.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kmtlt_test {
namespace msch_canvas_test {

namespace {

namespace hl = ::htmlayout;
using K = msch_element_definition;
using I = msch_icon_definition;

// Channels of each class: the pneumatic inputs 0-3 and the buttons.
enum : unsigned {
    ANALOG_IN = 0,
    BUTTON_IN = 8,
    DISCRETE_IN = 9, // the second button
    NO_INPUT = 4,    // the board has four inputs: no channel here
    CALC = 30,
    EXT = 34, // external channel 0, discrete and working as an output
    EXT_ANALOG = 35,
    OUT = 38,
    NET = 46,
};

korda_mt_lt configured(modif::version const& ver = korda_mt_lt_v1_1)
{
    korda_mt_lt d = at(ver);
    d.exts()[0].set_type(extern_chan_type_definition::discrete);
    d.exts()[0].set_out(true);
    d.exts()[0].set_enabled(true);
    d.outs()[0].set_enabled(true);
    return d;
}

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 20, unsigned w = 74, unsigned h = 30)
{
    return scheme46_canvas::coloured_element(kind, chan, left, top, w, h);
}

struct canvas : scheme46_canvas::canvas_test<korda_mt_lt> {
    canvas() : canvas_test(configured()) {}
};

// The channels of each class, as the enum above names them.
constexpr scheme46_canvas::channel_classes channels{ANALOG_IN, BUTTON_IN,  DISCRETE_IN, NO_INPUT, CALC,
                                                    EXT,       EXT_ANALOG, OUT,         45,       NET};

TEST_F(canvas, each_of_the_twelve_kinds_draws_by_its_number)
{
    expect_kinds_draw_by_number(channels);
}

TEST_F(canvas, a_value_draws_by_the_class_of_its_channel)
{
    expect_values_by_channel_class(channels);
}

TEST_F(canvas, icons_by_their_channel)
{
    expect_icons_by_channel(channels);
}

// The fit by kind and channel: a value on an output or an external output is 74 x 30, on an
// analog channel its digits' size plus 6, on no channel 102 x 30; a gauge is square on both firmwares.
TEST_F(canvas, the_fit_follows_the_channel_and_the_firmware)
{
    msch_element calc = make(K::value, CALC);
    calc.set_digits(5);
    msch_element::size const digits = calc.firm_size(d);
    msch_element pneumatic = make(K::value, 3);
    pneumatic.set_digits(5);
    const struct {
        const char* what;
        msch_element e;
        unsigned w, h;
    } cases[] = {
        {"value on output 38", make(K::value, OUT), 74, 30},
        {"value on the discrete external output", make(K::value, EXT), 74, 30},
        {"value on a calculated channel", calc, digits.width + 6, digits.height + 6},
        {"value on 4", make(K::value, NO_INPUT), 102, 30},
        {"value on a button", make(K::value, DISCRETE_IN), 102, 30},
        {"value on a pneumatic input", pneumatic, digits.width + 6, digits.height + 6},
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
    } gauges[] = {{korda_mt_lt_v1_0, 272}, {korda_mt_lt_v1_1, 272}};
    for (auto const& g : gauges) {
        SCOPED_TRACE(g.ver.str());
        korda_mt_lt const dev = configured(g.ver);
        msch_element e = make(K::gauge, ANALOG_IN, 0, 0, 300, 300);
        fit_element(dev, e);
        EXPECT_EQ(e.width(), 272u);
        EXPECT_EQ(e.height(), g.h);
    }
}

// A dropped pictogram or stream takes the first button; without the buttons channel 0.
TEST_F(canvas, drops_take_the_first_button)
{
    korda_mt_lt plain = at(korda_mt_lt_v1_1);
    plain.inps()[1].set_int_type(board_type(input_module_definition::none));
    struct drop_case {
        const char* what;
        korda_mt_lt const& dev;
        unsigned code;
        unsigned chan;
    } const cases[] = {
        {"icon", d, 2, BUTTON_IN},
        {"stream", d, 6, BUTTON_IN},
        {"icon without a button", plain, 2, 0},
        {"stream without a button", plain, 6, 0},
        {"button", d, 10, 0},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        c.set_scheme(k.dev, msch{}, 0);
        c.drop(true, int(k.code), {30, 40});
        ASSERT_EQ(c.scheme().size(), 1u);
        EXPECT_EQ(code_of(c.scheme()[0].type()), k.code);
        EXPECT_EQ(c.scheme()[0].chan(), k.chan);
    }
}

// A drop is refused with the notice at 50 elements, or at 100 on large schemes.
TEST_F(canvas, drops_stop_at_the_element_limit)
{
    scheme46_canvas::expect_drops_stop_at_the_limit(d, c, host.shown);
}

TEST_F(canvas, pastes_step_and_stop_at_the_element_limit)
{
    scheme46_canvas::expect_pastes_step_and_stop_at_the_limit(d, c, host.shown);
}

} // namespace

} // namespace msch_canvas_test
} // namespace kmtlt_test
