#pragma once
// Choice lists and value forms the input and external channel pages share.

#include "editors/enum_options.hpp"
#include "editors/scaled_input_editor.hpp"
#include "platform/dom/element.hpp"

#include <optional>

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class scaled_input;

// The list itself, or its popup when it has one.
inline hl::element options_target(const hl::element& list)
{
    return options_of(list);
}
// The units of measure of the general settings, valued by their index.
void fill_units(const hl::element& select, const family_device& dev);

// A scaled input as the scale panel shows it, and the panel's values written back into one.
scale_values scale_values_of(const scaled_input& in);
void apply_scale_values(const std::optional<scale_values>& v, scaled_input& in);
// The family's tooltips of the scale panel.
const scale_titles& family_scale_titles();

} // namespace kit::family53
