#include "kit/run_bindings.hpp"
#include "kit/test_profile.hpp"
#include "model/module_profile.hpp"

namespace {

// The kit tests run on the tests' profile.
struct bindings {
    kit::module_profile_guard channels{kit::test_profile};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
