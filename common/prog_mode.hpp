#pragma once
// The end of an exchange in programming mode: a controller that stays in it fails the exchange.

#include "common/device.hpp"

// Leaves programming mode now; throws when the controller stays in it (the guard tries once more
// when it is destroyed).
void leave_prog_mode(device::auto_mode_switch& mode);
