/*
 * Draws mimic-scheme elements on a canvas with sample values and gathers the drawers into a
 * profile. The canvas picks a drawer from the profile's table by element kind and hands it an
 * element_drawing, which carries the graphics, the element, its box and a device that may be null.
 * Value and status elements go through draw_by_channel, which looks the channel up in the device's
 * model and passes it to a number, contact or load picture. Several drawers rewrite the box before
 * filling the background, so that order matters. Font, colours and text alignment live in the
 * graphics object and carry over from one call to the next.
 */
#include "widgets/msch_drawers.hpp"

#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/control_device.hpp"
#include "model/cyclogram.hpp"
#include "model/discrete_input.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/mimic_geometry.hpp"
#include "model/model_device.hpp"
#include "model/output.hpp"
#include "model/scale.hpp"
#include "platform/dom/graphics.hpp"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>
#include <mutex>
#include <numbers>
#include <string_view>

namespace kit {

namespace hl = ::htmlayout;
using K = msch_element_definition;

namespace {

char const* const FONT = "Courier New";
constexpr double PI = std::numbers::pi;

// Falls back to 8 when msch_font_cell rejects the font number, so callers get a nonzero height to
// place text with.
unsigned cell_height(unsigned font)
{
    msch_cell c{};
    return msch_font_cell(font, c) ? c.height : 8;
}

// Integer division drops the half pixel: a box from 0 to 101 has its centre at 50.
int center_x(canvas_box const& b)
{
    return (b.left + b.right) / 2;
}
int center_y(canvas_box const& b)
{
    return (b.top + b.bottom) / 2;
}

// The font and alignment stay set after the call. The shorter overload depends on this, as in
// draw_stage_or_command, where the "inactive" notice reuses the alignment of the name above it.
void text_at(hl::graphics& g, double size, unsigned ha, unsigned va, double x, double y, std::wstring_view t)
{
    g.font(FONT, size);
    g.text_alignment(ha, va);
    g.text(x, y, t);
}

// A text in the size and alignment already set.
void text_at(hl::graphics& g, double x, double y, std::wstring_view t)
{
    g.text(x, y, t);
}

// Line and fill in one colour: the colour of the texts that follow.
void ink(hl::graphics& g, colorref c)
{
    g.line_color(to_color(c));
    g.fill_color(to_color(c));
}

// Colour, fill and transparency of the element's background.
struct back_colors {
    colorref color, back;
    bool transparent;
};

// Banners keep colours per state and stages and commands keep them in their first item, while
// other kinds use the element's own. Reading the element's colours directly would give a wrong
// background for those three kinds.
back_colors back_of(msch_element const& e)
{
    switch (e.type().value()) {
    case K::banner: {
        // The modulo keeps a state counter beyond the number of banner states inside the item
        // array. draw_banner picks its item the same way, so text and background come from one
        // state.
        msch_banner_item const& b = e.bitems()[e.state_counter() % MSCH_BANNER_STATES];
        return {b.color, b.back_color, b.is_transparent};
    }
    case K::cyclestage:
    case K::command: return {e.bitems()[0].color, e.bitems()[0].back_color, e.transparent()};
    default: return {e.color(), e.back(), e.transparent()};
    }
}

// Left and top stay as they are; the box grows or shrinks at its right and bottom edges. The
// change is made in the drawing itself, so a background drawn afterwards covers the new size.
void set_box(element_drawing& d, int w, int h)
{
    d.box.right = d.box.left + w;
    d.box.bottom = d.box.top + h;
}

bool is_status(element_drawing const& d)
{
    return d.e.type().value() == K::status;
}
bool is_large(element_drawing const& d)
{
    return d.e.size_mode().value() == msch_status_size_mode::large;
}
// A regulator's channel by the device's numbering; a drawing without a device counts the channel
// model's own.
bool is_regulator(element_drawing const& d, int chan)
{
    // The range is half-open: with a first regulator of 100 and a count of 4, channels 100 to 103
    // pass and 104 does not.
    int const first = d.dev ? d.dev->profile().first_reg : channel::FIRST_REG;
    int const count = d.dev ? int(d.dev->profile().regulators) : channel::REG_COUNT;
    return chan >= first && chan < first + count;
}

// The channel model of the device; null for a device that has none.
model_device const* model_of(element_drawing const& d)
{
    // A dynamic_cast of a null pointer gives null, so a drawing without a device takes the same
    // path as a device that has no channel model.
    return dynamic_cast<model_device const*>(d.dev);
}

// The discrete input an input is, or carries as an analog input's discrete part.
discrete_input const* discrete_part(input const& in)
{
    if (!in.is_dsc(false))
        return nullptr;
    if (auto const* di = dynamic_cast<discrete_input const*>(&in))
        return di;
    // The static_cast has no check of its own. It relies on an input that reports itself discrete,
    // yet is no discrete_input, being an analog_input; a new input class that answers true to
    // is_dsc(false) must be handled before this line.
    return static_cast<analog_input const&>(in).dsc();
}

symbol_drawing symbol_of(element_drawing& d)
{
    return {d.g, d.box, d.e.color(), d.e.back(), d.e.transparent(), d.e.text(), unsigned(d.e.dir().value())};
}

// The value and status pictures by channel; false when only the background was drawn.
bool draw_by_channel(element_drawing& d)
{
    int const chan = int(d.e.chan());
    channel const ch(chan);
    if (model_device const* m = model_of(d)) {
        if (input const* in = ch.inp(*m)) {
            if (discrete_input const* di = discrete_part(*in))
                draw_contact_value(d, di->is_nz());
            else
                draw_number_value(d);
            return true;
        }
        if (ch.calc(*m)) {
            draw_number_value(d);
            return true;
        }
        if (ch.out(*m)) {
            // Output drawing wants an index into the device's outputs, not a channel number, so
            // the number of the first output channel is subtracted. The first output gives 0 and
            // the third gives 2.
            draw_output_value(d, chan - channel::as_out(0).number());
            return true;
        }
        if (extern_chan const* x = ch.extrn(*m)) {
            if (!x->is_dsc())
                draw_number_value(d);
            else if (x->is_out())
                draw_output_value(d, -1);
            else
                draw_contact_value(d, x->is_inv());
            return true;
        }
    }
    // This test stands outside the model branch so that regulators get a number even without a
    // device. A status element on a regulator channel falls through to the bare background and
    // gets no texts.
    if (!is_status(d) && is_regulator(d, chan)) {
        draw_number_value(d);
        return true;
    }
    draw_background(d);
    return false;
}

std::wstring float_text(float v)
{
    return boost::lexical_cast<std::wstring>(v);
}

// The symbol radius is half the height of the element's firm size, or of the standard sign box
// when there is no device to ask. The lettering has two sizes: font 0 uses cell 0 and larger fonts
// use cell 1.
void draw_sensor(element_drawing& d)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : sign_box(d.e.font());
    draw_indicator_symbol(symbol_of(d), fs.height / 2.0, cell_height(d.e.font() ? 1 : 0));
}

void draw_pump(element_drawing& d)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : pump_box(d.e.font());
    draw_pump_symbol(symbol_of(d), fs.height / 2.0);
}

// The regulator flag is passed on to the symbol and is set by draw_icon for regulator channels. An
// inversion setting other than normal counts as inverted.
void draw_valve(element_drawing& d, bool regulator)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : valve_box(d.e.font(), false);
    draw_valve_symbol(symbol_of(d), fs, regulator, d.e.invers().value() != msch_invers_definition::normal,
                      d.canvas.profile().symbols);
}
// The state counter selects the colour pair, so stepping it in the preview changes the fan's
// colours and not its shape. The circle is sized from the element's width alone; the height plays
// no part.
void draw_fan(element_drawing& d)
{
    msch_banner_item const& item = d.e.bitems()[d.e.state_counter() % MSCH_FAN_STATES];
    double const r = d.e.width() / 2.0, cx = d.box.left + r, cy = d.box.top + r;
    // A transparent fan loses just the filled disc. The rim, hub and blades are drawn in either
    // case.
    if (!d.e.transparent()) {
        d.g.line_width(1);
        d.g.line_color(to_color(item.color));
        d.g.fill_color(to_color(item.back_color));
        d.g.ellipse(cx, cy, r - 1, r - 1);
    }
    d.g.line_color(to_color(item.color));
    d.g.no_fill();
    d.g.line_width(2);
    // Hub and rim go into one path and are stroked together. The radius is one pixel short of half
    // the width, which keeps the two-pixel line inside the box.
    d.g.path_begin();
    double const hub = d.e.font() == 0 ? 2 : 4;
    d.g.path_ellipse(cx, cy, hub, hub);
    d.g.path_ellipse(cx, cy, r - 1, r - 1);
    d.g.path_draw(hl::DRAW_STROKE);
    // Three blades in a 480-unit grid, y upwards.
    double const s = d.e.font() == 0 ? 1.0 / 15 : 1.0 / 10, n = d.e.font() == 0 ? 32 : 48;
    struct pt {
        double x, y;
    };
    pt const starts[3] = {{186, 414}, {99, 231}, {302, 191}};
    pt const turns[3][2] = {{{60, -40}, {-60, -120}}, {{40, 60}, {140, 20}}, {{-80, 20}, {-60, 140}}};
    for (unsigned b = 0; b < 3; ++b) {
        d.g.path_begin();
        // Subtracting from n turns the upward y of the grid into the downward y of the screen. For
        // font 0 the first blade starts at x 186 / 15 = 12.4 and y 32 - 414 / 15 = 4.4 within the
        // box.
        d.g.path_move_to(d.box.left + starts[b].x * s, d.box.top + n - starts[b].y * s);
        // The turns are offsets from the current point, as the final true requests, so y needs a
        // sign change but no shift by n. The two turns of a blade lead to its third corner, and
        // closing the path draws the last edge.
        for (pt const& t : turns[b])
            d.g.path_bezier_curve_to(t.x * s / 2, -t.y * s / 2, t.x * s, -t.y * s, t.x * s, -t.y * s, true);
        d.g.path_close();
        d.g.path_draw(hl::DRAW_FILL_AND_STROKE);
    }
}

} // namespace

// A null cell is ignored. The value attribute is what cell_color reads back, while the image
// inside the cell is for display.
void show_color(hl::element cell, colorref c)
{
    if (!cell)
        return;
    std::wstring const text = color_text(c);
    cell.set_attribute("value", text);
    // Copying wide characters one by one into a narrow string works because the colour text is
    // plain ASCII, of the form "#rrggbb".
    cell.set_html("<img style=\"background-color: " + std::string(text.begin(), text.end()) + "\">",
                  hl::SIH_REPLACE_CONTENT);
}

colorref cell_color(hl::element const& cell)
{
    return parse_color(cell.get_attribute("value"));
}

chan_info get_chan_info(control_device const& dev, msch_element const& e)
{
    // The scale is set to 0 to 0 explicitly, since a default chan_info would give 0 to 100. A
    // device without a channel model and an unknown channel return this value unchanged.
    chan_info out{{}, {}, 0.0f, 0.0f};
    auto const* m = dynamic_cast<model_device const*>(&dev);
    if (!m)
        return out;
    channel const ch(int(e.chan()));
    auto take_scale = [&out](scale const& s) {
        out.low = s.low();
        out.high = s.high();
    };
    if (input const* in = ch.inp(*m)) {
        out.name = in->posit();
        out.units = in->meas();
        // The scale is taken just from inputs that have one and are not in discrete use. An analog
        // input working as a discrete one keeps 0 to 0 although its class carries a scale.
        if (auto const* s = dynamic_cast<scaled_input const*>(in); s && !in->is_dsc(false))
            take_scale(s->sc());
    } else if (calc_input const* c = ch.calc(*m)) {
        out.name = c->posit();
        out.units = c->meas();
        take_scale(c->sc());
    } else if (output const* o = ch.out(*m)) {
        // An output supplies a name and nothing else, so its units stay empty and its scale stays
        // 0 to 0.
        out.name = o->posit();
    } else if (extern_chan const* x = ch.extrn(*m)) {
        out.name = x->pos();
        out.units = x->meas();
        if (!x->is_dsc())
            take_scale(x->sc());
    }
    return out;
}

void draw_background(element_drawing& d, bool use_color)
{
    back_colors const b = back_of(d.e);
    if (b.transparent)
        return;
    hl::color const c = to_color(use_color ? b.color : b.back);
    d.g.line_width(1);
    d.g.fill_color(c);
    d.g.line_color(c);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it is sharp and stays
    // within the box.
    d.g.rectangle(d.box.left + 0.5, d.box.top + 0.5, d.box.right - 0.5, d.box.bottom - 0.5);
}

// The text comes from the canvas's sample_value_text. A plain value gets a box six pixels larger
// than its firm size, so 30 x 16 without a device becomes 36 x 22; a status gets the fixed panel
// of 136 x 50, or 136 x 70 when large.
void draw_number_value(element_drawing& d)
{
    msch_element const& e = d.e;
    bool const status = is_status(d), large = is_large(d);
    msch_box const fs = d.dev ? e.firm_size(*d.dev) : msch_box{30, 16};
    set_box(d, status ? 136 : int(fs.width) + 6, status ? (large ? 70 : 50) : int(fs.height) + 6);
    draw_background(d);
    std::wstring t = d.canvas.sample_value_text(e);
    if (status)
        t = t.substr(0, 7);
    d.g.line_width(0.5);
    ink(d.g, e.color());
    double const size = status ? (large ? 18 : 14) : double(fs.height) - (e.font() == 3 ? 2 : 0);
    d.g.font(FONT, size);
    d.g.text_alignment(hl::ALIGN_START, hl::ALIGN_START);
    // The width has to be measured after the font is set, since it depends on it. Half of it is
    // then taken from the centre, because the alignment is at the start and does not centre the
    // text itself.
    double const w = d.g.text_width(t);
    d.g.text(center_x(d.box) - w / 2, center_y(d.box) - (status ? 0 : 5), t);
}

// A status contact moves 20 left and 10 down from the centre. That is the same point
// draw_status_texts uses as x1 and y1, so its offsets to the texts beside the contact hold only
// while the two agree.
void draw_contact_value(element_drawing& d, bool closed)
{
    bool const status = is_status(d);
    set_box(d, status ? 136 : 102, status ? (is_large(d) ? 70 : 50) : 30);
    draw_background(d);
    d.g.line_width(2);
    d.g.line_color(to_color(d.e.color()));
    draw_contact_symbol(d.g, center_x(d.box) - (status ? 20 : 0), center_y(d.box) + (status ? 10 : 0), closed,
                        d.canvas.profile().symbols.contact);
}

void draw_output_value(element_drawing& d, int out)
{
    msch_element const& e = d.e;
    bool const status = is_status(d);
    model_device const* m = model_of(d);
    // The pointer stays null for an external channel or a device without a model, and the code
    // below then treats the output as a discrete one that is not inverted. The index itself is not
    // checked against the size of the list.
    output const* o = m && out >= 0 ? &m->outs()[unsigned(out)] : nullptr;
    bool const inverted = o && o->is_invers();
    set_box(d, status ? 136 : 74, status ? (is_large(d) ? 70 : 50) : 30);
    // An inverted value fills its whole box with the element's colour. In a status the panel keeps
    // its normal background and the inversion shows just on the plate behind the symbol.
    draw_background(d, inverted && !status);
    int const x0 = center_x(d.box) - (status ? 25 : 0), y0 = center_y(d.box);
    // The 60 x 30 plate is left out when the element is transparent and the output is not
    // inverted. An inverted output keeps it even when transparent, since the symbol is then drawn
    // in the background colour and needs the contrast.
    if (status && !(e.transparent() && !inverted)) {
        d.g.line_width(0);
        d.g.fill_color(to_color(inverted ? e.color() : e.back()));
        d.g.rectangle(x0 - 32, y0 - 15, x0 + 28, y0 + 15);
    }
    colorref const ink_color = inverted ? e.back() : e.color();
    // An external channel working as an output shows the relay's bow-tie.
    auto const type = o ? o->type().value() : out_type_definition::discrete;
    // The start permission has a symbol of its own that takes the box and colour directly, so it
    // leaves before the line settings and the choice of load below.
    if (type == out_type_definition::start) {
        draw_start_symbol(d.g, d.box, x0, y0, ink_color);
        return;
    }
    d.g.line_width(2);
    d.g.line_color(to_color(ink_color));
    // An output type that matches neither branch keeps none and still goes to draw_load_symbol,
    // which receives the same position and line settings as for the other loads.
    load_kind kind = load_kind::none;
    if (type == out_type_definition::signal)
        kind = o->signal().value() == signal_type_definition::sound ? load_kind::horn : load_kind::lamp;
    else if (type == out_type_definition::discrete || type == out_type_definition::block)
        kind = load_kind::relay;
    draw_load_symbol(d.g, kind, x0, y0, d.canvas.profile().symbols.load);
}

// Adds name, units, scale or state marks over a picture that draw_by_channel has already drawn. It
// repeats the panel size and looks the channel up in the same order, so a change to either has to
// be made in both places.
void draw_status_texts(element_drawing& d)
{
    model_device const* m = model_of(d);
    if (!m)
        return;
    set_box(d, 136, is_large(d) ? 70 : 50);
    canvas_box const& b = d.box;
    int const x1 = center_x(b) - 20, y1 = center_y(b) + 10;
    d.g.line_width(0);
    ink(d.g, d.e.color());
    chan_info const info = get_chan_info(*d.dev, d.e);
    // The limits go below the value and need the extra 20 pixels of a large panel, so a small
    // status shows none. The font is whatever name_and_units set just before, which makes the
    // order of the two calls matter.
    auto scale = [&] {
        if (!is_large(d))
            return;
        text_at(d.g, x1 - 30, y1 + 10, float_text(info.low));
        text_at(d.g, x1 + 15, y1 + 10, L":");
        text_at(d.g, x1 + 30, y1 + 10, float_text(info.high));
    };
    auto name_and_units = [&](double size, int dy) {
        d.g.font(FONT, size);
        text_at(d.g, b.left + 5, b.top + dy, info.name);
        text_at(d.g, b.right - 35, b.top + dy, info.units);
    };
    channel const ch(int(d.e.chan()));
    if (input const* in = ch.inp(*m)) {
        if (discrete_input const* di = discrete_part(*in)) {
            name_and_units(10, 10);
            d.g.font(FONT, 16);
            // An input with an acknowledgement type shows the tag of that type; without one it
            // shows the tag of its limit. The two have different positions and do not appear
            // together.
            if (di->butt().value() != ack_type_definition::none)
                text_at(d.g, x1 + 32, y1 + 10, di->butt().tag());
            else
                text_at(d.g, x1 + 42, y1 - 5, tagged_enum<limit_definition>(di->limit()).tag());
        } else {
            name_and_units(10, 5);
            scale();
        }
    } else if (ch.calc(*m)) {
        name_and_units(10, 5);
        scale();
    } else if (output const* o = ch.out(*m)) {
        d.g.font(FONT, 11);
        text_at(d.g, x1 - 25, b.top + 10, info.name);
        // Signal and discrete outputs get a letter, and other types have just the name and the
        // sample state "ОТКЛ".
        if (o->type().value() == out_type_definition::signal)
            text_at(d.g, x1 + 28, y1 - 5, L"С");
        else if (o->type().value() == out_type_definition::discrete)
            text_at(d.g, x1 + 28, y1 - 5, L"Д");
        text_at(d.g, x1 + 28, y1 + 10, L"ОТКЛ");
    } else if (extern_chan const* x = ch.extrn(*m)) {
        name_and_units(10, 10);
        // An external discrete channel that is not an output gets its name and units and no
        // further mark. The scale is left for channels that are not discrete.
        if (x->is_dsc() && x->is_out()) {
            d.g.font(FONT, 16);
            text_at(d.g, x1 + 28, y1 - 5, L"В");
            text_at(d.g, x1 + 28, y1 + 10, L"ОТКЛ");
        } else if (!x->is_dsc()) {
            scale();
        }
    }
}

void draw_value(element_drawing& d)
{
    draw_by_channel(d);
}

void draw_status(element_drawing& d)
{
    // Texts drawn before an alignment of their own stand on their point.
    d.g.text_alignment(hl::ALIGN_START, hl::ALIGN_END);
    if (draw_by_channel(d))
        draw_status_texts(d);
}

void draw_icon(element_drawing& d)
{
    int const chan = int(d.e.chan());
    // Some devices let an external channel act as an output, which the channel number alone does
    // not tell, so the device is asked as well.
    bool const out = channel(chan).is_out() || (d.dev && d.dev->is_ext_out(chan));
    if (out) {
        // For an output the icon setting decides the symbol, and a setting other than these three
        // draws nothing. For other channels the setting is not consulted: regulators get a valve
        // and the rest a sensor.
        switch (d.e.icon().value()) {
        case msch_icon_definition::pump: draw_pump(d); break;
        case msch_icon_definition::valve: draw_valve(d, false); break;
        case msch_icon_definition::fan: draw_fan(d); break;
        default: break;
        }
    } else if (is_regulator(d, chan)) {
        draw_valve(d, true);
    } else {
        draw_sensor(d);
    }
}

void draw_banner(element_drawing& d)
{
    msch_banner_item const& item = d.e.bitems()[d.e.state_counter() % MSCH_BANNER_STATES];
    // Texts longer than a banner line are cut here, before the test for emptiness that decides
    // between one line and two.
    std::wstring const t1 = item.text1.substr(0, MSCH_BANNER_LEN), t2 = item.text2.substr(0, MSCH_BANNER_LEN);
    draw_background(d);
    d.g.line_width(1);
    ink(d.g, item.color);
    double const h = cell_height(item.font);
    int const cx = center_x(d.box), cy = center_y(d.box);
    if (!t1.empty() && !t2.empty()) {
        // The two line centres lie one cell height apart, and the pair sits two pixels below the
        // middle. With a height of 16 they are at cy - 6 and cy + 10.
        text_at(d.g, h, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy - (h / 2 - 2), t1);
        text_at(d.g, h, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy + h / 2 + 2, t2);
    } else if (!t1.empty() || !t2.empty()) {
        text_at(d.g, h, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy, t1.empty() ? t2 : t1);
    }
}

void draw_bar(element_drawing& d)
{
    draw_background(d);
    draw_bar_fill(d.g, d.box, unsigned(d.e.dir().value()), d.e.color());
}

void draw_gauge(element_drawing& d)
{
    // The radius leaves three pixels on either side for the line and marks. A width of 96 gives r
    // = 45 and a line of 45 / 15 = 3; below that the line stays at 3.
    double const W = d.e.width(), r = W / 2 - 3, lw = std::max(r / 15, 3.0);
    double const cx = d.box.left + W / 2;
    bool const old = d.dev && !d.dev->at_least(d.dev->profile().element_layouts_from);
    double const gap = d.dev && d.dev->profile().gauge_gap ? d.dev->profile().gauge_gap : r / 15 + 3;
    // Devices older than the layout change put the dial 19 pixels down; later ones use the
    // profile's gap, or r / 15 + 3 when that is zero. The latter equals the length of the marks,
    // so the top mark ends exactly at the top of the box.
    double const cy = d.box.top + r + (old ? 19 : gap);
    draw_background(d);
    // Screen y points down, so 45 degrees is at the lower right. The negative sweep of 270 degrees
    // runs over the top to 135 degrees at the lower left and leaves the bottom quarter open.
    double const from = PI / 4, sweep = -1.5 * PI;
    d.g.line_width(lw);
    d.g.line_color(hl::rgbt(0, 178, 0));
    d.g.no_fill();
    d.g.arc(cx, cy, 0.95 * r, 0.95 * r, from, sweep);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    d.g.arc(cx, cy, r, r, from, sweep);
    double const start = 3 * PI / 4;
    // The needle points to 135 degrees, the lower left end of the arc.
    d.g.line(cx, cy, cx + 0.9 * r * std::cos(start), cy + 0.9 * r * std::sin(start));
    // 45 and 135 degrees mark the ends of the arc and -90 its top. -23 and 203 mirror each other
    // about the vertical axis, since 180 + 23 = 203.
    for (double deg : {-23.0, -90.0, 203.0, 135.0, 45.0}) {
        double const a = deg * PI / 180, r2 = r + r / 15 + 3;
        d.g.line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r2 * std::cos(a), cy + r2 * std::sin(a));
    }
}

void draw_control(element_drawing& d)
{
    static msch_box const boxes[] = {{51, 16}, {65, 20}, {93, 24}, {121, 32}, {153, 44}};
    unsigned const font = d.e.font();
    // Fonts past the end of the table use its last box. The box is set from the table, so a size
    // the element had before does not matter.
    msch_box const b = boxes[std::min<unsigned>(font, std::size(boxes) - 1)];
    set_box(d, int(b.width), int(b.height));
    draw_background(d);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    d.g.fill_color(to_color(d.e.color()));
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : msch_box{8, 12};
    text_at(d.g, double(fs.height) - (font == 3 ? 2 : 0), hl::ALIGN_START, hl::ALIGN_START, d.box.left + 3,
            d.box.top + 4 + (font ? 2 : 0), L"-12.34");
}

void draw_stream(element_drawing& d)
{
    draw_stream_strips(d.g, d.box, unsigned(d.e.dir().value()), d.e.color(), d.e.back(), d.e.transparent());
}

void draw_trend(element_drawing& d)
{
    draw_background(d);
    draw_trend_sample(d.g, d.box, d.e.color(), d.canvas.profile().symbols);
}

void draw_complex_bar(element_drawing& d)
{
    msch_element const& e = d.e;
    bool const horizontal = e.dir_ex().value() == msch_compl_dir_definition::horizontal;
    canvas_box const& b = d.box;
    // The margins around the bar leave room for name, units and scale labels. A vertical bar is 25
    // wide whatever the element's width, and a horizontal one is 12 high; the other dimension
    // follows the box.
    double const l = horizontal ? b.left + 5 : b.left + 54, t = horizontal ? b.top + 27 : b.top + 66;
    double const r = horizontal ? b.right - 5 : b.left + 79, bt = horizontal ? b.top + 39 : b.bottom - 12;
    draw_background(d);
    d.g.line_width(1);
    d.g.line_color(to_color(e.legend_color()));
    d.g.fill_color(to_color(e.color()));
    d.g.rectangle(l - 0.5, t - 0.5, r - 0.5, bt - 0.5);
    double const len = horizontal ? r - l : bt - t;
    // The 21 marks stand 5 percent apart. Even ones fall on tens of percent and are 5 long, odd
    // ones are 2 long. Vertical marks count from the bottom up.
    for (int i = 0; i <= 20; ++i) {
        double const p = i * len / 20, k = i % 2 ? 2 : 5;
        if (horizontal)
            d.g.line(l + p, bt, l + p, bt + k);
        else
            d.g.line(l, bt - p, l - k, bt - p);
    }
    chan_info const info = d.dev ? get_chan_info(*d.dev, e) : chan_info{};
    double const w = b.right - b.left, h = b.bottom - b.top;
    // The label fonts, colours and alignments are set inside this saved state, so they do not
    // reach the sample value drawn after the restore.
    d.g.save_state();
    d.g.line_width(0);
    ink(d.g, e.legend_color());
    d.g.text_alignment(hl::ALIGN_START, hl::ALIGN_END);
    if (horizontal) {
        d.g.font(FONT, 12);
        text_at(d.g, b.left + 5, b.top + 10, info.name);
        d.g.font(FONT, 11);
        text_at(d.g, b.left + 52, b.bottom - 2, info.units);
        d.g.font(FONT, 10);
        for (int k = 2; k <= 8; k += 2)
            text_at(d.g, b.left + 5 + k * (w - 10) / 10, b.bottom - 14, std::to_wstring(k * 10));
        text_at(d.g, b.left + 8, b.bottom - 2, L"-100.0");
        text_at(d.g, b.right - 40, b.bottom - 2, L"100.0");
    } else {
        d.g.font(FONT, 12);
        text_at(d.g, b.left + 3, b.top + 10, info.name);
        d.g.font(FONT, 10);
        for (int k = 2; k <= 8; k += 2)
            text_at(d.g, b.left + 32, b.bottom - 15 - k * (h - 78) / 10, std::to_wstring(k * 10));
        d.g.text_alignment(hl::ALIGN_END, hl::ALIGN_CENTER);
        d.g.font(FONT, 11);
        text_at(d.g, b.right - 10, b.top + 60, info.units);
        text_at(d.g, b.right - 70, b.bottom - 7, L"-100.0");
        text_at(d.g, b.right - 70, b.top + 60, L"100.0");
    }
    d.g.restore_state();
    d.g.line_width(horizontal ? 1 : 3);
    ink(d.g, e.color());
    text_at(d.g, horizontal ? 20 : 45, hl::ALIGN_END, horizontal ? hl::ALIGN_START : hl::ALIGN_CENTER,
            horizontal ? b.right - 50 : b.right - 3, b.top + (horizontal ? 4 : 32), horizontal ? L"12.345" : L"12.34");
}

void draw_button_face(hl::graphics& g, double left, double top, double right, double bottom, colorref c, double radius)
{
    // A zero component stays zero when another one is set, which keeps a pure colour pure: red
    // 255, 0, 0 runs from itself to 205, 0, 0. Black has no other component and does get a lighter
    // top, 50, 50, 50.
    auto light = [](unsigned v, bool other) { return v == 0 && other ? 0u : std::min(v + 50, 255u); };
    auto dark = [](unsigned v) { return v > 50 ? v - 50 : 0u; };
    // A colorref holds red in its lowest byte, then green, then blue.
    unsigned const r = c & 0xFF, gr = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    g.line_width(0.5);
    g.fill_linear_gradient(left, top, left, bottom, hl::rgbt(light(r, gr || b), light(gr, r || b), light(b, r || gr)),
                           hl::rgbt(dark(r), dark(gr), dark(b)));
    // Negative radii are raised to zero, because the tumbler passes 3 minus the font number.
    g.rounded_rectangle(left, top, right, bottom, std::max(radius, 0.0));
}

void draw_button(element_drawing& d)
{
    msch_element const& e = d.e;
    bool const pushed = e.state_counter() != 0;
    colorref const color = pushed ? e.push_color() : e.color(), back = pushed ? e.push_back() : e.back();
    std::wstring const& text = pushed ? e.push_text() : e.text();
    unsigned const font = e.font(), f = std::min(font, 2u);
    unsigned const h = cell_height(font);
    // The longer of the two captions sets the minimum width, so the button keeps its size when its
    // state changes.
    std::size_t const longer = std::max(e.text().size(), e.push_text().size());
    msch_element::size m{};
    msch_text_size(font, unsigned(longer), m);
    double const l = d.box.left + 3, t = d.box.top + 3;
    // The face ends three pixels inside the box, but is widened past that when the caption needs
    // more room. The box itself is not changed.
    double const r = std::max<double>(d.box.right - 3, d.box.left + m.width);
    double const bt = std::max<double>(d.box.bottom - 3, d.box.top + h);
    double const cy = (t + bt) / 2;
    static constexpr unsigned gaps[] = {5, 8, 12}, checks[] = {6, 10, 14}, tracks[] = {8, 12, 16};
    // The three size tables share the index f, which is capped at 2, so larger fonts reuse the
    // last column.
    unsigned const p = gaps[f];
    d.g.line_color(to_color(color));
    switch (e.button_type().value()) {
    case msch_button_type_definition::checkbox: {
        unsigned const t6 = checks[f];
        if (!e.transparent()) {
            d.g.line_width(0);
            d.g.fill_color(to_color(back));
            d.g.rectangle(l, t, r, bt);
        } else {
            d.g.no_fill();
        }
        // For font 0 the gap is 5 and the check size 6: the square starts 8 from the left, is 8
        // wide, and the caption begins at 8 + 6 + 5 = 19.
        double const x = d.box.left + 3 + p, side = t6 + 2;
        d.g.line_width(2);
        d.g.line_color(to_color(color));
        d.g.rectangle(x, cy - side / 2, x + side, cy + side / 2);
        d.g.line_width(0.5);
        ink(d.g, color);
        text_at(d.g, h + 1, hl::ALIGN_START, hl::ALIGN_CENTER, x + t6 + p, cy, text);
        break;
    }
    case msch_button_type_definition::tumbler: {
        unsigned const v = tracks[f];
        // The subtraction is done in double, so a font above 3 gives a negative radius and does
        // not wrap round as an unsigned value would.
        double const radius = 3.0 - font, x = d.box.left + 5;
        draw_button_face(d.g, x, cy - v / 2.0, d.box.left + 3 * v + 5, cy + v / 2.0, back, radius);
        // The grey knob goes over the track and so must come second. It is a square two pixels
        // larger than the track's height: for font 0 the track is 24 x 8 and the knob 10 x 10.
        draw_button_face(d.g, x, cy - (v + 2) / 2.0, x + v + 2, cy + (v + 2) / 2.0, 0xC0C0C0, radius);
        d.g.line_width(0.5);
        ink(d.g, color);
        text_at(d.g, h, hl::ALIGN_START, hl::ALIGN_CENTER, d.box.left + 3 + 3 * v + p + 2, cy, text);
        break;
    }
    default:
        if (!e.transparent())
            draw_button_face(d.g, l, t, r, bt, back, 5);
        d.g.line_width(font > 1 ? 1 : 0);
        ink(d.g, color);
        text_at(d.g, h + 2, hl::ALIGN_CENTER, hl::ALIGN_CENTER, (l + r) / 2, cy, text);
        break;
    }
}

void draw_chan_param(element_drawing& d)
{
    chan_info const info = d.dev ? get_chan_info(*d.dev, d.e) : chan_info{{}, {}, 0, 0};
    std::wstring text;
    // n is the number of characters reserved: 17 for the scale, 16 for the name and 6 for the
    // units. It both cuts the text and sizes the box, so the box does not depend on the channel's
    // actual text.
    unsigned n = 17;
    switch (d.e.chan_param().value()) {
    case msch_chan_param_type_definition::name: n = 16, text = info.name; break;
    case msch_chan_param_type_definition::eu: n = 6, text = info.units; break;
    default: {
        wchar_t buf[64];
        std::swprintf(buf, 64, L"%g : %g", double(info.low), double(info.high));
        text = buf;
    }
    }
    text = text.substr(0, n);
    msch_element::size box{};
    if (msch_text_size(d.e.font(), n, box)) {
        // The box can grow here but not shrink, so a size the user has dragged larger is kept.
        d.box.right = std::max(d.box.right, d.box.left + int(box.width));
        d.box.bottom = std::max(d.box.bottom, d.box.top + int(box.height));
    }
    draw_background(d);
    d.g.line_width(1);
    ink(d.g, d.e.color());
    text_at(d.g, cell_height(d.e.font()), hl::ALIGN_CENTER, hl::ALIGN_CENTER, center_x(d.box), center_y(d.box), text);
}

namespace {

void draw_stage_or_command(element_drawing& d, bool stage)
{
    draw_background(d);
    unsigned const i = d.e.chan();
    // The channel number serves as an index into 20 stages or 200 commands. This test has to come
    // before the accesses below; without a device or with a larger index just the background is
    // drawn.
    if (!d.dev || i > (stage ? 19u : 199u))
        return;
    unsigned const h = cell_height(d.e.font());
    d.g.line_width(d.e.font() > 1 ? 1 : 0);
    ink(d.g, d.e.bitems()[0].color);
    std::wstring const& pos = stage ? d.dev->cycle()[i].pos() : d.dev->cmds()[i].pos();
    bool const enabled = stage ? d.dev->cycle()[i].is_enabled() : d.dev->cmds()[i].is_enabled();
    text_at(d.g, h + 1, hl::ALIGN_CENTER, hl::ALIGN_START, center_x(d.box), d.box.top + 3, pos);
    if (!enabled) {
        text_at(d.g, center_x(d.box), d.box.bottom - double(h), stage ? L"Стадия неактивна" : L"Команда неактивна");
        return;
    }
    // The name above is centred, and so is the notice for a disabled entry. The lines that follow
    // start at the left edge and need a new alignment.
    d.g.text_alignment(hl::ALIGN_START, hl::ALIGN_START);
    if (stage) {
        text_at(d.g, d.box.left + 5, d.box.bottom - double(h), L"Длит.  : Неогр.");
        text_at(d.g, d.box.left + 5, d.box.bottom - 2.0 * h, L"Стоп");
    } else {
        text_at(d.g, d.box.left + 5, d.box.bottom - double(h), L"До вып. :");
    }
}

// Searches the channels below the first calculated one and skips those the device uses as analog
// outputs. When none fits, the profile supplies the channel to use.
unsigned first_discrete_input(control_device const& dev)
{
    for (int chan = 0, end = channel::as_calc(0).number(); chan < end; ++chan)
        if (dev.is_dsc_input(chan) && !dev.is_aout(chan))
            return unsigned(chan);
    return dev.profile().no_discrete_channel;
}

// kind: the module's number of the element kind, as its toolbar gives it.
void make_dropped(control_device const& dev, msch_element& e, int kind)
{
    // The type has to be set first, since the switch reads it back from the element. Kinds not
    // listed keep the settings they came with.
    e.set_type(enum_of_code<msch_element_definition>(unsigned(kind)));
    switch (e.type().value()) {
    case K::icon:
        e.set_chan(first_discrete_input(dev));
        e.set_icon(msch_icon_definition::sensor);
        break;
    case K::stream: e.set_chan(first_discrete_input(dev)); break;
    case K::control:
        e.set_chan(unsigned(dev.profile().first_reg));
        e.set_digits(5);
        break;
    case K::button: e.set_transparent(false); break;
    case K::cyclestage:
    case K::command: e.set_chan(0); break;
    default: break;
    }
}

std::wstring describe(control_device const* dev, msch_element const& e)
{
    switch (e.type().value()) {
    case K::none: return {};
    case K::trend: {
        std::wstring t;
        // Trend channels are stored one higher than their number, with 0 for an empty slot: a
        // stored 5 names channel 4. Without a device a used slot gives an empty name.
        for (unsigned c : e.tr().chans)
            t += (c == 0 ? std::wstring(L"нет") : dev ? dev->channel_name(int(c - 1)) : std::wstring()) + L"; ";
        // Cuts the separator that the loop puts after the last name.
        return t.substr(0, t.size() - 2);
    }
    case K::cyclestage: return L"Стадия " + std::to_wstring(e.chan() + 1);
    case K::command: return L"Комнада " + std::to_wstring(e.chan() + 1);
    default: return dev ? dev->channel_name(int(e.chan())) : std::wstring();
    }
}

// Zero means there are no states to step through. The counts are the same constants the banner and
// fan drawers take the state counter modulo.
unsigned preview_states(msch_element const& e)
{
    switch (e.type().value()) {
    case K::banner: return MSCH_BANNER_STATES;
    case K::button: return MSCH_BUTTON_STATES;
    case K::icon: return e.icon().value() == msch_icon_definition::fan ? MSCH_FAN_STATES : 0;
    default: return 0;
    }
}

std::wstring sample_text(control_device const* dev, msch_element const& e)
{
    char buf[32];
    // The sample is "-12.345678", ten characters long. Five digits show "-12.3", a large status
    // with six shows "-12.34" and a small one with seven "-12.345".
    std::snprintf(buf, sizeof buf, "%-#f", -12.345678);
    std::wstring const text(buf, buf + std::char_traits<char>::length(buf));
    std::size_t n = e.digits();
    int const chan = int(e.chan());
    if (e.type().value() == K::status)
        n = e.size_mode().value() == msch_status_size_mode::large ? 6 : 7;
    else if (dev && dev->is_calc_list(chan))
        n = e.vitems().type.value() == msch_list_type_definition::names ? dev->calc_max_name(chan)
                                                                        : dev->calc_max_val_len(chan);
    return text.substr(0, std::min(n, text.size()));
}

} // namespace

void draw_stage_status(element_drawing& d)
{
    draw_stage_or_command(d, true);
}

void draw_command(element_drawing& d)
{
    draw_stage_or_command(d, false);
}

bool has_corner_handles(msch_element const& e)
{
    switch (e.type().value()) {
    case K::banner:
    case K::bar:
    case K::gauge:
    case K::stream:
    case K::trend:
    case K::button:
    case K::chan_param: return true;
    default: return false;
    }
}

canvas_profile const& msch_plan_profile()
{
    // Built on the first call and shared afterwards; initialisation of a local static is safe
    // against concurrent first calls.
    static canvas_profile const p = [] {
        canvas_profile p;
        p.width = MSCH_PLAN_WIDTH;
        p.height = MSCH_PLAN_HEIGHT;
        p.max_elements = &msch::max_elements;
        p.fit = &fit_element;
        // The position in this list is the number of the element kind, and number 0 has no drawer.
        // A new kind must be put at its own number, as module_plan_profile also indexes the table
        // this way.
        p.drawers = {nullptr,           &draw_value,  &draw_icon,       &draw_banner,       &draw_bar,
                     &draw_gauge,       &draw_stream, &draw_trend,      &draw_control,      &draw_status,
                     &draw_complex_bar, &draw_button, &draw_chan_param, &draw_stage_status, &draw_command};
        p.has_handles = &has_corner_handles;
        p.make_dropped = &make_dropped;
        p.describe = &describe;
        p.sample_text = &sample_text;
        p.preview_states = &preview_states;
        p.preview_state = [](msch_element const& e) { return e.state_counter(); };
        p.set_preview_state = [](msch_element& e, unsigned state) { e.set_state_counter(state); };
        // A new background is measured against the device's memory left for backgrounds.
        p.adopt = [](msch& copy, msch const& from) { copy.set_back_mem(from.back_mem()); };
        return p;
    }();
    return p;
}

canvas_profile const& module_plan_profile()
{
    // One a table of element kinds: each bound module profile gets its own.
    static std::mutex guard;
    static std::map<msch_element_definition::range, canvas_profile> built;
    auto const kinds = msch_element_definition::all();
    // The lock covers both the lookup and the filling, so another thread cannot see an entry whose
    // drawers are not yet set.
    std::lock_guard const lock(guard);
    auto [it, fresh] = built.try_emplace(kinds);
    if (fresh) {
        canvas_profile const& all = msch_plan_profile();
        canvas_profile& p = it->second;
        p = all;
        // The copy brings in the full drawer table, which is cleared before the listed kinds are
        // put back. Kinds outside the list keep a null drawer.
        p.drawers = {};
        for (auto row = kinds.first; row != kinds.second; ++row)
            p.drawers[row->value] = all.drawers[row->value];
    }
    // The reference stays valid after the lock is released, because a std::map does not move its
    // elements when others are inserted and nothing here erases them.
    return it->second;
}

} // namespace kit
