// The tests run as the module does once loaded: on the profiles its init binds, bound before the
// test parameters made from them.
#include "korda53_2lt/profile.hpp"
#include "kit/run_bindings.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

struct bindings {
    kit::module_profile_guard channels{kit::canonical_channels};
    kit::module_binding<kit::family53::family_profile>::guard family{kit::family53::profile_binding(),
                                                                     ::korda53_2lt::profile};
};

auto* const bound = run_bindings::bind_from_start<bindings>();

} // namespace
