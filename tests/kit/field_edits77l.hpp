#pragma once
// Where КОРДА-77.М's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "korda77l/signal_inputs.hpp"

namespace field_edits {

template <class Device>
void walk_korda77l(run& out, Device const& dev)
{
    out.walk(dev, items_of<Device, ::korda77l::signal_input>(
                      "input", [](auto& d) -> auto& { return d.inps(); }));
    out.walk(dev, items_of<Device, ::korda77l::net_input>(
                      "network input", [](auto& d) -> auto& { return d.net_inps(); }));
}

} // namespace field_edits
