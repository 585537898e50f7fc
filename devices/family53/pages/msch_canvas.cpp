/*
 * Draws the elements of a mimic scheme and hands the shared canvas the profile by which it sizes,
 * draws and describes them. The profile holds a table of drawers indexed by element kind; a drawer
 * receives the element, its box and the graphics, may resize the box, paints the background and
 * then the symbol. Value and icon elements choose their picture by the kind of channel they are
 * bound to, so they depend on the device, which may be absent. The behaviour registered here asks
 * for the profile through a function, so it is not built while the module is still loading.
 */
#include "family53/pages/msch_canvas.hpp"

#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/device_access.hpp"
#include "family53/discrete_input.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/output_modules.hpp"
#include "family53/profile_cache.hpp"
#include "family53/regulators.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/msch_canvas_impl.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/plan_impl.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kit {

// Emits the shared templates' code once, here. The header declares the same three instantiations
// extern, so files that include it link to these; dropping one here leaves those references
// unresolved.
template class basic_msch_canvas<family53::msch, family53::family_device>;
template class basic_plan_canvas<family53::msch, family53::family_device>;
template class basic_plan_factory<family53::msch, family53::family_device>;

} // namespace kit

namespace kit::family53 {

namespace hl = ::htmlayout;
namespace {
using K = msch_element_definition;

char const* const FONT = "Courier New";
constexpr double PI = std::numbers::pi;

// Kinds of channel by the module's code map.
bool is_reg(int c)
{
    return channel::codes().regulators.has(c);
}
bool is_calc(int c)
{
    return channel::codes().calcs.has(c);
}

// External channel kind by channel: -1 when the channel is no external one.
int ext_kind(element_drawing const& d, int c)
{
    // A missing device also gives -1, so callers can compare with 0, 1 and 2 without checking the
    // device first.
    return d.dev && channel::codes().ext_chans.has(c) ? extern_type(*d.dev, c) : -1;
}

void text_at(hl::graphics& g, double size, unsigned ha, unsigned va, double x, double y, std::wstring_view t)
{
    g.font(FONT, size);
    g.text_alignment(ha, va);
    g.text(x, y, t);
}

msch_box cell_of(unsigned font)
{
    // Starting value for a font that font_cell does not fill in, so text still gets a cell of
    // non-zero size.
    msch_box c{6, 8};
    font_cell(font, c);
    return c;
}

// Fills the drawn box in the back colour (or the element colour) unless the element is transparent.
void back_box(element_drawing& d, bool use_color = false)
{
    if (d.e.transparent())
        return;
    // Zero line width keeps an outline from being added to the fill.
    d.g.line_width(0);
    d.g.fill_color(to_color(use_color ? d.e.color() : d.e.back()));
    d.g.rectangle(d.box.left, d.box.top, d.box.right, d.box.bottom);
}

void set_size(element_drawing& d, int w, int h)
{
    d.box.right = d.box.left + w;
    d.box.bottom = d.box.top + h;
}

// Resizes the element's box to the given size before painting, keeping its top left corner. The
// frame comes last and needs no_fill, or it would paint over the number.
void draw_number(element_drawing& d, msch_box box)
{
    msch::element const& e = d.e;
    set_size(d, int(box.width), int(box.height));
    back_box(d);
    msch_box const fs = d.dev ? e.firm_size(*d.dev) : msch_box{};
    d.g.line_width(1);
    d.g.fill_color(to_color(e.color()));
    d.g.line_color(to_color(e.color()));
    double const size = double(fs.height) - (e.font() == 3 ? 2 : 0);
    text_at(d.g, size, hl::ALIGN_START, hl::ALIGN_START, d.box.left + 3, d.box.top + (e.font() == 0 ? 4 : 6),
            sample_value(d.dev, e));
    d.g.no_fill();
    d.g.rectangle(d.box.left, d.box.top, d.box.right, d.box.bottom);
}

// Regulators take a fixed size from their font. Other channels take the firmware's text size plus
// 6 each way, which leaves 3 pixels on each side of the number; draw_number starts the text at
// that same left margin of 3.
msch_box value_box(element_drawing& d)
{
    msch_box b{};
    if (is_reg(int(d.e.chan())))
        font_box(d.e.font(), b);
    else if (d.dev) {
        b = d.e.firm_size(*d.dev);
        b.width += 6;
        b.height += 6;
    }
    return b;
}

void draw_contact(element_drawing& d, bool nz)
{
    set_size(d, 101, 30);
    back_box(d);
    d.g.line_width(2);
    d.g.line_color(to_color(d.e.color()));
    draw_contact_symbol(d.g, d.box.left + 50, d.box.top + 15, nz, d.canvas.profile().symbols.contact);
}

// The picture of an output by its kind; o is null for an external output.
void draw_output(element_drawing& d, output const* o)
{
    // An inverted output swaps its two colours: the box is filled with the element colour and the
    // symbol is drawn in the background colour.
    msch::element const& e = d.e;
    set_size(d, 74, 30);
    bool const inverted = o && o->is_invers();
    back_box(d, inverted);
    d.g.line_width(2);
    d.g.line_color(to_color(inverted ? e.back() : e.color()));
    double const x = d.box.left, y = d.box.top;
    load_kind kind = load_kind::none;
    // An external output has no settings to read, so it is drawn as a discrete one, with the relay
    // symbol.
    switch (o ? o->type().value() : out_type_definition::discrete) {
    case out_type_definition::signal:
        kind = o->signal().value() == signal_type_definition::light ? load_kind::lamp : load_kind::horn;
        break;
    case out_type_definition::discrete:
    case out_type_definition::block: kind = load_kind::relay; break;
    case out_type_definition::start:
        // A start output ignores the element's colours: a white box covers the background painted
        // above, with a green caption and frame on it. It returns early because it has no load
        // symbol.
        d.g.line_width(0);
        d.g.fill_color(hl::rgbt(255, 255, 255));
        d.g.rectangle(d.box.left, d.box.top, d.box.right, d.box.bottom);
        d.g.line_width(1);
        d.g.line_color(hl::rgbt(0, 128, 0));
        d.g.fill_color(hl::rgbt(0, 128, 0));
        text_at(d.g, 16, hl::ALIGN_START, hl::ALIGN_END, x + 15, y + 17, L"ПУСК");
        d.g.line_width(3);
        d.g.no_fill();
        d.g.rectangle(x + 11, y + 2, x + 57, y + 22);
        return;
    default: break;
    }
    draw_load_symbol(d.g, kind, d.box.left + 37, d.box.top + 15, d.canvas.profile().symbols.load);
}

void draw_value(element_drawing& d)
{
    if (!d.dev)
        return;
    family_device const& dev = *d.dev;
    int const c = int(d.e.chan());
    channel const ch(c);
    int const ext = ext_kind(d, c);
    // The tests run from the device's own inputs, through calculated channels, regulators and
    // external kinds, to its outputs. A channel that matches none of them draws nothing.
    if (input const* in = ch.inp(dev)) {
        if (is_discrete_input(dev, c)) {
            auto const* di = dynamic_cast<discrete_input const*>(in);
            // An analog input can work as a discrete one; its contact type then comes from its
            // discrete part. If neither is found the contact is drawn as not normally closed.
            if (auto const* ai = dynamic_cast<analog_input const*>(in); ai && !di)
                di = ai->dsc();
            draw_contact(d, di && di->is_nz());
        } else {
            draw_number(d, value_box(d));
        }
    } else if (is_calc(c) || is_reg(c) || ext == 0) {
        draw_number(d, value_box(d));
    } else if (ext == 1) {
        draw_contact(d, false);
    } else if (ext == 2) {
        draw_output(d, nullptr);
    } else if (output const* o = ch.out(dev)) {
        draw_output(d, o);
    }
}

void draw_control(element_drawing& d)
{
    msch_box b{};
    font_box(d.e.font(), b);
    draw_number(d, b);
}

symbol_drawing symbol_of(element_drawing& d)
{
    msch::element const& e = d.e;
    return {d.g, d.box, e.color(), e.back(), e.transparent(), e.text(), unsigned(e.dir().value())};
}

void draw_valve(element_drawing& d, bool square)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : msch_box{};
    draw_valve_symbol(symbol_of(d), fs, square, d.e.invers().value() == msch_invers_definition::invers,
                      d.canvas.profile().symbols);
}

void draw_icon(element_drawing& d)
{
    msch::element const& e = d.e;
    int const c = int(e.chan());
    msch_box const fs = d.dev ? e.firm_size(*d.dev) : msch_box{};
    if (d.dev && is_output_chan(*d.dev, c)) {
        if (e.icon().value() == msch_icon_definition::pump)
            draw_pump_symbol(symbol_of(d), double(fs.height / 2));
        else
            draw_valve(d, false);
    } else if (is_reg(c)) {
        draw_valve(d, true);
    } else {
        draw_indicator_symbol(symbol_of(d), double(fs.height / 2), cell_of(e.font()).height);
    }
}

void draw_banner(element_drawing& d)
{
    msch::element const& e = d.e;
    // Text beyond MAX_TEXT is neither measured nor drawn. The box only grows: with a 6 by 8 cell,
    // five characters need 6 * 5 + 8 = 38 pixels, or 42 in font 4, and a wider box keeps its
    // width.
    std::size_t const n = std::min<std::size_t>(e.text().size(), msch::element::MAX_TEXT);
    msch_box const cell = cell_of(e.font());
    int const min_w = int(cell.width * n) + 8 + (e.font() == 4 ? 4 : 0);
    d.box.right = std::max(d.box.right, d.box.left + min_w);
    d.box.bottom = std::max(d.box.bottom, d.box.top + int(cell.height));
    back_box(d);
    d.g.line_width(1);
    d.g.line_color(to_color(e.color()));
    d.g.fill_color(to_color(e.color()));
    text_at(d.g, cell.height, hl::ALIGN_CENTER, hl::ALIGN_CENTER, (d.box.right - d.box.left) / 2 + d.box.left,
            (d.box.bottom - d.box.top) / 2 + d.box.top, std::wstring_view(e.text()).substr(0, n));
}

void draw_bar(element_drawing& d)
{
    back_box(d);
    draw_bar_fill(d.g, d.box, unsigned(d.e.dir().value()), d.e.color());
}

void draw_gauge(element_drawing& d)
{
    back_box(d);
    double const w = d.e.width();
    // The dial hangs below the top edge by 19 pixels: a width of 60 gives a radius of 27 and a
    // centre 30 right of and 46 below the corner.
    double const r = w / 2 - 3, cx = d.box.left + w / 2, cy = d.box.top + r + 19;
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    d.g.no_fill();
    d.g.ellipse(cx, cy, r, r);
    auto rad = [](double deg) { return deg * PI / 180; };
    d.g.line(cx, cy, cx + std::cos(rad(135)) * 0.9 * r, cy + std::sin(rad(135)) * 0.9 * r);
    // Y grows downwards, so -90 is the top of the dial and 135 the lower left, where the needle
    // also points.
    for (double a : {-23.0, -90.0, 203.0, 135.0, 45.0}) {
        double const r2 = r + r / 15 + 3;
        d.g.line(cx + std::cos(rad(a)) * r, cy + std::sin(rad(a)) * r, cx + std::cos(rad(a)) * r2,
                 cy + std::sin(rad(a)) * r2);
    }
}

void draw_stream(element_drawing& d)
{
    draw_stream_strips(d.g, d.box, unsigned(d.e.dir().value()), d.e.color(), d.e.back(), d.e.transparent());
}

void draw_trend(element_drawing& d)
{
    back_box(d);
    draw_trend_sample(d.g, d.box, d.e.color(), d.canvas.profile().symbols);
}

bool has_handles(msch::element const& e)
{
    auto const k = e.type().value();
    return k != K::value && k != K::icon;
}

void make_dropped(family_device const&, msch::element& e, int kind)
{
    // A kind outside the known range becomes none instead of an invalid enumerator.
    e.set_type(kind > K::none && kind <= K::control ? K::value_type(kind) : K::none);
    e.set_digits(5);
}

// The canvas behaviour "plan" of the scheme page, on the plan of the module's profile.
basic_plan_factory<msch, family_device> plan_behavior(&msch_plan_profile);
behavior_registration const registered_plan(plan_behavior);

} // namespace

std::wstring sample_value(family_device const*, msch::element const& e)
{
    char buf[32];
    // Prints -12.345679. The cut keeps two characters more than the digits, for the sign and the
    // point, so 5 digits give -12.345.
    std::snprintf(buf, sizeof buf, "%-#f", -12.3456789);
    std::string const text = buf;
    std::size_t const digits = is_reg(int(e.chan())) ? 5 : e.digits();
    std::string const cut = text.substr(0, std::min(text.size(), digits + 2));
    return std::wstring(cut.begin(), cut.end());
}

std::wstring element_description(family_device const* dev, msch::element const& e)
{
    switch (e.type().value()) {
    case K::none: return {};
    case K::trend: {
        std::wstring t;
        // Trend channels are stored one higher than their number: 0 means none and 1 means channel
        // 0. The final cut removes the last semicolon and the space after it.
        for (unsigned c : e.tr().chans)
            t += (c == 0 ? std::wstring(L"нет") : dev ? chan_name(*dev, int(c - 1)) : std::wstring()) + L" ; ";
        return t.substr(0, t.size() - 2);
    }
    case K::control: return regulator::name(e.chan());
    default: return dev ? chan_name(*dev, int(e.chan())) : std::wstring();
    }
}

canvas_profile const& msch_plan_profile()
{
    static per_profile<canvas_profile> made;
    return made.get(module_profile(), [] {
        canvas_profile p;
        p.width = module_profile().msch_page.plan_width;
        p.height = module_profile().msch_page.plan_height;
        p.max_elements = &msch::max_elements;
        p.fit = &fit_element;
        // Indexed by element kind, so the order must follow the enumeration; none has no drawer.
        p.drawers = {nullptr,     &draw_value,  &draw_icon,  &draw_banner, &draw_bar,
                     &draw_gauge, &draw_stream, &draw_trend, &draw_control};
        p.has_handles = &has_handles;
        p.make_dropped = &make_dropped;
        p.describe = &element_description;
        p.sample_text = &sample_value;
        p.hover_color = hl::rgbt(250, 20, 20, 200);
        p.reference_frame_width = 2;
        p.symbols.contact = {
            .left_x = -46, .right_x = 14, .closed_y = -5, .open_y = 10, .closed_drop = 10, .closed_blade = 6};
        p.symbols.load = {.relay = {-31, -11}, .horn = {-23, -7}, .horn_gap = 7};
        p.symbols.body_mode = hl::DRAW_FILL_AND_STROKE;
        p.symbols.whole_centres = false;
        p.symbols.whole_trend_grid = true;
        return p;
    });
}

} // namespace kit::family53
