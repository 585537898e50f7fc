#pragma once
// Where the ЗВМ-12/24's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "zvm/zvm_general.hpp"
#include "zvm/zvm_inputs.hpp"
#include "zvm/zvm_outputs.hpp"

namespace field_edits {

// The general settings, the inputs, the list of the connection mode and the lamps with the sound
// output.
template <class Device>
void walk_zvm(auto& out, Device const& dev)
{
    out.walk(dev, general_of<Device, ::zvm::zvm_general>());
    out.walk(dev, items_of<Device, ::zvm::zvm_input>(
                      "input", [](auto& d) -> auto& { return d.inps(); }));
    out.walk(dev, items_of<Device, ::zvm::zvm_net_input>(
                      "network input", [](auto& d) -> auto& { return d.net_inps(); }));
    out.walk(dev, items_of<Device, ::zvm::zvm_output>(
                      "output", [](auto& d) -> auto& { return d.outs(); }));
}

} // namespace field_edits
