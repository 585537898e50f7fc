// The КОРДА-53 kit's large layout, bound for the whole run: the family's formula languages follow it.
#include "family53/profile.hpp"
#include "kit/run_bindings.hpp"

namespace {

struct bindings {
    kit::module_binding<kit::family53::family_profile>::guard family{kit::family53::profile_binding(),
                                                                     kit::family53::large_layout};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
