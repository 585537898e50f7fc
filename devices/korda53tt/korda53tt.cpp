#include "korda53tt.hpp"

namespace korda53tt {

using namespace ::kit;

korda53tt::korda53tt() : device_body(family53::korda53tt_profile)
{}

} // namespace korda53tt
