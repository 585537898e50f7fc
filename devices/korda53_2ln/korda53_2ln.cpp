#include "korda53_2ln.hpp"

namespace korda53_2ln {

korda53_2ln::korda53_2ln() : device_body(::korda53_2ln::profile)
{}

} // namespace korda53_2ln
