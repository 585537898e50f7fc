#include "korda53_2lt.hpp"

namespace korda53_2lt {

korda53_2lt::korda53_2lt() : device_body(::korda53_2lt::profile)
{}

} // namespace korda53_2lt
