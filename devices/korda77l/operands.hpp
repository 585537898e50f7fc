#pragma once
// What the trigger dialogs of the КОРДА-77.М offer.

#include "family77/pages/trigger_operands.hpp"

class device;

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class signal_editable;

// Its network inputs and its external channels, which carry set points on a КОРБАС bus only; the
// formula dialog lists the channels of a КОРБАС or Modbus bus.
trigger_operands signal_operands(signal_editable& host);
// The same of the device of a page.
trigger_operands operands_of(::device& dev);

} // namespace korda77l
