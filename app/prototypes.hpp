#pragma once
// The grouping of controller types shared by the New menu and the new-configuration dialog.

#include "common/device.hpp"

#include <vector>

// Non-empty groups in their fixed order, each the prototype indices in registration order.
std::vector<std::vector<int>> group_prototypes(const device::factory::prototype_list& prototypes);
