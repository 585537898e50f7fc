#pragma once

#include <cmath>
#include <limits>

namespace platform::sys {

// The whole part of `d`, or the nearest int where it lies past every int. `d` is no NaN.
inline int clamped_int(double d)
{
    if (d <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (d >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

} // namespace platform::sys
