#pragma once
// Report section of the mimic schemes: each scheme with its background and every element on it.

#include "model/control_device.hpp"
#include "model/mimic_element.hpp"

#include <ostream>
#include <string>

namespace kit {

class msch;

// A colour swatch followed by "#rrggbb"; markup, not text.
std::wstring color_cell(colorref c);
// The swatch of a palette colour; an index beyond the palette shows #000000.
std::wstring palette_color_cell(unsigned index);

void export_mschs(std::ostream& out, control_device const& dev);
void export_msch(std::ostream& out, control_device const& dev, msch const& scheme);
void export_msch_element(std::ostream& out, control_device const& dev, msch_element const& e);
// " LL: да; L: нет; ..." of banner entry w of the element.
std::wstring banner_formula_text(control_device const& dev, msch_element const& e, unsigned w);
// Caption of state entry i of a stage or command element.
std::wstring msch_item_caption(msch_element const& e, unsigned i);

} // namespace kit
