#pragma once
// The profile of the module this copy of the model serves. A module binds its own in its `init`,
// before it makes its prototype; tests bind one through a `module_profile_guard`. What is built
// without a device (a modification read on its own, the enumeration tables) reads it here.

#include "model/module_binding.hpp"
#include "model/profile.hpp"

namespace kit {

module_binding<channel_profile>& module_profile_binding();

inline void bind_module_profile(channel_profile const& p)
{
    module_profile_binding().bind(p);
}

inline channel_profile const& module_profile()
{
    return module_profile_binding().get();
}

// Binds p for its life and gives the previous binding back.
class module_profile_guard : public module_binding<channel_profile>::guard {
public:
    explicit module_profile_guard(channel_profile const& p) : guard(module_profile_binding(), p) {}
};

} // namespace kit
