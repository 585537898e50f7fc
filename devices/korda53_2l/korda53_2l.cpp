#include "korda53_2l.hpp"

namespace korda53_2l {

using namespace ::kit;

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53_2l_profile), true);

} // namespace

korda53_2l::korda53_2l() : device_body(family53::korda53_2l_profile)
{}

} // namespace korda53_2l
