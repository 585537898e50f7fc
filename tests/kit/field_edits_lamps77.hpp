#pragma once
// Where the КОРДА-77 group's lamps lie in a device that keeps them, for the field edits.
#include "kit/field_edits.hpp"
#include "kit/field_edits_model.hpp"

#include "family77/lamps.hpp"

namespace field_edits {

// The lamps and the sound output of a device, given by list(device).
template <class Device, class List>
void walk_lamps77(auto& out, Device const& dev, List list)
{
    out.walk(dev, items_of<Device, ::kit::family77::lamp>("lamp", list));
}

} // namespace field_edits
