#pragma once
// Where the shared model's units lie in a device (the КОРДА-46 family's, КОРДА-77.ЛМ), for the field
// edits.
#include "kit/field_edits.hpp"

#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/discrete_input.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/general.hpp"
#include "model/input_module.hpp"
#include "model/mimic.hpp"
#include "model/mimic_geometry.hpp"
#include "model/output.hpp"
#include "model/regulators.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <algorithm>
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

// A scheme with one element of every kind the module offers, in the forms whose fields differ: a
// fan and a valve, an opaque stage, command and checkbox, a trend with lines. The elements show
// analog channel `analog`; a stage's and a command's show the first of theirs.
template <class Device>
void add_every_element(Device& d, unsigned analog)
{
    using K = kit::msch_element_definition;
    auto offered = [](K::value_type k) {
        for (auto const& e : kit::module_profile().enums.element_kinds)
            if (e.value == k)
                return true;
        return false;
    };
    d.mschs().resize(d.mschs().size() + 1);
    kit::msch& m = d.mschs()[d.mschs().size() - 1];
    m.set_pos(L"Все элементы");
    // Row by row at their fitted sizes, so that none meets another.
    int left = 0, top = 0, row = 0;
    auto add = [&](K::value_type kind, unsigned chan, auto&& more) {
        if (!offered(kind))
            return;
        kit::msch_element e;
        e.set_type(kind);
        e.set_width(60);
        e.set_height(40);
        e.set_chan(chan);
        more(e);
        kit::fit_element(d, e);
        if (left + int(e.width()) > kit::MSCH_PLAN_WIDTH) {
            left = 0;
            top += row + 1;
            row = 0;
        }
        e.set_left(left);
        e.set_top(top);
        left += int(e.width()) + 1;
        row = std::max(row, int(e.height()));
        m.push_back(e);
    };
    auto plain = [](kit::msch_element&) {};
    add(K::banner, analog, [](kit::msch_element& e) {
        e.bitems()[0].text1 = L"Авария";
        e.bitems()[0].lims = 1;
        e.bitems()[0].is_transparent = false;
    });
    add(K::bar, analog, [](kit::msch_element& e) { e.set_color_limits(true); });
    add(K::gauge, analog, plain);
    add(K::stream, analog, [](kit::msch_element& e) { e.set_status(kit::msch_status_definition::work); });
    add(K::trend, 0, [analog](kit::msch_element& e) { e.tr().chans = {analog + 1, 0, 0, 0}; });
    add(K::status, analog, plain);
    add(K::complex_bar, analog, plain);
    add(K::chan_param, analog, plain);
    add(K::icon, analog, [](kit::msch_element& e) { e.set_icon(kit::msch_icon_definition::valve); });
    add(K::icon, analog, [](kit::msch_element& e) {
        e.set_icon(kit::msch_icon_definition::fan);
        e.set_transparent(false);
    });
    add(K::button, analog, [](kit::msch_element& e) {
        e.set_button_type(kit::msch_button_type_definition::checkbox);
        e.set_transparent(false);
        e.set_edit(true);
        e.set_text(L"Вкл");
    });
    add(K::cyclestage, 0, [](kit::msch_element& e) { e.set_transparent(false); });
    add(K::command, 0, [](kit::msch_element& e) { e.set_transparent(false); });
    add(K::control, 118, plain);
}

// An analog external channel that checks every set point of its own, the rates with their windows.
inline void check_every_limit(kit::extern_chan& c)
{
    using L = kit::limit_definition;
    c.set_enabled(true);
    c.set_type(kit::extern_chan_type_definition::analog);
    c.set_self_lim(true);
    c.set_sc(kit::scale(0, 100));
    float at = 10;
    for (auto k : {L::LL, L::L, L::LT, L::HT, L::H, L::HH}) {
        c.set_lim(k, kit::limit(true, at));
        at += 15;
    }
    c.set_lim(L::LS, kit::limit(true, 5));
    c.set_lim(L::HS, kit::limit(true, 5));
    c.set_speed_down(10);
    c.set_speed_up(20);
}

// A current input in use that carries a contact input, as the analog input page makes it.
inline void carry_contact(kit::analog_input& a)
{
    a.set_type(kit::analog_input_definition::cur);
    a.set_enabled(true);
    auto d = std::make_unique<kit::discrete_input>(0);
    d->set_on_text(L"Норма");
    a.set_dsc(std::move(d));
}

// Commands of the kinds whose fields a plain configuration leaves out, from command `first` on: one
// caused by contact channel `contact`, one setting a value on analog channel `analog` and one
// setting manual calculated channel `hand` from it, and, with loops, one setting a coefficient and
// one a group of coefficients.
template <class Device>
void add_every_command(Device& d, unsigned first, unsigned contact, unsigned analog, unsigned hand)
{
    using E = kit::cmd_event_type_definition;
    using I = kit::cmd_detail_inp_definition;
    using C = kit::cmd_detail_cont_definition;
    unsigned at = first;
    auto next = [&](E::value_type event) -> kit::command& {
        kit::command& c = d.cmds()[at++];
        c.set_enabled(true);
        c.set_event_type(event);
        return c;
    };
    kit::command& on = next(E::screen);
    on.set_cause_type(kit::cmd_cause_type_definition::chanon);
    on.set_cs_chan(std::uint16_t(contact));
    on.set_dsc(true);
    on.set_detail_scr_type(kit::cmd_detail_scr_definition::tomnemo);
    on.set_ev_num(0);
    if (kit::module_profile().enums.input_actions > I::limval) {
        kit::command& val = next(E::input);
        val.set_detail_inp_type(I::limval);
        val.set_ev_num(analog);
        val.set_inp_lim(kit::limit_definition::H);
        val.set_value_source(kit::cmd_value_source_definition::const_value);
        val.set_ev_value(50);
        kit::command& set = next(E::input);
        set.set_detail_inp_type(I::setval);
        set.set_ev_num(hand);
        set.set_value_source(kit::cmd_value_source_definition::chan);
        set.set_value_chan(analog);
    }
    if (kit::module_profile().regulators != 0) {
        kit::command& coeff = next(E::cont);
        coeff.set_detail_cont_type(C::set_coeff);
        coeff.set_cont_coeff_type(kit::cmd_cont_coeff_definition::ko_);
        coeff.set_ev_value(2);
        kit::command& group = next(E::cont);
        group.set_detail_cont_type(C::set_group);
        group.set_cgroup(1);
    }
}

// A manual calculated channel in use that takes its values from a list of two.
inline void hand_with_constants(kit::calc_input& c)
{
    c.set_enabled(true);
    c.set_type(kit::calc_type_definition::hand);
    kit::calc_const k;
    k.set_list_only(true);
    k.resize(2);
    k[0] = {L"Мало", 1};
    k[1] = {L"Много", 2};
    c.set_const(k);
    c.set_init_value(1);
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
void walk_carried(auto& out, Device const& dev)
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
    // The run-hours counter is one input's of them all: the list's validation says which.
    c.owner = [](D const& d, unsigned) -> unit const& { return d.inps(); };
    c.held_by = [carrier](D const& d, unsigned i, discrete_input u) {
        analog_input const& a = *carrier(d, i);
        u.set_enabled(a.is_enabled());
        u.set_posit(a.posit());
        u.assign_meas(a.meas());
        u.set_arch(a.is_arch());
        u.set_alarm(a.is_alarm());
        return u;
    };
    out.walk(dev, c);
}

// The shared model's units of a device, those it has and lets be set.
template <class Device>
void walk_model(auto& out, Device const& dev)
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
