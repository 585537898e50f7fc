#pragma once
// Where the shared model's units lie in a device (the КОРДА-46 family's, КОРДА-77.ЛМ), for the field
// edits.
#include "kit/field_edits.hpp"

#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/discrete_input.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/general.hpp"
#include "model/input_module.hpp"
#include "model/mimic.hpp"
#include "model/output.hpp"
#include "model/regulators.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <memory>
#include <vector>

namespace field_edits {

// A list of the device, given by list(device) for a const and a plain device, whose items are its
// operator[] up to size().
template <class Device, class U, class List>
reach<Device, U> items_of(std::string name, List list)
{
    reach<Device, U> r;
    r.name = std::move(name);
    r.count = [list](Device const& d) { return unsigned(list(d).size()); };
    r.get = [list](Device const& d, unsigned i) -> U const* { return &list(d)[i]; };
    r.put = [list](Device& d, unsigned i, U const& u) { list(d)[i] = u; };
    r.keeper = [list](Device const& d) -> unit const& { return list(d); };
    r.with_keeper = [list](Device& d, std::function<void(unit&)> const& fn) { fn(list(d)); };
    return r;
}

// Input i of a board, or null: by at() where the board has it (its [] gives a reference), else by [].
template <class Module>
auto const* input_at(Module const& m, unsigned i)
{
    if constexpr (requires { m.at(i); })
        return m.at(i);
    else
        return m[i];
}

// The inputs of one kind over all modules, numbered module by module.
template <class Device, class U, class Keep>
reach<Device, U> inputs_of(std::string name, Keep keep)
{
    constexpr unsigned per = 32;
    reach<Device, U> r;
    r.name = std::move(name);
    r.count = [](Device const& d) { return unsigned(d.inps().size()) * per; };
    r.get = [keep](Device const& d, unsigned i) -> U const* {
        auto const& m = d.inps()[i / per];
        U const* u = i % per < m.size() ? dynamic_cast<U const*>(input_at(m, i % per)) : nullptr;
        return u && keep(*u) ? u : nullptr;
    };
    r.put = [](Device& d, unsigned i, U const& u) { d.inps()[i / per].set_input(i % per, std::make_unique<U>(u)); };
    r.keeper = [](Device const& d) -> unit const& { return d.inps(); };
    r.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.inps()); };
    return r;
}

// The elements of every scheme, numbered scheme by scheme.
template <class Device>
reach<Device, kit::msch_element> scheme_elements()
{
    constexpr unsigned per = kit::msch::MAX_ELEMENTS_LARGE;
    reach<Device, kit::msch_element> r;
    r.name = "scheme element";
    r.count = [](Device const& d) { return d.mschs().size() * per; };
    r.get = [](Device const& d, unsigned i) -> kit::msch_element const* {
        kit::msch const& m = d.mschs()[i / per];
        return i % per < m.size() ? &m[i % per] : nullptr;
    };
    r.put = [](Device& d, unsigned i, kit::msch_element const& u) { d.mschs()[i / per][i % per] = u; };
    r.keeper = [](Device const& d) -> unit const& { return d.mschs(); };
    r.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.mschs()); };
    // The scheme validates its elements.
    r.owner = [](Device const& d, unsigned i) -> unit const& { return d.mschs()[i / per]; };
    // A value on a list channel reads back with the digits the controller gives it.
    r.held_by = [](Device const& over, unsigned, kit::msch_element u) {
        if (u.type().value() == kit::msch_element_definition::value && over.is_calc_list(int(u.chan())))
            u.set_digits(4);
        return u;
    };
    return r;
}

// The ports' addresses as the network page sets them: the network number of each port's protocol.
inline kit::network_settings addressed_by_number(kit::network_settings n)
{
    auto by_number = [&n](protocol::params p) {
        bool const modbus = p.type().value() == protocol_type_definition::modbus;
        p.set_addr(modbus ? n.netnum_mod() : n.netnum_kor());
        return p;
    };
    n.set_slave(by_number(n.slave()));
    n.set_master(by_number(n.master()));
    return n;
}

// The contact inputs the current inputs carry; the record gives each the carrier's state, names
// and signalling.
template <class Device>
void walk_carried(run& out, Device const& dev)
{
    using namespace kit;
    using D = Device;
    constexpr unsigned per = 32;
    auto carrier = [](D const& d, unsigned i) -> analog_input const* {
        auto const& m = d.inps()[i / per];
        auto const* a = i % per < m.size() ? dynamic_cast<analog_input const*>(input_at(m, i % per)) : nullptr;
        return a && a->dsc() ? a : nullptr;
    };
    auto c = carried_inputs<D, analog_input, discrete_input>(per, carrier);
    c.held_by = [carrier](D const& d, unsigned i, discrete_input u) {
        analog_input const& a = *carrier(d, i);
        u.set_enabled(a.is_enabled());
        u.set_posit(a.posit());
        u.set_meas(a.meas());
        u.set_arch(a.is_arch());
        u.set_alarm(a.is_alarm());
        return u;
    };
    out.walk(dev, c);
}

// The shared model's units of a device, those it has and lets be set.
template <class Device>
void walk_model(run& out, Device const& dev)
{
    using namespace kit;
    using D = Device;
    auto list = [&]<class U>(char const* name, auto of) {
        if constexpr (requires(D & d) { of(d)[0u] = of(d)[0u]; })
            out.walk(dev, items_of<D, U>(name, of));
    };
    // An analog input that stands for a discrete one or an analog output compares as that.
    out.walk(dev, inputs_of<D, analog_input>("analog input",
                                             [](analog_input const& a) { return !a.is_dsc(false) && !a.is_aout(); }));
    // The analog outputs of the boards, by the fields they compare: the channel, the coefficients
    // and the valve's.
    auto aouts = inputs_of<D, analog_input>("analog output", [](analog_input const& a) { return a.is_aout(); });
    std::erase_if(aouts.views,
                  [](auto const& v) { return v.key != L"m" && v.key != L"n" && !v.key.starts_with(L"aout/"); });
    out.walk(dev, aouts);
    out.walk(dev, inputs_of<D, discrete_input>("discrete input", [](discrete_input const&) { return true; }));
    walk_carried(out, dev);
    list.template operator()<calc_input>(
        "calculated channel", [](auto& d) -> auto& { return d.calcs(); });
    list.template operator()<extern_chan>(
        "external channel", [](auto& d) -> auto& { return d.exts(); });
    if constexpr (requires(D & d) { d.outs()[0u] = d.outs()[0u]; }) {
        auto o = items_of<D, output>(
            "output", [](auto& d) -> auto& { return d.outs(); });
        // The page sets the kind through set_type, which sizes the algorithms for it.
        o.put = [](D& d, unsigned i, output const& u) {
            d.outs()[i] = u;
            d.outs()[i].set_type(u.type());
        };
        out.walk(dev, o);
    }
    list.template operator()<command>(
        "command", [](auto& d) -> auto& { return d.cmds(); });
    list.template operator()<trend>(
        "trend", [](auto& d) -> auto& { return d.trends(); });
    list.template operator()<trend_group>(
        "trend group", [](auto& d) -> auto& { return d.trend_group(); });
    list.template operator()<stage>(
        "stage", [](auto& d) -> auto& { return d.cycle(); });
    list.template operator()<regulator>(
        "regulator", [](auto& d) -> auto& { return d.regs(); });
    list.template operator()<msch>(
        "scheme", [](auto& d) -> auto& { return d.mschs(); });
    if constexpr (requires(D & d) { d.mschs(); })
        out.walk(dev, scheme_elements<D>());

    // The general settings, with the network settings inside them.
    using G = std::decay_t<decltype(dev.gen())>;
    reach<D, G> g;
    g.name = "general";
    g.count = [](D const&) { return 1u; };
    g.get = [](D const& d, unsigned) { return &d.gen(); };
    g.put = [](D& d, unsigned, G const& u) { d.set_gen(u); };
    g.keeper = [](D const& d) -> unit const& { return d.gen(); };
    g.with_keeper = [](D& d, std::function<void(unit&)> const& fn) {
        G u = d.gen();
        fn(u);
        d.set_gen(u);
    };
    // The network page offers the master port the two plain byte orders; КОРДА-77.ЛМ keeps another
    // its document holds.
    if constexpr (std::is_same_v<G, general>)
        for (auto& v : g.views)
            if (v.key == L"bus_params/byteorder")
                v.rows.resize(2);
    g.held_by = [](D const& over, unsigned, G u) {
        // A module that keeps the regulator setup in documents only reads the document's back.
        if constexpr (std::is_same_v<G, general>)
            if (module_profile().reg_setup_document_only)
                u.set_reg_setup(over.gen().is_reg_setup());
        u.set_net(addressed_by_number(u.net()));
        return u;
    };
    out.walk(dev, g);

    // The external devices, kept with the general settings.
    reach<D, extern_device> x;
    x.name = "external device";
    x.keeper = g.keeper;
    x.with_keeper = g.with_keeper;
    if constexpr (requires(D & d, extern_devices const& e) { d.set_ext_dev(e); }) {
        x.count = [](D const& d) { return d.ext_dev().size(); };
        x.get = [](D const& d, unsigned i) { return &d.ext_dev()[i]; };
        x.put = [](D& d, unsigned i, extern_device const& u) {
            extern_devices e = d.ext_dev();
            e[i] = u;
            d.set_ext_dev(e);
        };
    } else {
        x.count = [](D const& d) { return d.gen().net().ext_dev().size(); };
        x.get = [](D const& d, unsigned i) { return &d.gen().net().ext_dev()[i]; };
        x.put = [](D& d, unsigned i, extern_device const& u) {
            G gen = d.gen();
            network_settings n = gen.net();
            n.ext_dev()[i] = u;
            gen.set_net(n);
            d.set_gen(gen);
        };
    }
    out.walk(dev, x);
}

} // namespace field_edits
