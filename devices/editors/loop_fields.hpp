#pragma once
// Field access of the control-loop fieldsets: a missing field is skipped, and reads as 0.

#include "platform/dom/element.hpp"

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

// The real rounded to the model's step.
void show_rounded(const hl::element& e, float v);
void set_int(const hl::element& e, int v);
unsigned read_uint(const hl::element& e);
float read_float(const hl::element& e);

} // namespace ORDIK_MODULE_NS
