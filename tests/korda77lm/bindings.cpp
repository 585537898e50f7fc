#include "kit/run_bindings.hpp"
#include "model/module_profile.hpp"
#include "korda77lm/profile.hpp"

namespace {

// The tests run as the module does once loaded: on the profile its init binds.
struct bindings {
    kit::module_profile_guard channels{korda77lm::channels};
    kit::family77::kvit_tables_guard kvits{korda77lm::kvits()};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
