// The scheme canvas of this module: its element kinds numbered without the regulator element,
// the symbols of its blocking and start outputs, the handles of each kind, and the drop limit.
#include "helpers.hpp"
#include "model/discrete_input.hpp"
#include "model/mimic_element.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/msch_drawers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k46vt_test {
namespace msch_canvas_test {

namespace {

namespace hl = ::htmlayout;
using K = msch_element_definition;
using T = out_type_definition;

// Channels of each class.
enum : unsigned {
    BUTTON_IN = 8, // the first button input, discrete
    BLOCK = 54,    // blocking output
    START = 55,    // start-permission output
    LAMP = 56,     // light signal
    RELAY = 57,    // discrete output
    START_INV = 58,
    STAGE = 118, // the first stage: a stage or network number, never a regulator
};

hl::color const red = hl::rgbt(255, 0, 0);
hl::color const white = hl::rgbt(255, 255, 255);
hl::color const green = hl::rgbt(0, 128, 0);
hl::color const yellow = hl::rgbt(255, 255, 0);

korda46vt configured()
{
    korda46vt d;
    struct out_setup {
        unsigned n;
        T::value_type type;
        bool inverted;
    } const outs[] = {{0, T::block, false},
                      {1, T::start, false},
                      {2, T::signal, false},
                      {3, T::discrete, false},
                      {4, T::start, true}};
    for (auto const& o : outs) {
        d.outs()[o.n].set_enabled(true);
        d.outs()[o.n].set_type(o.type);
        d.outs()[o.n].set_invers(o.inverted);
        d.outs()[o.n].set_posit(L"Насос");
    }
    d.cycle()[0].set_pos(L"Пуск");
    d.cycle()[0].set_enabled(true);
    d.cmds()[0].set_pos(L"Команда");
    d.cmds()[0].set_enabled(true);
    d.cmds()[1].set_pos(L"Запас");
    return d;
}

// The module's kind of its number; the canvas holds kinds by name.
K::value_type kind_of(unsigned code)
{
    return enum_of_code<msch_element_definition>(code).value();
}

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 20, unsigned w = 74, unsigned h = 30)
{
    msch_element e = scheme_element(kind, chan, left, top, w, h);
    e.set_color(0x0000FF);
    e.set_back(0x00FFFF); // yellow
    e.set_transparent(false);
    return e;
}

struct notices : canvas_host {
    std::vector<std::wstring> shown;
    void do_notify(std::wstring const& text) override { shown.push_back(text); }
};

struct canvas : ::testing::Test {
    korda46vt d = configured();
    notices host;
    msch_canvas c{module_plan_profile(), host};
    hl::image picture{272, 452};

    void show(msch_element const& e)
    {
        msch s;
        s.push_back(e);
        c.set_scheme(d, s, 0);
        c.paint(picture);
    }
    hl::color px(int x, int y) const { return picture.pixel(x, y); }
    // Whether a pixel of the region (edges included) has the colour, or nearly.
    bool inked(int x1, int y1, int x2, int y2, hl::color want = red) const
    {
        auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) < 60; };
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                hl::color const p = px(x, y);
                if (p.t == 0 && near(p.r, want.r) && near(p.g, want.g) && near(p.b, want.b))
                    return true;
            }
        return false;
    }
    // Whether anything at all is drawn in the region.
    bool drawn(int x1, int y1, int x2, int y2) const
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (px(x, y).t != 255)
                    return true;
        return false;
    }
};

struct region {
    int x1, y1, x2, y2;
    bool inked = true;
    hl::color color = red;
};
struct picture_case {
    char const* what;
    msch_element e;
    std::vector<region> regions;
};

void check(canvas& t, std::vector<picture_case> const& cases)
{
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        t.show(k.e);
        for (region const& r : k.regions)
            EXPECT_EQ(t.inked(r.x1, r.y1, r.x2, r.y2, r.color), r.inked)
                << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    }
}

msch_element status(unsigned chan)
{
    msch_element e = make(K::status, chan, 20, 20, 136, 50);
    e.set_size_mode(msch_status_size_mode::small);
    return e;
}

// A value element on an output is 74 x 30 at (20, 20), centred on (57, 35): the bow-tie starts
// at (27, 27); the start button is the box in white, "ПУСК" in green from x 37 and its frame
// from (34, 25) to (80, 45). A status element's symbol stands 25 px left of its centre (88, 45).
TEST_F(canvas, each_output_type_draws_its_symbol)
{
    region const bow_tie{26, 30, 28, 40}, start_text{40, 28, 72, 39, true, green}, frame{33, 33, 35, 37};
    region const yellow_back{21, 21, 30, 24, true, yellow}, lamp{55, 47, 59, 48};
    auto no = [](region r) {
        r.inked = false;
        return r;
    };
    check(*this, {
                     {"blocking output: the bow-tie", make(K::value, BLOCK), {bow_tie, yellow_back, no(start_text)}},
                     {"discrete output: the bow-tie", make(K::value, RELAY), {bow_tie, no(start_text)}},
                     {"light signal: the lamp", make(K::value, LAMP), {lamp, no(bow_tie)}},
                     {"start output: white box, green ПУСК, framed",
                      make(K::value, START),
                      {start_text, frame, no(bow_tie), no(yellow_back), {21, 21, 30, 24, true, white}}},
                     {"inverted start output: the frame in the background colour",
                      make(K::value, START_INV),
                      {start_text, no(frame), {33, 33, 35, 37, true, yellow}}},
                     {"status on a start output: the button 25 px left of the centre",
                      status(START),
                      {{46, 38, 78, 49, true, green}, {39, 43, 41, 47}, {85, 30, 100, 33, false, green}}},
                 });
    show(make(K::value, START));
    EXPECT_EQ(c.box(0), (canvas_box{20, 20, 94, 50}));
}

// Every kind of the module by its number draws its picture inside its box; the kinds that need
// a channel of their own class draw nothing on any other.
TEST_F(canvas, each_kind_draws_by_its_number_and_channel)
{
    struct kind_case {
        char const* what;
        unsigned code, chan;
        bool draws;
    } const cases[] = {
        {"value on a discrete input", 1, BUTTON_IN, true},
        {"value on a stage number: nothing", 1, STAGE, false},
        {"icon on a discrete input: a sensor", 2, BUTTON_IN, true},
        {"banner", 3, 0, true},
        {"bar", 4, 0, true},
        {"gauge", 5, 0, true},
        {"stream", 6, 0, true},
        {"trend", 7, 0, true},
        {"status (8, a regulator element in korda46t) on a blocking output", 8, BLOCK, true},
        {"complex bar", 9, 0, true},
        {"button", 10, 0, true},
        {"channel parameter", 11, 0, true},
        {"stage", 12, 0, true},
        {"command", 13, 0, true},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        msch_element e = make(kind_of(k.code), k.chan, 20, 20, 120, 60);
        e.set_transparent(true);
        e.bitems()[0].is_transparent = true;
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[0].text1 = L"Авария";
        e.set_text(L"Пуск");
        e.tr().chans = {1, 0, 0, 0};
        e.set_chan_param(msch_chan_param_type_definition::scale);
        show(e);
        canvas_box const b = c.box(0);
        EXPECT_EQ(drawn(b.left, b.top, b.right - 1, b.bottom - 1), k.draws);
        EXPECT_FALSE(drawn(b.right + 2, b.top, 271, 451)) << "nothing outside the box";
    }
}

// An icon on an output draws the figure of its kind; a sensor icon on an output draws nothing.
TEST_F(canvas, icons_on_outputs_by_their_kind)
{
    auto icon = [](msch_icon_definition::value_type kind, unsigned chan) {
        msch_element e = make(K::icon, chan, 20, 20, 40, 40);
        e.set_icon(kind);
        return e;
    };
    using I = msch_icon_definition;
    struct icon_case {
        char const* what;
        msch_element e;
        bool draws;
    } const cases[] = {
        {"valve on an output", icon(I::valve, RELAY), true},
        {"pump on an output", icon(I::pump, RELAY), true},
        {"fan on an output", icon(I::fan, RELAY), true},
        {"sensor on an output", icon(I::sensor, RELAY), false},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        show(k.e);
        EXPECT_EQ(drawn(0, 0, 271, 451), k.draws);
    }
    // On a stage number the sensor is drawn at the size the controller gives a channel it has
    // no icon for: its letter at the corner alone, no valve.
    msch_element on_stage = icon(I::valve, STAGE);
    on_stage.set_text(L"П");
    show(on_stage);
    EXPECT_TRUE(drawn(14, 14, 26, 26));
    EXPECT_FALSE(drawn(28, 28, 271, 451));
    show(icon(I::valve, RELAY));
    EXPECT_TRUE(drawn(30, 30, 50, 50));
}

// A command element in font 0 is 104 x 46 at (20, 20): its description at the top, then
// "До вып. :" when enabled or "Команда неактивна" when not.
TEST_F(canvas, command_element_enabled_and_not)
{
    auto command = [](unsigned n) {
        msch_element e = make(kind_of(13), n, 20, 20, 104, 46);
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[0].back_color = 0xFFFFFF;
        return e;
    };
    region const description{50, 23, 95, 31}, until{25, 59, 40, 65}, idle{100, 59, 115, 65};
    check(*this, {
                     {"enabled command", command(0), {description, until, {idle.x1, idle.y1, idle.x2, idle.y2, false}}},
                     {"command not enabled", command(1), {description, idle}},
                 });
    EXPECT_EQ(c.hover_text(command(0)).find(L"Комнада 1") != std::wstring::npos, true);
}

// The number 14 names no kind here: read from the controller, such an element holds no kind and
// draws nothing; nor can an element hold korda46t's regulator kind, which has no drawer here.
TEST_F(canvas, kind_14_and_the_regulator_kind_are_drawn_by_no_drawer)
{
    msch_element command = make(kind_of(13), 0, 20, 20, 104, 46);
    byte_t record[msch_element::RECORD_SIZE] = {};
    command.pack(record, sizeof record, d);
    EXPECT_EQ(record[2], 13);
    record[2] = 14;
    msch_element read;
    read.unpack(record, sizeof record, d);
    EXPECT_EQ(read.type().value(), K::none);
    c.set_frames(0, true);
    show(read);
    EXPECT_FALSE(drawn(0, 0, 271, 451));

    EXPECT_EQ(make(K::control, 0).type().value(), K::none);
    EXPECT_EQ(module_plan_profile().drawers[K::control], nullptr);
    EXPECT_NE(msch_plan_profile().drawers[K::control], nullptr);
    for (unsigned code = 1; code <= 13; ++code)
        EXPECT_NE(module_plan_profile().drawers[kind_of(code)], nullptr) << code;
}

// A single selected element shows its four corner handles unless its size is fixed by the fit.
TEST_F(canvas, handles_by_kind)
{
    hl::color const handle = hl::rgbt(205, 20, 20);
    for (unsigned code = 1; code <= 13; ++code) {
        K::value_type const kind = kind_of(code);
        SCOPED_TRACE(::testing::Message() << "kind " << code);
        bool const has = code == 3 || code == 4 || code == 5 || code == 6 || code == 7 || code == 10 || code == 11;
        msch_element e = make(kind, 0, 40, 40, 230, 200);
        show(e);
        c.select(0, false);
        c.paint(picture);
        unsigned found = 0;
        for (unsigned corner = 0; corner < 4; ++corner) {
            canvas_box const h = c.handle_rect(0, corner);
            hl::color const p = px((h.left + h.right) / 2, (h.top + h.bottom) / 2);
            found += p == handle;
        }
        EXPECT_EQ(found, has ? 4u : 0u);
    }
}

// A drop from the toolbar carries the module's number of the kind; it is refused with the notice
// at 50 elements, or at 100 on large schemes, and leaves the scheme as it was.
TEST_F(canvas, drops_make_the_module_kinds_up_to_the_limit)
{
    struct drop_case {
        int code;
        K::value_type kind;
        unsigned chan;
    } const cases[] = {
        {13, K::command, 0}, {12, K::cyclestage, 0}, {8, K::status, 0}, {10, K::button, 0}, {2, K::icon, BUTTON_IN},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.code);
        c.set_scheme(d, msch{}, 0);
        c.drop(true, k.code, {30, 40});
        ASSERT_EQ(c.scheme().size(), 1u);
        EXPECT_EQ(c.scheme()[0].type().value(), k.kind);
        EXPECT_EQ(c.scheme()[0].chan(), k.chan);
        EXPECT_EQ(c.selection(), std::vector<unsigned>{0});
        if (k.kind == K::button) {
            EXPECT_FALSE(c.scheme()[0].transparent());
        }
        if (k.kind == K::icon) {
            EXPECT_EQ(c.scheme()[0].icon().value(), msch_icon_definition::sensor);
        }
    }

    scheme46_canvas::expect_drops_stop_at_the_limit(d, c, host.shown);
}

} // namespace

} // namespace msch_canvas_test
} // namespace k46vt_test
