#pragma once
// A value limited to the range between two bounds given in either order.

#include <algorithm>

namespace kit {

// The median of the three.
inline unsigned clamp_between(unsigned value, unsigned bound1, unsigned bound2)
{
    return std::max(std::min(bound1, bound2), std::min(value, std::max(bound1, bound2)));
}

} // namespace kit
