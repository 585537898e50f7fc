// The scheme canvas of КОРДА-53.2Л: the picture of each of its seven element kinds by this layout's
// channel numbers, values and pictograms on external channels by their type, and no regulator.
#include "page_fixture.hpp"

#include "family53/device_access.hpp"
#include "family53/extern_chans.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "family53/pages/msch_canvas.hpp"
#include "kit/scheme53_canvas.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

namespace k53l_test {
namespace msch_canvas_test {

namespace {

namespace hl = ::htmlayout;
using element = msch::element;
using K = msch_element_definition;
using ::kit::canvas_box;

using scheme53_canvas::blue;
using scheme53_canvas::none;
using scheme53_canvas::opaque;
using scheme53_canvas::recording_host;
using scheme53_canvas::red;
using scheme53_canvas::scheme_element;

// Input 01.01 measures, input 04.01 is a contact of the built-in board; output 01.01 switches; the
// external channels 1-3 are analog, discrete and an output; then the analog outputs.
constexpr unsigned AIN = 0, DIN = 48, CALC = 188, EXT = 212, OUT = 340, AOUT = 485;

// Holds one document, canvas and picture for a test: show paints a single element, then c.box(0)
// and px read back where it landed and which colours it left. GoogleTest builds a new fixture for
// each test, but the cases looped over inside one test share this one.
struct canvas_fixture : ::testing::Test {
    korda53_2l d = of_version(::korda53_2l::firmware::v2_07, true);
    recording_host host;
    // The canvas takes host in its constructor, and members are built in the order they are
    // declared, so host has to stay above c.
    msch_canvas c{msch_plan_profile(), host};
    hl::image picture{PLAN_WIDTH, PLAN_HEIGHT};

    canvas_fixture()
    {
        // The contact and number cases rest on these two channel numbers being of the right type.
        // A shift in the numbering is reported here first, though EXPECT lets the test go on.
        EXPECT_TRUE(is_discrete_input(d, int(DIN)));
        EXPECT_FALSE(is_discrete_input(d, int(AIN)));
        d.outs()[0][0].set_type(out_type_definition::discrete);
        // The order matters: entry i becomes the type of channel EXT + i, so 212 is analog, 213
        // discrete and 214 an output, as the cases below assume.
        const extern_chan_type_definition::value_type types[] = {extern_chan_type_definition::analog,
                                                                 extern_chan_type_definition::discrete,
                                                                 extern_chan_type_definition::output};
        for (unsigned i = 0; i < 3; ++i) {
            d.exts()[i].set_devnum(1);
            d.exts()[i].set_type(types[i]);
        }
    }
    // The scheme gets this element alone, which is why its box has index 0. The picture is reused
    // and not cleared here, so a pixel expected to be none also demands that paint leaves nothing
    // of the element shown before.
    void show(element const& e)
    {
        msch s;
        s.push_back(e);
        c.set_scheme(d, s, 0);
        c.paint(picture);
    }
    hl::color px(int x, int y) const { return picture.pixel(x, y); }
};

} // namespace

// Each kind, and each kind of channel under a value or a pictogram, draws its own picture in its own
// box; pixels at chosen points show it.
TEST_F(canvas_fixture, every_kind_draws_its_picture)
{
    // The value elements differ mainly in their channel, which decides between a number box, a
    // contact and an output. The digits and the font set on some of them change the size of the
    // number box: 45 by 16 for four digits here, 71 by 20 for the six digits in font 1 below.
    element analog = opaque(scheme_element(K::value, AIN, 10, 10));
    analog.set_digits(4);
    element calc = opaque(scheme_element(K::value, CALC, 10, 10));
    calc.set_digits(6);
    calc.set_font(1);
    element contact = opaque(scheme_element(K::value, DIN, 10, 10));
    element out = opaque(scheme_element(K::value, OUT, 10, 10));
    element ext_analog = opaque(scheme_element(K::value, EXT, 10, 10));
    ext_analog.set_digits(4);
    element ext_dsc = opaque(scheme_element(K::value, EXT + 1, 10, 10));
    element ext_out = opaque(scheme_element(K::value, EXT + 2, 10, 10));
    element aout = opaque(scheme_element(K::value, AOUT, 10, 10));
    // No icon is set on this element or on the two pumps, so the channel decides the pictogram: a
    // sign on a contact, a pump on an output. The valve shares the pump's channel and differs by
    // set_icon alone.
    element sign = opaque(scheme_element(K::icon, DIN, 10, 10));
    element pump = opaque(scheme_element(K::icon, OUT, 10, 10));
    element ext_pump = opaque(scheme_element(K::icon, EXT + 2, 10, 10));
    element valve = opaque(scheme_element(K::icon, OUT, 10, 10));
    valve.set_icon(msch_icon_definition::valve);
    // The size given, 10 by 5, is too small for the text; the box expected below is 32 by 8.
    element banner = opaque(scheme_element(K::banner, AIN, 10, 10, 10, 5));
    banner.set_text(L"ABCD");
    element bar_up = opaque(scheme_element(K::bar, AIN, 10, 10, 40, 40));
    element gauge = opaque(scheme_element(K::gauge, AIN, 10, 10, 100, 120));
    // Ten rows cut into strips of three leave one over: rows 10-12, 13-15, 16-18 and the single
    // row 19. The pixels below take one row from each strip, and row 20 is already outside.
    element stream_up = opaque(scheme_element(K::stream, DIN, 10, 10, 20, 10));
    // Unlike the other elements this one is not made opaque, so the inside of its frame must stay
    // unpainted.
    element trend = scheme_element(K::trend, 0, 10, 10, 160, 100);
    trend.set_color(0x0000FF);
    // A pen stores its channel number plus 1, and 0 leaves the pen unused: 1 is channel 0 (AIN)
    // and CALC + 1 = 189 is channel 188.
    trend.tr().chans = {1, CALC + 1, 0, 0};

    // The box is always compared, while pixels may be empty, as for the valve, and then the box is
    // the only check.
    struct pixel_case {
        char const* what;
        element e;
        canvas_box drawn;
        std::vector<std::pair<hl::point, hl::color>> pixels;
    };
    // Boxes read left, top, right, bottom, with right and bottom just past the element: a gauge of
    // 100 by 120 placed at (10, 10) gives {10, 10, 110, 130}.
    std::vector<pixel_case> const cases = {
        {"analog value: firm size plus 6", analog, {10, 10, 55, 26}, {{{53, 24}, blue}, {{56, 24}, none}}},
        {"calculated value: firm size plus 6", calc, {10, 10, 81, 30}, {{{79, 28}, blue}, {{82, 28}, none}}},
        {"contact", contact, {10, 10, 111, 40}, {{{20, 35}, red}, {{20, 25}, blue}}},
        {"switching output", out, {10, 10, 84, 40}, {{{16, 22}, red}, {{12, 12}, blue}}},
        {"analog external channel: the number box", ext_analog, {10, 10, 55, 26}, {{{53, 24}, blue}}},
        {"discrete external channel: the contact", ext_dsc, {10, 10, 111, 40}, {{{20, 35}, red}}},
        {"output external channel: the output", ext_out, {10, 10, 84, 40}, {{{16, 22}, red}}},
        {"analog output: nothing of its own", aout, {10, 10, 40, 30}, {{{20, 25}, none}}},
        {"sign on a contact: a circle of radius 8", sign, {10, 10, 26, 26}, {{{18, 18}, blue}, {{27, 18}, none}}},
        {"pump on an output", pump, {10, 10, 42, 42}, {{{26, 26}, blue}}},
        {"pump on an output external channel", ext_pump, {10, 10, 42, 42}, {{{26, 26}, blue}}},
        {"valve on an output", valve, {10, 10, 33, 39}, {}},
        {"banner grows to its text", banner, {10, 10, 42, 18}, {{{40, 11}, blue}, {{43, 11}, none}}},
        {"bar up: the top quarter is background", bar_up, {10, 10, 50, 50}, {{{30, 12}, blue}, {{30, 40}, red}}},
        {"gauge: background and circle below the top", gauge, {10, 10, 110, 130}, {{{12, 12}, blue}}},
        {"stream set up, 10 high: strips 3, 3, 3, 1",
         stream_up,
         {10, 10, 30, 20},
         {{{20, 11}, red}, {{20, 14}, blue}, {{20, 17}, blue}, {{20, 19}, red}, {{20, 20}, none}}},
        {"transparent trend of two pens: frame, no background",
         trend,
         {10, 10, 170, 110},
         {{{10, 60}, red}, {{14, 14}, none}}},
    };
    for (auto const& t : cases) {
        SCOPED_TRACE(t.what);
        // Must come before the checks, since box and px report whatever was shown last.
        show(t.e);
        EXPECT_EQ(c.box(0), t.drawn);
        for (auto const& [p, want] : t.pixels)
            EXPECT_EQ(px(p.x, p.y), want) << p.x << "," << p.y;
    }
}

// The page's toolbar offers the seven kinds, the trend from 1.05, and no regulator faceplate.
TEST(korda53_2l_msch_page, seven_kinds_on_the_toolbar)
{
    // 1.04 and 1.05 stand on either side of the version where the trend appears, and 2.07 confirms
    // that it stays.
    for (const auto& [ver, trend] : {std::pair{::korda53_2l::firmware::v1_04, false},
                                     {::korda53_2l::firmware::v1_05, true},
                                     {::korda53_2l::firmware::v2_07, true}}) {
        SCOPED_TRACE(ver.str());
        korda53_2l d = of_version(ver);
        page_driver p(d, "msch");
        std::vector<int> kinds;
        // Kinds are collected in the order of the page's elements, and a value that is not a
        // number makes stoi throw and fails the test.
        for (const hl::element& b : p.root().find_all("[is_elem]"))
            kinds.push_back(std::stoi(b.get_attribute("value")));
        // The whole list is compared, so an extra kind, a missing one or a changed order fails,
        // and the absence of a regulator needs no check of its own.
        std::vector<int> want = {K::value, K::icon, K::banner, K::bar, K::gauge, K::stream};
        if (trend)
            want.push_back(K::trend);
        EXPECT_EQ(kinds, want);
    }
}

} // namespace msch_canvas_test
} // namespace k53l_test
