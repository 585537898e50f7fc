/*
 * Checks all coefficient sets of a loop, calling each check before the && so that an earlier
 * failure skips none.
 */
#include "model/pid_loop.hpp"

namespace kit::pid {

bool loop::check_groups_finite(validator& v) const
{
    bool finite = alg_coeff_.check_finite(*this, v, 0);
    for (unsigned g = 1; g <= MAX_CGROUPS; ++g)
        finite = cgroups_[g - 1].check_finite(g, *this, v, 0) && finite;
    return finite;
}

} // namespace kit::pid
