#pragma once
// Sizes and places of scheme elements on the display of the module's profile.

#include "family53/msch_list.hpp"
#include "family53/profile.hpp"

namespace kit::family53 {

// The box of a font index 0-4 for regulator faceplates and values on
// regulators, and the character cell of the font; false beyond the table.
bool font_box(unsigned font, msch_box& out);
bool font_cell(unsigned font, msch_box& out);

// A channel an element shows as an output (an output of the code map, or an external channel of
// type output) or as a regulator.
bool is_output_chan(family_device const& dev, int chan);
bool is_regulator_chan(family_device const& dev, int chan);

// Brings one element to the size its kind needs on the device and into the
// display area.
void fit_element(family_device const& dev, msch::element& e);
// Gives each element of a kind whose size follows from its font or channel alone, which a document
// does not keep, that size, but for the size a controller held apart; places and kept sizes stay as
// they are.
void fit_derived_sizes(family_device const& dev, msch& scheme);
// Whether an element of such a kind holds a size other than the one a document that does not keep
// it loads (an element made without a size): a save keeps that size as held.
bool holds_unfitted_size(family_device const& dev, msch const& scheme);
// Marks each such size as held, as a document then keeps it, so that the document reopens writing
// what it wrote; a value's and a regulator's width is the look's, as a load gives it.
void hold_unfitted_sizes(family_device const& dev, msch& scheme);
// After a read: gives each value and regulator element, whose record keeps no width, the width
// its look gives; everything the records keep stays as read, and a size other than the look's is
// marked as held.
void fit_read_widths(family_device const& dev, msch& scheme);
// Whether the element lies where fit_element would leave it: on the display, or over both edges
// as little as it can.
bool lies_on_face(family_device const& dev, msch::element const& e);

} // namespace kit::family53
