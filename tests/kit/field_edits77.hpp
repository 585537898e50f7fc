#pragma once
// Where КОРДА-77's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "korda77/outputs.hpp"

namespace field_edits {

template <class Device>
void walk_korda77(run& out, Device const& dev)
{
    out.walk(dev, items_of<Device, ::korda77::output>(
                      "output", [](auto& d) -> auto& { return d.outs(); }));
}

} // namespace field_edits
