#include "korda53_2tt.hpp"

namespace korda53_2tt {

korda53_2tt::korda53_2tt() : device_body(::korda53_2tt::profile)
{}

} // namespace korda53_2tt
