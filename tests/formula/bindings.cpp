// The kit tests run on the tests' channel profile; the КОРДА-53 kit's formula languages follow
// КОРДА-53.2ЛН's row.
#include "family53/profile.hpp"
#include "kit/run_bindings.hpp"
#include "korda53_2ln/profile.hpp"
#include "kit/test_profile.hpp"
#include "model/module_profile.hpp"

namespace {

struct bindings {
    kit::module_profile_guard channels{kit::test_profile};
    kit::module_binding<kit::family53::family_profile>::guard family{kit::family53::profile_binding(),
                                                                     ::korda53_2ln::profile};
};

auto* const bound = run_bindings::bind_for_run<bindings>();

} // namespace
