#include "kit/run_bindings.hpp"
#include "model/module_profile.hpp"
#include "model/canonical_channels.hpp"
#include "korda77l/profile.hpp"

namespace {

// The tests run as the module does once loaded: on the profile its init binds.
struct bindings {
    kit::module_profile_guard channels{kit::canonical_channels};
    kit::family77::kvit_tables_guard kvits{korda77l::kvits()};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
