/*
 * Checks how fit_element turns an element's kind, font, texts and channel into a size and then
 * moves it onto a face of 272 by 452. An element built by make is passed to fitted, which works on
 * a copy and returns the resulting rectangle, so the same element can be fitted again after a
 * change to it or to the device state. lies_on_face is held to the same limits, and fit_elements
 * to the scheme's element count.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include "model/mimic_geometry.hpp"

#include <gtest/gtest.h>

namespace mimic_geometry_test {

using namespace fixture;
using K = msch_element_definition;

namespace {

struct box {
    int left, top;
    unsigned width, height;
    friend bool operator==(box const&, box const&) = default;
};

box fitted(dev const& d, msch_element e)
{
    fit_element(d, e);
    return {e.left(), e.top(), e.width(), e.height()};
}

msch_element make(K::value_type kind, int left, int top, unsigned w, unsigned h, unsigned chan = 1)
{
    msch_element e;
    e.set_type(kind);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    e.set_chan(chan);
    return e;
}

} // namespace

TEST(msch_geometry, sizes_by_kind)
{
    dev d;
    struct row {
        char const* what;
        msch_element e;
        box out;
    };
    // In font 1 these rows come to 18 per character: "abc" gives 54. The tumbler is the same
    // element, but it must also hold the pushed text "abcde", which gives 90.
    msch_element button = make(K::button, 0, 0, 30, 20);
    button.set_font(1);
    button.set_text(L"abc");
    button.set_push_text(L"abcde");
    msch_element tumbler = button;
    tumbler.set_button_type(msch_button_type_definition::tumbler);
    msch_element banner = make(K::banner, 0, 0, 10, 10);
    banner.bitems()[2].font = 1;
    // The text sits in the third entry and in its second string, so the expected 144 shows that
    // measuring does not stop at the first entry or at text1.
    banner.bitems()[2].text2 = L"12345678901234567";
    msch_element big_banner = make(K::banner, 0, 0, 200, 100);
    big_banner.bitems()[0].text1 = L"x";
    msch_element control = make(K::control, 0, 0, 1, 1, 118);
    control.set_font(4);
    msch_element stage = make(K::cyclestage, 0, 0, 1, 1, 0);
    stage.set_font(2);
    // Font 3 has no stage size, so the element keeps its 1 by 1 and is not resized.
    msch_element far_stage = stage;
    far_stage.set_font(3);
    msch_element status = make(K::status, 0, 0, 1, 1);
    status.set_size_mode(msch_status_size_mode::large);
    msch_element vbar = make(K::complex_bar, 0, 0, 1, 1);
    vbar.set_dir_ex(msch_compl_dir_definition::vertical);
    msch_element param = make(K::chan_param, 0, 0, 1, 1);
    param.set_chan_param(msch_chan_param_type_definition::eu);
    param.set_font(4);

    row const rows[] = {
        {"narrow gauge", make(K::gauge, 0, 0, 30, 5), {0, 0, 40, 40}},
        {"wide gauge", make(K::gauge, 0, 0, 300, 5), {0, 0, 272, 272}},
        {"small trend", make(K::trend, 0, 0, 100, 100), {0, 0, 220, 120}},
        {"large trend", make(K::trend, 0, 0, 300, 500), {0, 0, 272, 452}},
        {"value on an output", make(K::value, 0, 0, 1, 1, 60), {0, 0, 74, 30}},
        {"value on a discrete input", make(K::value, 0, 0, 1, 1, 10), {0, 0, 102, 30}},
        {"value on a loop", make(K::value, 0, 0, 1, 1, 118), {0, 0, 50, 16}},
        {"button", button, {0, 0, 54, 24}},
        {"tumbler", tumbler, {0, 0, 90, 24}},
        {"banner grows to its longest text", banner, {0, 0, 144, 30}},
        {"banner never shrinks", big_banner, {0, 0, 200, 100}},
        {"control", control, {0, 0, 153, 44}},
        {"stage", stage, {0, 0, 200, 78}},
        {"stage with a font beyond its table", far_stage, {0, 0, 1, 1}},
        {"status", status, {0, 0, 136, 70}},
        {"vertical complex bar", vbar, {0, 0, 136, 226}},
        {"channel units in font 4", param, {0, 0, 156, 36}},
        {"bar is left alone", make(K::bar, 3, 4, 5, 6), {3, 4, 5, 6}},
    };
    for (row const& r : rows)
        EXPECT_EQ(fitted(d, r.e), r.out) << r.what;

    // The same gauge gave 40 by 40 in the table; this version raises the height to 60, so it is
    // set after the table has run.
    d.ver = ::korda46t::v1_0;
    EXPECT_EQ(fitted(d, make(K::gauge, 0, 0, 30, 5)), (box{0, 0, 40, 60}));
}

TEST(msch_geometry, analog_value_takes_its_firm_size)
{
    dev d;
    d.scaled[3] = {0, 1};
    msch_element v = make(K::value, 0, 0, 1, 1, 3);
    v.set_font(1);
    v.set_digits(3);
    EXPECT_EQ(fitted(d, v), (box{0, 0, 69, 20}));
    d.extern_types[50] = 0;
    v.set_chan(50);
    EXPECT_EQ(fitted(d, v), (box{0, 0, 69, 20}));
    // Type 1 together with the entry in ext_out turns channel 50 into an output, and the size
    // becomes the 74 by 30 that channel 60 has in the table above.
    d.extern_types[50] = 1;
    d.ext_out.insert(50);
    EXPECT_EQ(fitted(d, v), (box{0, 0, 74, 30}));
}

TEST(msch_geometry, positions_stay_on_the_face)
{
    dev d;
    // Left is held between 0 and 272 - width: 250 with width 100 becomes 172. An element wider
    // than the face may only hang over to the left, so at width 300 the range is -28 to 0.
    struct {
        int left;
        unsigned width;
        int out;
    } const across[] = {
        {250, 100, 172}, {10, 300, 0}, {-50, 300, -28}, {-5, 10, 0}, {100, 272, 0},
    };
    for (auto const& c : across) {
        msch_element e = make(K::bar, c.left, 0, c.width, 10);
        // An element lies on the face beforehand exactly when fitting leaves its left edge alone.
        EXPECT_EQ(lies_on_face(e), c.left == c.out) << c.left << " " << c.width;
        fit_element(d, e);
        EXPECT_EQ(e.left(), c.out) << c.left << " " << c.width;
        EXPECT_TRUE(lies_on_face(e)) << c.left << " " << c.width;
    }
    // The vertical limit works the same way: 452 - 100 = 352.
    EXPECT_EQ(fitted(d, make(K::bar, 0, 500, 10, 100)).top, 352);

    msch_element valve = make(K::icon, 300, 0, 1, 1, 60);
    valve.set_icon(msch_icon_definition::valve);
    valve.set_dir(msch_dir_definition::right);
    box const b = fitted(d, valve);
    // fitted changed only its copy, so the size is set by hand here. With the valve turned, 243 +
    // 29 = 272 just fits and 244 is one too far.
    valve.set_left(272 - 29);
    valve.set_width(23);
    valve.set_height(29);
    EXPECT_TRUE(lies_on_face(valve)) << "a valve on its side lies on the face by its height";
    valve.set_left(272 - 28);
    EXPECT_FALSE(lies_on_face(valve));
    EXPECT_EQ(b.width, 23u);
    EXPECT_EQ(b.height, 29u);
    EXPECT_EQ(b.left, 272 - 29) << "a valve on its side is as wide as it is high";
}

TEST(msch_geometry, fits_every_element_in_use)
{
    dev d;
    msch s;
    s.push_back(make(K::gauge, 0, 0, 1, 1));
    s.push_back(make(K::gauge, 0, 0, 1, 1));
    s.push_back(make(K::gauge, 0, 0, 1, 1));
    // The third gauge stays readable past the count, and its width of 1 shows that fitting stops
    // at size().
    s.resize(2);
    fit_elements(d, s);
    EXPECT_EQ(s[1].width(), 40u);
    EXPECT_EQ(s[2].width(), 1u);
}

} // namespace mimic_geometry_test
