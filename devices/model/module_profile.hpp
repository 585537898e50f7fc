#pragma once
// The profile of the module this copy of the model serves. A module binds its own when it is
// loaded, before it makes its prototype; until then the canonical module's holds. What is built
// without a device (a modification read on its own, the enumeration tables) reads it here.

#include "model/profile.hpp"

namespace kit {

void bind_module_profile(channel_profile const& p);
channel_profile const& module_profile();

} // namespace kit
