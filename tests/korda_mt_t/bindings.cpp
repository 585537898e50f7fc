#include "kit/run_bindings.hpp"
#include "model/module_profile.hpp"
#include "korda_mt_t/profile.hpp"

namespace {

// The tests run as the module does once loaded: on the profile its init binds.
struct bindings {
    kit::module_profile_guard channels{korda_mt_t::profile.channels};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
