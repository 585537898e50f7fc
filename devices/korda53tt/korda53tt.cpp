#include "korda53tt.hpp"

namespace korda53tt {

using namespace ::kit;

namespace {

// Channel numbers and new modifications of this module follow its layout.
[[maybe_unused]] bool const profile_named = (family53::set_module_profile(family53::korda53tt_profile), true);

} // namespace

korda53tt::korda53tt() : device_body(family53::korda53tt_profile)
{}

} // namespace korda53tt
