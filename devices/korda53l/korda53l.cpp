#include "korda53l.hpp"

namespace korda53l {

using namespace ::kit;

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53l_profile), true);

} // namespace

korda53l::korda53l() : device_body(family53::korda53l_profile)
{}

} // namespace korda53l
