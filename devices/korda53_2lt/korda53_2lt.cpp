#include "korda53_2lt.hpp"

namespace korda53_2lt {

korda53_2lt::korda53_2lt() : device_body(family53::korda53_2lt_profile)
{}

} // namespace korda53_2lt
