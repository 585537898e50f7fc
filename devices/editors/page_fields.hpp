#pragma once
// Helpers by which pages read and write their fields and fill their choice lists.

#include "platform/dom/element.hpp"

#include <optional>
#include <string>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

// A dropdown over a shared popup menu (its attribute "menu" selects the menu from the root)
// shows the item of value; without such an item, the fallback caption, or without one the
// item of value 0.
void set_menu_value(const hl::element& dropdown, const hl::value& value, const std::optional<std::wstring>& fallback);

} // namespace ORDIK_MODULE_NS
