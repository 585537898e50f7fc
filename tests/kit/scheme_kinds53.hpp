#pragma once
// A КОРДА-53 configuration with one scheme element of each kind its layout numbers, side by side
// on its first scheme: the reads of a controller holding other codes in an element's slot then
// meet every kind.
#include "family53/msch_list.hpp"

namespace scheme_kinds53 {

// `d` with an element of each kind added to its first scheme (made where it has none); a layout
// without schemes as it is.
template <class Device>
Device with_every_kind(Device d)
{
    using namespace ::kit::family53;
    using kind = msch_element_definition;
    if (!d.is_msch_supported())
        return d;
    if (d.mschs().size() == 0)
        d.mschs().resize(1);
    msch& s = d.mschs()[0];
    int left = 10;
    for (auto [it, end] = kind::all(); it != end; ++it) {
        if (it->value == kind::none)
            continue;
        msch::element e;
        e.set_type(it->value);
        // A faceplate names a loop by its index; the others a channel.
        e.set_chan(0);
        e.set_left(left);
        e.set_top(40);
        if (it->value == kind::trend)
            e.tr().chans = {1, 0, 0, 2};
        s.push_back(e);
        left += 36;
    }
    fit_elements(d, s);
    return d;
}

} // namespace scheme_kinds53
