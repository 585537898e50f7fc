#pragma once
// The КОРДА-53 profile a fuzz target runs on: bound by a guard the first time, held until the
// process ends.

#include "family53/profile.hpp"

namespace fuzz53 {

inline void bind_for_run(kit::family53::family_profile const& p)
{
    static kit::module_binding<kit::family53::family_profile>::guard const held{kit::family53::profile_binding(), p};
}

} // namespace fuzz53
