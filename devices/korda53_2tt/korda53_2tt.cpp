#include "korda53_2tt.hpp"

namespace korda53_2tt {

using namespace ::kit;

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53_2tt_profile), true);

} // namespace

korda53_2tt::korda53_2tt() : device_body(family53::korda53_2tt_profile)
{}

} // namespace korda53_2tt
