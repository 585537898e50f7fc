#pragma once
// What the control pages share: the choice lists of stages and screens, and time fields.

#include "editors/grid_fields.hpp"
#include "model/control_device.hpp"
#include "platform/dom/element.hpp"
#include "platform/dom/value.hpp"

#include <string>

namespace kit::family46 {

namespace hl = ::htmlayout;

// "Стадии": the 20 stages, value the index, "active" for an enabled one.
void fill_stage_options(const hl::element& popup, const control_device& dev);
// The trend groups (detail 1), mimic schemes (detail 0) or the one alarm panel (detail 3) of the
// device, value the index; empty for the regulator screen (detail 2).
void fill_screen_options(const hl::element& popup, const control_device& dev, int detail);
// The caption of screen index of that detail, as its option has it.
std::wstring screen_caption(int detail, int index);

} // namespace kit::family46
