/*
 * Gives the shared device body this controller type's compile-time profile.
 */
#include "korda53lt.hpp"

namespace korda53lt {

korda53lt::korda53lt() : device_body(::korda53lt::profile)
{}

} // namespace korda53lt
