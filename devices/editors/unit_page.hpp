#pragma once
// What the pages of one unit share: the panel or, read-only, the view with the unit's report,
// and the field a validation record leads to.

#include "platform/dom/element.hpp"

#include <initializer_list>

namespace kit {

namespace hl = ::htmlayout;

// Shows the panel, or the view in its place when read-only; true when the panel is shown.
bool show_panel_or_view(const hl::element& panel, const hl::element& view, bool readonly);
// Gives the field the focus and scrolls it into view; false for a null field.
bool focus_field(const hl::element& field);
// The same for the field of a validation record's cause: the cause-th of fields; false past them.
bool focus_field_of(int cause, std::initializer_list<hl::element> fields);

} // namespace kit
