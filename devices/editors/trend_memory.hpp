#pragma once
// The share of the controller's trend memory the trends take, as the trend pages show it.

#include "platform/dom/element.hpp"

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

// The per cent into value ("%0.1f"); above 100 the label is marked "invalid".
void show_mem_usage(const hl::element& label, const hl::element& value, double total);

} // namespace ORDIK_MODULE_NS
