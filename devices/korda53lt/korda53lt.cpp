#include "korda53lt.hpp"

namespace korda53lt {

using namespace ::kit;

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53lt_profile), true);

} // namespace

korda53lt::korda53lt() : device_body(family53::korda53lt_profile)
{}

} // namespace korda53lt
