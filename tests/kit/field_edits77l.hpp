#pragma once
// Where КОРДА-77.М's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "korda77l/comm_settings.hpp"
#include "korda77l/ext_channels.hpp"
#include "korda77l/signal_inputs.hpp"
#include "korda77l/signal_outputs.hpp"

namespace field_edits {

template <class Device>
void walk_korda77l(run& out, Device const& dev)
{
    out.walk(dev, items_of<Device, ::korda77l::signal_input>(
                      "input", [](auto& d) -> auto& { return d.inps(); }));
    out.walk(dev, items_of<Device, ::korda77l::net_input>(
                      "network input", [](auto& d) -> auto& { return d.net_inps(); }));
    out.walk(dev, items_of<Device, ::korda77l::signal_output>(
                      "output", [](auto& d) -> auto& { return d.outs(); }));
    out.walk(dev, items_of<Device, ::korda77l::ext_channel>(
                      "external channel", [](auto& d) -> auto& { return d.ext_chans(); }));

    using C = ::korda77l::comm_settings;
    reach<Device, C> c;
    c.name = "communication settings";
    c.count = [](Device const&) { return 1u; };
    c.get = [](Device const& d, unsigned) { return &d.gen(); };
    c.put = [](Device& d, unsigned, C const& u) { d.gen() = u; };
    c.keeper = [](Device const& d) -> unit const& { return d.gen(); };
    c.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.gen()); };
    out.walk(dev, c);
}

} // namespace field_edits
