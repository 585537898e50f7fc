#include "kit/run_bindings.hpp"
#include "model/module_profile.hpp"
#include "korda46lt/profile.hpp"

namespace {

// The tests run as the module does once loaded: on the profile its init binds.
struct bindings {
    kit::module_profile_guard channels{korda46lt::profile.channels};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
