#pragma once
// The pictures of mimic-scheme elements as the controller's display shows them, with sample
// values in place of live ones, and the canvas profile of a scheme of the КОРДА-46 kind.

#include "widgets/msch_canvas.hpp"
#include "platform/dom/element.hpp"
#include "platform/dom/graphics.hpp"

namespace kit {

// A stored colour (red in the low byte) as a graphics colour; the fourth byte is the transparency.
htmlayout::color to_color(colorref c);
// A stored colour as the page writes it, "#rrggbb", and back; a text that is no colour gives black.
std::wstring color_text(colorref c);
colorref parse_color(std::wstring const& text);
// A colour cell of the property tables holds "#rrggbb" in "value" and shows its swatch.
void show_color(htmlayout::element cell, colorref c);
colorref cell_color(htmlayout::element const& cell);

// What a symbol shared by the scheme kinds is drawn from.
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

// The element's fill (or colour, with use_color) over its cached box, unless it is transparent.
void draw_background(element_drawing& d, bool use_color = false);

// Drawers by element kind.
void draw_value(element_drawing& d);
void draw_icon(element_drawing& d);
void draw_banner(element_drawing& d);
void draw_bar(element_drawing& d);
void draw_gauge(element_drawing& d);
void draw_stream(element_drawing& d);
void draw_trend(element_drawing& d);
void draw_control(element_drawing& d);
void draw_status(element_drawing& d);
void draw_complex_bar(element_drawing& d);
void draw_button(element_drawing& d);
void draw_chan_param(element_drawing& d);
void draw_stage_status(element_drawing& d);
void draw_command(element_drawing& d);

// Banners, bar graphs, gauges, streams, trends, buttons and channel parameters get corner handles.
bool has_corner_handles(msch_element const& e);

// Drawers, handle rule, fit and limits of the 272 x 452 display.
canvas_profile const& msch_plan_profile();

} // namespace kit
