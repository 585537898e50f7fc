#include "korda53_2lt.hpp"

namespace korda53_2lt {

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53_2lt_profile), true);

} // namespace

korda53_2lt::korda53_2lt() : device_body(family53::korda53_2lt_profile)
{}

} // namespace korda53_2lt
