// The module's profile, bound for the whole run as the module's init binds it, before the test
// parameters made from it.
#include "korda53_2ln/profile.hpp"
#include "kit/run_bindings.hpp"

namespace {

struct bindings {
    kit::module_binding<kit::family53::family_profile>::guard family{kit::family53::profile_binding(),
                                                                     ::korda53_2ln::profile};
};

auto* const bound = run_bindings::bind_from_start<bindings>();

} // namespace
