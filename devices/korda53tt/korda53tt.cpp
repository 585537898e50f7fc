#include "korda53tt.hpp"

namespace korda53tt {

korda53tt::korda53tt() : device_body(::korda53tt::profile)
{}

} // namespace korda53tt
