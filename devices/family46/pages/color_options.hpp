#pragma once
// Colour choice lists: one option per colour of a table, a swatch and the colour's name.

#include "editors/trend_group_fields.hpp"
#include "platform/dom/element.hpp"

#include <span>

namespace kit::family46 {

namespace hl = ::htmlayout;

// The popup is emptied and gets an option per colour, its value the colour's index.
void fill_color_options(const hl::element& popup, std::span<const named_color> colors);

} // namespace kit::family46
