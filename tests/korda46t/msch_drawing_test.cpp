// The scheme elements as the controller's display shows them, drawn for channels of each class:
// pixels at chosen points, and regions that a text inks.
#include "helpers.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "model/scale.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace msch_drawing_test {

namespace {

namespace kit = ::korda46t;
namespace hl = ::htmlayout;
using K = kit::msch_element_definition;
using kit::msch_element;

// Channels of each class.
enum : unsigned {
    // These numbers run through one list of channels, and configured() must fill the slots they
    // stand for: 30 is calcs()[0], 46 is exts()[0] and 54 is outs()[0], so EXT_OUT (49) is
    // exts()[3] and OUT_INV (58) is outs()[4].
    AIN = 1,      // analog input, 0..100
    CUR_DSC = 2,  // current input carrying a normally closed discrete part
    DIN = 10,     // discrete input, normally open
    DIN_NZ = 11,  // discrete input, normally closed, acknowledged with kn1
    CALC = 30,    // calculated channel
    EXT_A = 46,   // external analog channel
    EXT_D = 47,   // external discrete channel
    EXT_INV = 48, // external discrete channel, inverted
    EXT_OUT = 49, // external discrete channel working as an output
    OUT = 54,     // discrete output
    LAMP = 55,    // light signal
    HORN = 56,    // sound signal
    PWM = 57,     // ШИМ output
    OUT_INV = 58, // inverted discrete output
};

hl::color const red = hl::rgbt(255, 0, 0);
hl::color const blue = hl::rgbt(0, 0, 255);
hl::color const white = hl::rgbt(255, 255, 255);

korda46t configured()
{
    korda46t d;
    // Board 60 with the discrete inputs: analog inputs 0-3, discrete ones from 10.
    kit::modif m = d.mod();
    m.set_int_inps(0, 60);
    m.set_discr_inps(true);
    // The board was changed in a copy, so it takes effect only with this call. It has to come
    // before the casts below: a cast to a reference throws std::bad_cast when the slot holds an
    // input of another class.
    d.set_mod(m);
    auto& ain = dynamic_cast<kit::analog_input&>(*d.inps()[0][AIN]);
    ain.set_posit(L"Котел");
    ain.set_meas(L"°C");
    ain.set_sc(kit::scale(0, 100));
    auto& cur = dynamic_cast<kit::analog_input&>(*d.inps()[0][CUR_DSC]);
    cur.set_type(kit::analog_type(kit::analog_input_definition::cur));
    // The discrete part is set up before it is moved, because the input takes ownership and the
    // pointer is null afterwards.
    auto part = std::make_unique<kit::discrete_input>();
    part->set_nz(true);
    cur.set_dsc(std::move(part));
    auto& din = dynamic_cast<kit::discrete_input&>(*d.inps()[2][0]);
    din.set_posit(L"Дверь");
    din.set_limit(kit::limit_definition::LL);
    auto& nz = dynamic_cast<kit::discrete_input&>(*d.inps()[2][1]);
    nz.set_nz(true);
    nz.set_butt(kit::ack_type_definition::kn1);
    d.calcs()[0].set_posit(L"Расход");
    d.calcs()[0].set_sc(kit::scale(0, 100));
    d.exts()[0].set_type(kit::extern_chan_type_definition::analog);
    d.exts()[0].set_pos(L"Внешний");
    for (unsigned i : {1u, 2u, 3u})
        d.exts()[i].set_type(kit::extern_chan_type_definition::discrete);
    d.exts()[2].set_inv(true);
    d.exts()[3].set_out(true);
    d.exts()[3].set_pos(L"Задвижка");
    using T = kit::out_type_definition;
    // The signal matters for the T::signal rows. The discrete and ШИМ rows carry light merely to
    // fill the field: OUT is expected to draw its triangles and no lamp.
    struct out_setup {
        unsigned n;
        T::value_type type;
        kit::signal_type_definition::value_type signal;
        bool inverted;
    } const outs[] = {
        {0, T::discrete, kit::signal_type_definition::light, false},
        {1, T::signal, kit::signal_type_definition::light, false},
        {2, T::signal, kit::signal_type_definition::sound, false},
        {3, T::pwm, kit::signal_type_definition::light, false},
        {4, T::discrete, kit::signal_type_definition::light, true},
    };
    for (auto const& o : outs) {
        d.outs()[o.n].set_enabled(true);
        d.outs()[o.n].set_type(o.type);
        d.outs()[o.n].set_signal(o.signal);
        d.outs()[o.n].set_invers(o.inverted);
        d.outs()[o.n].set_posit(L"Насос");
    }
    // The second stage and the second command get a name but are not enabled, so their pictures
    // still have a description while the lines under it differ.
    d.cycle()[0].set_pos(L"Пуск");
    d.cycle()[0].set_enabled(true);
    d.cycle()[1].set_pos(L"Стоп");
    d.cmds()[0].set_pos(L"Команда");
    d.cmds()[0].set_enabled(true);
    d.cmds()[1].set_pos(L"Запас");
    return d;
}

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 20, unsigned w = 40, unsigned h = 30)
{
    msch_element e = scheme_element(kind, chan, left, top, w, h);
    // Element colours keep red in the low byte, so 0x0000FF is the red that regions look for by
    // default and 0xFF0000 is the blue of the legends. The opaque white background keeps whatever
    // lies beneath from being taken for ink.
    e.set_color(0x0000FF);
    e.set_back(0xFFFFFF);
    e.set_legend_color(0xFF0000);
    e.set_transparent(false);
    return e;
}

msch_element status(unsigned chan, bool large)
{
    msch_element e = make(K::status, chan);
    e.set_size_mode(large ? kit::msch_status_size_mode::large : kit::msch_status_size_mode::small);
    return e;
}

struct drawing : ::testing::Test {
    korda46t d = configured();
    // The host is declared ahead of the canvas because members are built in the order of
    // declaration and the canvas is given the host when it is built.
    kit::canvas_host host;
    kit::msch_canvas c{kit::msch_plan_profile(), host};
    hl::image picture{272, 452};

    void show(msch_element const& e)
    {
        // The scheme holds this element alone, so box(0) afterwards is the box of the element just
        // shown. Coordinates passed to px() and inked() are those of the whole picture, not of the
        // element.
        kit::msch s;
        s.push_back(e);
        c.set_scheme(d, s, 0);
        c.paint(picture);
    }
    hl::color px(int x, int y) const { return picture.pixel(x, y); }
    // Whether a pixel of the region (edges included) has the colour, or nearly: texts are
    // smoothed at their edges.
    bool inked(int x1, int y1, int x2, int y2, hl::color want = red) const
    {
        // The larger value has the smaller one taken from it, since an unsigned difference would
        // wrap the other way round. Each part may be off by up to 99: for red, (200, 80, 80)
        // counts as ink, while white fails because its green and blue are 255 away from 0.
        auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) < 100; };
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                hl::color const c = px(x, y);
                if (c.t == 0 && near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b))
                    return true;
            }
        return false;
    }
};

// Where a region must be inked (or must stay clean) in the picture of an element.
struct region {
    // Both corners belong to the region. With inked set to false the region must hold no pixel
    // near the colour at all, whereas with true a single such pixel is enough, so a region
    // expected to have ink should not reach into neighbouring parts of the picture.
    int x1, y1, x2, y2;
    bool inked = true;
    hl::color color = red;
};
struct picture_case {
    char const* what;
    msch_element e;
    std::vector<region> regions;
};

void check(drawing& t, std::vector<picture_case> const& cases)
{
    // Every case is painted anew before its regions are examined. The trace and the printed
    // corners tell which element and which region failed.
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        t.show(k.e);
        for (region const& r : k.regions)
            EXPECT_EQ(t.inked(r.x1, r.y1, r.x2, r.y2, r.color), r.inked)
                << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    }
}

// A value element's contact: 102 x 30 at (20, 20), centred on (71, 35). The closed contact's
// left lead runs at the centre line, the open one's 5 px lower.
TEST_F(drawing, contacts_open_and_closed_by_each_cause)
{
    region const closed{48, 34, 58, 35}, open{48, 39, 58, 40}, closed_drop{60, 41, 62, 42};
    // One flag gives three expectations: the closed lead and its drop are inked together, and the
    // open lead exactly when they are not. A drawer that showed both positions, or neither, would
    // fail.
    auto contact = [&](bool is_closed) {
        return std::vector<region>{{closed.x1, closed.y1, closed.x2, closed.y2, is_closed},
                                   {open.x1, open.y1, open.x2, open.y2, !is_closed},
                                   {closed_drop.x1, closed_drop.y1, closed_drop.x2, closed_drop.y2, is_closed}};
    };
    check(*this, {
                     {"discrete input, normally open", make(K::value, DIN), contact(false)},
                     {"discrete input, normally closed", make(K::value, DIN_NZ), contact(true)},
                     {"current input whose discrete part is normally closed", make(K::value, CUR_DSC), contact(true)},
                     {"external discrete channel", make(K::value, EXT_D), contact(false)},
                     {"inverted external channel", make(K::value, EXT_INV), contact(true)},
                 });
    show(make(K::value, DIN));
    // The value element is 102 wide although make() asked for 40: the right edge is 20 + 102 = 122
    // and the bottom 20 + 30 = 50.
    EXPECT_EQ(c.box(0), (kit::canvas_box{20, 20, 122, 50}));
}

// An output's load: 74 x 30 at (20, 20), centred on (57, 35).
TEST_F(drawing, each_output_draws_its_load_and_inverted_ones_swap_colours)
{
    region const relay{26, 33, 27, 37}, lamp{55, 47, 59, 48}, horn{53, 41, 57, 42};
    // The wanted symbol is recognised by its top left corner and the other two are expected to be
    // absent. A region of zeros matches none of the three, which gives the list for an output
    // without a symbol.
    auto only = [&](region const& on) {
        std::vector<region> v;
        for (region r : {relay, lamp, horn}) {
            r.inked = r.x1 == on.x1 && r.y1 == on.y1;
            v.push_back(r);
        }
        return v;
    };
    std::vector<region> none = only({0, 0, 0, 0});
    // With the colours swapped, the corner of the element, normally white, is red, and the spot
    // where the triangles are drawn turns white.
    std::vector<region> inverted = {{21, 21, 23, 23, true, red}, {26, 33, 27, 37, true, white}};
    check(*this, {
                     {"discrete output: two triangles", make(K::value, OUT), only(relay)},
                     {"light signal: the lamp", make(K::value, LAMP), only(lamp)},
                     {"sound signal: the horn", make(K::value, HORN), only(horn)},
                     {"ШИМ: no symbol", make(K::value, PWM), none},
                     {"external channel working as an output", make(K::value, EXT_OUT), only(relay)},
                     {"inverted output: colour and background swapped", make(K::value, OUT_INV), inverted},
                 });
    show(make(K::value, LAMP));
    // A load is 74 wide whatever width was asked for, so the right edge is 20 + 74 = 94.
    EXPECT_EQ(c.box(0), (kit::canvas_box{20, 20, 94, 50}));
}

// A status element is 136 wide at (20, 20); texts without an alignment of their own stand on
// their point, those after a number hang from it.
TEST_F(drawing, status_texts_of_each_channel_class)
{
    region const name_on_number{25, 26, 60, 33}, name_on_symbol{25, 21, 60, 30}, name_of_external{25, 31, 60, 40};
    // The scale is looked for at a different height in each size: rows 77 to 85 in the large one
    // and 66 to 74 in the small one, where it must be missing. The false is part of scale_small,
    // so the cases can list it like any other region.
    region const scale_large{38, 77, 50, 85}, scale_small{38, 66, 50, 74, false};
    check(*this,
          {
              {"analog input, small: name, no scale",
               status(AIN, false),
               {name_on_number, {121, 26, 150, 33}, scale_small}},
              {"analog input, large: the scale", status(AIN, true), {name_on_number, scale_large}},
              {"calculated channel, large", status(CALC, true), {name_on_number, scale_large}},
              {"discrete input: name and its limit key", status(DIN, false), {name_on_symbol, {110, 36, 120, 50}}},
              {"discrete input with a button: its key", status(DIN_NZ, false), {{103, 53, 125, 65}}},
              {"output: name, kind and ОТКЛ",
               status(OUT, false),
               {{43, 21, 80, 30}, {96, 40, 104, 50}, {96, 56, 125, 65}}},
              {"ШИМ output: no kind letter, ОТКЛ", status(PWM, false), {{96, 40, 104, 50, false}, {96, 56, 125, 65}}},
              {"external output: В and ОТКЛ",
               status(EXT_OUT, false),
               {name_on_symbol, {96, 38, 106, 50}, {96, 56, 125, 65}}},
              {"external analog, large: name and scale", status(EXT_A, true), {name_of_external, scale_large}},
              {"external analog, small: no scale", status(EXT_A, false), {name_of_external, scale_small}},
          });
    show(status(AIN, true));
    // The large size is 70 high, so the box ends at 20 + 70 = 90; the width stays 136 and the
    // right edge is 156.
    EXPECT_EQ(c.box(0), (kit::canvas_box{20, 20, 156, 90}));
    // A regulator has no status picture: the background alone.
    show(status(118, false));
    EXPECT_FALSE(inked(20, 20, 156, 70));
}

TEST_F(drawing, complex_bar_captions_in_both_directions)
{
    // The first element keeps its default direction, which is the horizontal one; only the second
    // is turned. Captions are expected in the legend colour, so their regions name blue, while the
    // last horizontal region keeps the default red of the element's own colour.
    msch_element across = make(K::complex_bar, AIN, 0, 100, 272, 64);
    msch_element up = make(K::complex_bar, AIN, 0, 0, 136, 226);
    up.set_dir_ex(kit::msch_compl_dir_definition::vertical);
    check(*this, {
                     {"horizontal",
                      across,
                      {{5, 100, 40, 110, true, blue},
                       {52, 153, 70, 162, true, blue},
                       {59, 145, 68, 150, true, blue},
                       {8, 153, 40, 162, true, blue},
                       {232, 153, 262, 162, true, blue},
                       {150, 104, 222, 124}}},
                     {"vertical",
                      up,
                      {{3, 1, 40, 10, true, blue},
                       {32, 174, 44, 181, true, blue},
                       {105, 56, 126, 64, true, blue},
                       {35, 215, 53, 223, true, blue},
                       {40, 56, 53, 64, true, blue}}},
                 });
}

TEST_F(drawing, the_three_button_looks_normal_and_pushed)
{
    // The normal background is blue and the pushed one green, so the state can be told from a
    // single pixel. The counter picks the look: 0 is normal and 1 is pushed.
    auto button = [](kit::msch_button_type_definition::value_type type, bool pushed) {
        msch_element e = make(K::button, 0, 20, 20, 120, 40);
        e.set_button_type(type);
        e.set_back(0xFF0000);
        e.set_push_back(0x00FF00);
        e.set_push_color(0x0000FF);
        e.set_text(L"Пуск");
        e.set_push_text(L"Стоп");
        e.set_state_counter(pushed ? 1 : 0);
        return e;
    };
    using B = kit::msch_button_type_definition;
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed" : "normal");
        // A button's face is shaded, so its pixel is judged by limits: the colour of the state
        // must be above 180 and that of the other state below 60. The checkbox is filled evenly
        // and can be compared exactly.
        auto face = [pushed](hl::color c) { return pushed ? c.g > 180 && c.b < 60 : c.b > 180 && c.g < 60; };
        show(button(B::button, pushed));
        EXPECT_TRUE(face(px(30, 26)));
        show(button(B::checkbox, pushed));
        EXPECT_EQ(px(130, 26), pushed ? hl::rgbt(0, 255, 0) : blue); // flat, not a face
        EXPECT_TRUE(inked(27, 37, 29, 43));                          // the check square
        show(button(B::tumbler, pushed));
        // The tumbler's knob is a light grey in both states, with equal parts above 140. Its
        // surroundings, checked at (42, 40), carry the colour of the state.
        hl::color const knob = px(30, 38);
        EXPECT_TRUE(knob.r == knob.g && knob.g == knob.b && knob.r > 140) << int(knob.r);
        EXPECT_TRUE(face(px(42, 40)));
    }
}

TEST_F(drawing, channel_parameters_show_name_units_and_scale)
{
    auto param = [](unsigned chan, kit::msch_chan_param_type_definition::value_type p) {
        msch_element e = make(K::chan_param, chan, 20, 20, 40, 8);
        e.set_chan_param(p);
        return e;
    };
    using P = kit::msch_chan_param_type_definition;
    region const middle{40, 20, 100, 28};
    check(*this, {
                     {"name", param(AIN, P::name), {middle}},
                     {"units", param(AIN, P::eu), {{30, 20, 70, 28}}},
                     {"no units on an output", param(OUT, P::eu), {{20, 20, 80, 28, false}}},
                     {"scale", param(AIN, P::scale), {middle}},
                 });
    // The drawer's information must agree with the channel itself. The check for a name that is
    // not empty keeps the comparison from passing on two empty strings.
    kit::chan_info const info = kit::get_chan_info(d, param(AIN, P::name));
    EXPECT_EQ(info.name, d.inps()[0][AIN]->posit());
    EXPECT_EQ(info.units, d.inps()[0][AIN]->meas());
    EXPECT_FALSE(info.name.empty());
}

// Stages and commands in font 0: 104 x 46 at (20, 20), the description at the top.
TEST_F(drawing, stages_and_commands_enabled_and_not)
{
    auto item = [](K::value_type kind, unsigned n) {
        msch_element e = make(kind, n, 20, 20, 104, 46);
        // Stages and commands get their colours in the first of bitems() as well, red on white, so
        // that the default colour of a region fits them too.
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[0].back_color = 0xFFFFFF;
        return e;
    };
    region const description{50, 23, 95, 31}, stop_line{25, 51, 40, 57}, idle_stage{62, 59, 82, 65};
    region const until{25, 59, 40, 65}, idle_command{100, 59, 115, 65};
    // The region is taken by value, so the shared constants stay as they are and only the returned
    // copy expects no ink.
    auto off = [](region r) {
        r.inked = false;
        return r;
    };
    // The bottom line tells the states apart. An enabled stage has ink at stop_line and a disabled
    // one at idle_stage instead; an enabled command has ink at until and none at idle_command,
    // where a disabled one shows its text.
    check(*this, {
                     {"enabled stage", item(K::cyclestage, 0), {description, stop_line}},
                     {"stage not enabled", item(K::cyclestage, 1), {description, off(stop_line), idle_stage}},
                     {"enabled command", item(K::command, 0), {description, until, off(idle_command)}},
                     {"command not enabled", item(K::command, 1), {description, idle_command}},
                 });
}

} // namespace

} // namespace msch_drawing_test
} // namespace k46_test
