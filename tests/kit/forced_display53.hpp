#pragma once
// A КОРДА-53 configuration whose first output in use shows a scheme when it switches on.

#include "family53/output_modules.hpp"

namespace forced_display53 {

// The first enabled output shows the scheme of index scheme (from 0), where the device has it.
template <class Device>
Device showing_scheme(Device d, unsigned scheme)
{
    if (!d.is_msch_supported() || d.mschs().size() <= scheme)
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
