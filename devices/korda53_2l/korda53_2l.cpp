#include "korda53_2l.hpp"

namespace korda53_2l {

korda53_2l::korda53_2l() : device_body(::korda53_2l::profile)
{}

} // namespace korda53_2l
