#pragma once
// Where КОРДА-77.НФ's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "korda77nf/nf_general.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/nf_outputs.hpp"

namespace field_edits {

// The general settings, the inputs and the valve outputs.
template <class Device>
void walk_korda77nf(auto& out, Device const& dev)
{
    out.walk(dev, general_of<Device, ::korda77nf::nf_general>());
    out.walk(dev, items_of<Device, ::korda77nf::nf_input>(
                      "input", [](auto& d) -> auto& { return d.inps(); }));
    out.walk(dev, items_of<Device, ::korda77nf::nf_output>(
                      "output", [](auto& d) -> auto& { return d.outs(); }));
}

} // namespace field_edits
