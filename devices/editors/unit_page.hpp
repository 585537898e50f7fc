#pragma once
// What the pages of one unit share: the panel or, read-only, the view with the unit's report,
// and the field a validation record leads to.

#include "platform/dom/element.hpp"

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

// Shows the panel, or the view in its place when read-only; true when the panel is shown.
bool show_panel_or_view(const hl::element& panel, const hl::element& view, bool readonly);
// Gives the field the focus and scrolls it into view; false for a null field.
bool focus_field(const hl::element& field);

} // namespace ORDIK_MODULE_NS
