#include "korda53lt.hpp"

namespace korda53lt {

using namespace ::kit;

korda53lt::korda53lt() : device_body(family53::korda53lt_profile)
{}

} // namespace korda53lt
