#include "korda53_2ln.hpp"

namespace korda53_2ln {

using namespace ::kit;

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53_2ln_profile), true);

} // namespace

korda53_2ln::korda53_2ln() : device_body(family53::korda53_2ln_profile)
{}

} // namespace korda53_2ln
