#pragma once
// A КОРДА-53 configuration of three schemes or more whose first output in use shows one of them
// when it switches on.

#include "family53/output_modules.hpp"

namespace forced_display53 {

// The first enabled output shows the scheme of index scheme (from 0), where the device has schemes.
template <class Device>
Device showing_scheme(Device d, unsigned scheme)
{
    if (!d.is_msch_supported())
        return d;
    if (d.mschs().size() < 3)
        d.mschs().resize(3);
    if (d.mschs().size() <= scheme)
        return d;
    auto& outs = d.outs();
    for (unsigned m = 0; m < outs.size(); ++m)
        for (unsigned i = 0; i < outs[m].size(); ++i)
            if (auto& o = outs[m][i]; o.is_enabled()) {
                o.set_alarm(false);
                o.set_alarm_type(::kit::family53::display_type_definition::mnemos);
                o.set_alarm_num(scheme);
                return d;
            }
    return d;
}

} // namespace forced_display53
