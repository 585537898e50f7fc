#pragma once
// Where КОРДА-77's units with field lists lie in its device, for the field edits.
#include "kit/field_edits_inputs42.hpp"
#include "kit/field_edits_model.hpp"

#include "family77/timers.hpp"
#include "korda77/general.hpp"
#include "korda77/outputs.hpp"

namespace field_edits {

template <class Device>
void walk_korda77(auto& out, Device const& dev)
{
    // The КОРДА-42 family's inputs on the input boards.
    walk_inputs42(out, dev);
    auto outs = items_of<Device, ::korda77::output>(
        "output", [](auto& d) -> auto& { return d.outs(); });
    // The page sets the kind through set_type, which sizes the algorithms for it.
    outs.put = [](Device& d, unsigned i, ::korda77::output const& u) {
        d.outs()[i] = u;
        d.outs()[i].set_type(u.type());
    };
    out.walk(dev, outs);
    out.walk(dev, items_of<Device, ::kit::family77::timer>(
                      "timer", [](auto& d) -> auto& { return d.timers(); }));

    using G = ::korda77::general;
    reach<Device, G> g;
    g.name = "general";
    g.count = [](Device const&) { return 1u; };
    g.get = [](Device const& d, unsigned) { return &d.gen(); };
    g.put = [](Device& d, unsigned, G const& u) { d.set_gen(u); };
    g.keeper = [](Device const& d) -> unit const& { return d.gen(); };
    g.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) {
        G u = d.gen();
        fn(u);
        d.set_gen(u);
    };
    out.walk(dev, g);
}

} // namespace field_edits
