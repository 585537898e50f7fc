#pragma once
// The pictures of mimic-scheme elements as the controller's display shows them, with sample
// values in place of live ones, and the canvas profile of a scheme of the КОРДА-46 kind.

#include "widgets/msch_canvas.hpp"
#include "widgets/msch_symbols.hpp"
#include "platform/dom/element.hpp"
#include "platform/dom/graphics.hpp"

#include <string>

namespace kit {

// A colour cell of the property tables holds "#rrggbb" in "value" and shows its swatch.
void show_color(htmlayout::element cell, colorref c);
colorref cell_color(htmlayout::element const& cell);

// What a scheme element shows of its channel.
struct chan_info {
    std::wstring name, units;
    float low = 0.0f, high = 100.0f;
};
// The user's name text, units and scale of the element's channel; a channel without a scale
// gives 0 to 0, an unknown one nothing.
chan_info get_chan_info(control_device const& dev, msch_element const& e);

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

// The pictures a value or status element shows of its channel: a number, a relay contact, the
// load of output out by its type (-1: an external channel working as an output, drawn as a relay;
// a start-permission output as the start button), and a status element's texts.
void draw_number_value(element_drawing& d);
void draw_contact_value(element_drawing& d, bool closed);
void draw_output_value(element_drawing& d, int out);
void draw_status_texts(element_drawing& d);
// A button face: a gradient from a lighter to a darker colour, outlined with rounded corners.
void draw_button_face(htmlayout::graphics& g, double left, double top, double right, double bottom, colorref c,
                      double radius);

// Banners, bar graphs, gauges, streams, trends, buttons and channel parameters get corner handles.
bool has_corner_handles(msch_element const& e);

// Drawers, handle rule, fit and limits of the 272 x 452 display.
canvas_profile const& msch_plan_profile();
// The same with drawers for the element kinds of the loaded module only: a controller without
// regulators has no regulator element, and a kind it does not number draws nothing.
canvas_profile const& module_plan_profile();

} // namespace kit
