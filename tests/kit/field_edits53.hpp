#pragma once
// Where the КОРДА-53 family's units lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "family53/analog_input.hpp"
#include "family53/cyclogram.hpp"
#include "family53/device_body.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/output_modules.hpp"
#include "family53/input_modules.hpp"
#include "family53/pulse_input.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

#include <memory>

namespace field_edits {

// The inputs of one kind over all modules, numbered module by module.
template <class Device, class U>
reach<Device, U> inputs53_of(std::string name)
{
    constexpr unsigned per = 32;
    reach<Device, U> r;
    r.name = std::move(name);
    r.count = [](Device const& d) { return unsigned(d.inps().size()) * per; };
    r.get = [](Device const& d, unsigned i) -> U const* {
        auto const& m = d.inps()[i / per];
        return i % per < m.size() ? dynamic_cast<U const*>(&m[i % per]) : nullptr;
    };
    r.put = [](Device& d, unsigned i, U const& u) { d.inps()[i / per].set_input(i % per, std::make_unique<U>(u)); };
    r.keeper = [](Device const& d) -> unit const& { return d.inps(); };
    r.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.inps()); };
    return r;
}

template <class Device>
void walk_family53(run& out, Device const& dev)
{
    using namespace kit::family53;
    using D = Device;
    out.walk(dev, inputs53_of<D, analog_input>("analog input"));
    out.walk(dev, inputs53_of<D, discrete_input>("discrete input"));
    out.walk(dev, inputs53_of<D, pulse_input>("pulse input"));
    reach<D, output> o;
    constexpr unsigned per = 64;
    o.name = "output";
    o.count = [](D const& d) { return d.outs().size() * per; };
    o.get = [](D const& d, unsigned i) -> output const* {
        auto const& m = d.outs()[i / per];
        return i % per < m.size() ? &m[i % per] : nullptr;
    };
    // The page sets the kind through set_type, which sizes the algorithms for it.
    o.put = [](D& d, unsigned i, output const& u) {
        output& o = d.outs()[i / per][i % per];
        o = u;
        o.set_type(u.type());
    };
    o.keeper = [](D const& d) -> unit const& { return d.outs(); };
    // The record codes two formula kinds alike; the output's type decides which one reads back.
    o.held_by = [](D const& d, unsigned, output const& u) { return u.held(d.profile()); };
    o.with_keeper = [](D& d, std::function<void(unit&)> const& fn) { fn(d.outs()); };
    out.walk(dev, o);
    out.walk(dev, items_of<D, extern_chan>(
                      "external channel", [](auto& d) -> auto& { return d.exts(); }));
    // A module without loops has no regulators page: its list is no edit.
    if (dev.profile().regulators > 0)
        out.walk(dev, items_of<D, regulator>(
                          "regulator", [](auto& d) -> auto& { return d.regs(); }));
    out.walk(dev, items_of<D, timer>(
                      "timer", [](auto& d) -> auto& { return d.timers(); }));
    out.walk(dev, items_of<D, trend>(
                      "trend", [](auto& d) -> auto& { return d.trends(); }));
    out.walk(dev, items_of<D, cyclogram::stage>(
                      "stage", [](auto& d) -> auto& { return d.cycle(); }));
    auto screens = [](auto list) {
        return [list](auto& d) -> auto&
        {
            return list(d.ifaces());
        };
    };
    out.walk(dev, items_of<D, trend_group>("trend screen", screens([](auto& g) -> auto& { return g.trend_screens; })));
    out.walk(dev, items_of<D, bar_group>("bar screen", screens([](auto& g) -> auto& { return g.bar_screens; })));
    out.walk(dev, items_of<D, analog_group>("signalling screen",
                                            screens([](auto& g) -> auto& { return g.analog_screens; })));
    out.walk(dev, items_of<D, value_group>("value screen", screens([](auto& g) -> auto& { return g.value_screens; })));

    // The general settings, with the network settings inside them.
    reach<D, general> g;
    g.name = "general";
    g.count = [](D const&) { return 1u; };
    g.get = [](D const& d, unsigned) { return &d.gen(); };
    g.put = [](D& d, unsigned, general const& u) { d.set_gen(u); };
    g.keeper = [](D const& d) -> unit const& { return d.gen(); };
    // The block keeps some settings in its own form (button texts, the backlight time in steps).
    g.held_by = [](D const& d, unsigned, general const& u) { return u.held({d.profile(), d.ver()}); };
    g.with_keeper = [](D& d, std::function<void(unit&)> const& fn) {
        general u = d.gen();
        fn(u);
        d.set_gen(u);
    };
    // A module whose general settings are kept in one flat form does not keep them by the list.
    if (!dev.profile().flat_general)
        out.walk(dev, g);
}

} // namespace field_edits
