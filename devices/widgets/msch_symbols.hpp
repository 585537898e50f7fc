#pragma once
// Colours and the symbols that the mimic-scheme kinds of every family draw: pump, valve,
// indicator, contact, output loads, bar, stream and trend. What differs by family is data
// (msch_symbols), kept in the family's canvas profile.

#include "model/mimic_box.hpp"
#include "platform/dom/geometry.hpp"
#include "platform/dom/graphics.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

using colorref = std::uint32_t;

// A box in plan pixels; right and bottom are outside it.
struct canvas_box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(htmlayout::point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(canvas_box const&, canvas_box const&) = default;
};

// A stored colour (red in the low byte) as a graphics colour; the fourth byte is the transparency.
htmlayout::color to_color(colorref c);
// A stored colour as the page writes it, "#rrggbb".
std::wstring color_text(colorref c);
// A colour text: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or "rgb(r, g, b[, a])" with numbers or
// percentages; anything else gives fallback. The fourth byte is the alpha.
colorref parse_color(std::wstring_view text, colorref fallback = 0);

// The relay contact around (x0, y0), the centre of its box: lead starts, heights and the
// blade's drop of the closed contact.
struct contact_geometry {
    int left_x = -25, right_x = 33;
    int closed_y = 0, open_y = 5;
    int closed_drop = 7, closed_blade = 5;
};
// The starts of the relay and horn symbols of an output around the centre of their box, and
// the gap between the horn's two leads.
struct load_geometry {
    htmlayout::point relay{-30, -8}, horn{-25, -5};
    int horn_gap = 8;
};
struct msch_symbols {
    contact_geometry contact;
    load_geometry load;
    // How a valve's body and stem, drawn "filled", are painted.
    htmlayout::draw_path_mode body_mode = htmlayout::DRAW_FILL;
    // A valve's centre in whole pixels (integer halves of its box).
    bool whole_centres = true;
    // The trend sample's grid steps in whole pixels.
    bool whole_trend_grid = false;
};

// What a symbol is drawn from.
struct symbol_drawing {
    htmlayout::graphics& g;
    canvas_box& box;
    colorref color, back;
    bool transparent;
    std::wstring const& text;
    unsigned dir; // 0 up, 1 right, 2 down, 3 left
};
// The pump/compressor symbol of radius r at the box's top-left corner, which it sets: a circle in
// the colour filled with the back colour unless transparent, the text centred, and a triangle
// turned by the direction in quarter turns.
void draw_pump_symbol(symbol_drawing const& d, double r);
// The indicator (sensor) of radius r at the box's top-left corner, which it sets: the circle as
// the pump's and the text's first character centred in the given size.
void draw_indicator_symbol(symbol_drawing const& d, double r, double text_size);
// The valve of a firm size (w, h) lying by the direction, with a round drive (output) or a square
// one (regulator), the stem's mark turned by inverse; the box becomes the drawn one.
void draw_valve_symbol(symbol_drawing const& d, msch_box size, bool square, bool inverse, msch_symbols const& s);
// The contact of a discrete signal, closed or open, around (x0, y0) in the line colour set.
void draw_contact_symbol(htmlayout::graphics& g, int x0, int y0, bool closed, contact_geometry const& c);
enum class load_kind { relay, horn, lamp, none };
// The load of an output around (x0, y0) in the line colour set.
void draw_load_symbol(htmlayout::graphics& g, load_kind k, int x0, int y0, load_geometry const& l);
// The start button of a start-permission output around (x0, y0): the box filled white, a green
// "ПУСК" and its frame in the colour.
void draw_start_symbol(htmlayout::graphics& g, canvas_box const& box, int x0, int y0, colorref color);
// Three quarters of the box in the colour, from the side the direction starts at.
void draw_bar_fill(htmlayout::graphics& g, canvas_box const& b, unsigned dir, colorref color);
// Strips 3 px wide across the direction, every third in the colour, the others in the back
// colour unless transparent.
void draw_stream_strips(htmlayout::graphics& g, canvas_box const& b, unsigned dir, colorref color, colorref back,
                        bool transparent);
// The trend sample: axes, two sample curves and the frame in the colour.
void draw_trend_sample(htmlayout::graphics& g, canvas_box const& b, colorref color, msch_symbols const& s);

} // namespace kit
