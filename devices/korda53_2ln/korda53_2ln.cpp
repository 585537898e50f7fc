#include "korda53_2ln.hpp"

namespace korda53_2ln {

using namespace ::kit;

korda53_2ln::korda53_2ln() : device_body(family53::korda53_2ln_profile)
{}

} // namespace korda53_2ln
