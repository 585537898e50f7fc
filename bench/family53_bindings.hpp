#pragma once
// The profiles a КОРДА-53 module's init binds (the model's canonical profile and the module's row),
// bound for a benchmark's whole run.

#include "family53/profile.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

class family53_bindings {
public:
    explicit family53_bindings(kit::family53::family_profile const& row)
        : family_(kit::family53::profile_binding(), row)
    {}

private:
    kit::module_profile_guard channels_{kit::canonical_channels};
    kit::module_binding<kit::family53::family_profile>::guard family_;
};
