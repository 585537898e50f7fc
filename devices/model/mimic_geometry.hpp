#pragma once
// Sizes that follow from an element's kind, font, texts and channel, and the display face
// that no element may leave.

#include "model/mimic_element.hpp"

namespace kit {

class control_device;
class msch;

inline constexpr int MSCH_PLAN_WIDTH = 272;
inline constexpr int MSCH_PLAN_HEIGHT = 452;

// Brings one element to the size the controller gives it and into the display area.
void fit_element(control_device const& dev, msch_element& e);
// fit_element on each element in use of the scheme, in order.
void fit_elements(control_device const& dev, msch& scheme);
// Gives each element of a kind whose size follows from its font, texts or channel alone, which a
// document does not keep, that size, but for a size a controller held (a value's or a
// regulator's width follows the look all the same); places and kept sizes stay as they are.
void fit_derived_sizes(control_device const& dev, msch& scheme);
// Whether an element of such a kind holds a size other than the one a document that does not keep
// it loads (an element made without a size): a save keeps that size as held.
bool holds_unfitted_size(control_device const& dev, msch const& scheme);
// Marks each such size as held, as a document then keeps it, so that the document reopens writing
// what it wrote; a value's and a regulator's width is the look's, as a load gives it.
void hold_unfitted_sizes(control_device const& dev, msch& scheme);
// After a read: gives each value and regulator element, whose record keeps no width, the width
// its look gives; everything the records keep stays as read, and a size other than the look's
// is marked held.
void fit_read_widths(control_device const& dev, msch& scheme);
// Whether the element lies where fit_element would leave it: on the face, or over both edges as
// little as it can.
bool lies_on_face(msch_element const& e);

} // namespace kit
