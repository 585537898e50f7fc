#pragma once
// Choice lists and value forms the input and external channel pages share.

#include "editors/scaled_input_editor.hpp"
#include "platform/dom/element.hpp"

#include <optional>

namespace ORDIK_MODULE_NS::family53 {

namespace hl = ::htmlayout;

class family_device;
class scaled_input;

// The list itself, or its popup when it has one.
hl::element options_target(const hl::element& list);
// The group "Выходы": every enabled output that is no PWM output, valued by its channel code plus offset.
void add_output_options(const hl::element& target, const family_device& dev, int offset);
// The group number field counts the groups of the display kind chosen in the kind list (at least 1);
// the number shown stays as it is.
void set_display_pos_range(const family_device& dev, const hl::element& type_select, const hl::element& number);
// The caption of every group of the list is marked "active" while the group holds an active option.
void mark_active_groups(const hl::element& nav);

// A scaled input as the scale panel shows it, and the panel's values written back into one.
scale_values scale_values_of(const scaled_input& in);
void apply_scale_values(const std::optional<scale_values>& v, scaled_input& in);
// The family's tooltips of the scale panel.
const scale_titles& family_scale_titles();

} // namespace ORDIK_MODULE_NS::family53
