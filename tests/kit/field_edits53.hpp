#pragma once
// Where the КОРДА-53 family's units lie in its device, for the field edits.
#include "kit/field_edits_model.hpp"

#include "family53/analog_input.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/device_body.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/output_modules.hpp"
#include "family53/input_modules.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/modif.hpp"
#include "family53/msch_list.hpp"
#include "family53/net_params.hpp"
#include "family53/pulse_input.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

#include <algorithm>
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

// The Modbus entries of the inputs switched on, over all modules; the input validates its entry.
template <class Device>
reach<Device, kit::family53::modbus_chan> modbus53()
{
    using namespace kit::family53;
    constexpr unsigned per = 32;
    reach<Device, modbus_chan> r;
    r.name = "Modbus entry";
    r.count = [](Device const& d) { return unsigned(d.inps().size()) * per; };
    r.get = [](Device const& d, unsigned i) -> modbus_chan const* {
        auto const& m = d.inps()[i / per];
        return i % per < m.size() && m[i % per].is_enabled() ? m[i % per].modbus() : nullptr;
    };
    r.put = [](Device& d, unsigned i, modbus_chan const& u) { *d.inps()[i / per][i % per].modbus() = u; };
    r.owner = [](Device const& d, unsigned i) -> unit const& { return d.inps()[i / per][i % per]; };
    r.keeper = [](Device const& d) -> unit const& { return d.inps(); };
    r.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.inps()); };
    return r;
}

// The analog outputs of the modules in use.
template <class Device>
reach<Device, kit::family53::analog_output> aouts53()
{
    using namespace kit::family53;
    constexpr unsigned per = analog_output_module::MAX_OUTPUTS;
    reach<Device, analog_output> r;
    r.name = "analog output";
    r.count = [](Device const& d) { return d.outs().asize() * per; };
    r.get = [](Device const& d, unsigned i) -> analog_output const* {
        auto const& m = d.outs().aouts(i / per);
        return i % per < m.size() ? &m[i % per] : nullptr;
    };
    r.put = [](Device& d, unsigned i, analog_output const& u) { d.outs().aouts(i / per)[i % per] = u; };
    r.keeper = [](Device const& d) -> unit const& { return d.outs(); };
    r.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.outs()); };
    return r;
}

// The elements of every scheme, numbered scheme by scheme; the scheme validates its elements.
template <class Device>
reach<Device, kit::family53::msch::element> scheme_elements53()
{
    using namespace kit::family53;
    constexpr unsigned per = msch::MAX_ELEMENTS_LARGE;
    reach<Device, msch::element> r;
    r.name = "scheme element";
    r.count = [](Device const& d) { return d.mschs().size() * per; };
    r.get = [](Device const& d, unsigned i) -> msch::element const* {
        msch const& m = d.mschs()[i / per];
        return i % per < m.size() ? &m[i % per] : nullptr;
    };
    r.put = [](Device& d, unsigned i, msch::element const& u) { d.mschs()[i / per][i % per] = u; };
    r.keeper = [](Device const& d) -> unit const& { return d.mschs(); };
    r.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.mschs()); };
    r.owner = [](Device const& d, unsigned i) -> unit const& { return d.mschs()[i / per]; };
    // The slot keeps colours in RGB565 and a banner's limits by the kind of its channel.
    r.held_by = [](Device const& d, unsigned, msch::element const& u) { return u.held(d); };
    return r;
}

// One scheme holding one element of each kind the scheme page offers on the module, side by side.
template <class Device>
std::unique_ptr<Device> one_of_each_element(Device const& dev)
{
    using namespace kit::family53;
    using K = msch_element_definition;
    auto d = std::make_unique<Device>(dev);
    std::vector<K::value_type> kinds = {K::value, K::icon, K::banner, K::bar, K::gauge, K::stream};
    if (d->ver().is_from(d->profile().msch_regulators)) {
        kinds.push_back(K::trend);
        if (d->profile().has_regulators())
            kinds.push_back(K::control);
    }
    msch_list& list = d->mschs();
    list.resize(1);
    msch& s = list[0];
    s.resize(0);
    int left = 0;
    for (auto k : kinds) {
        msch::element e;
        e.set_type(k);
        e.set_left(left);
        e.set_top(k == K::trend ? 200 : 10);
        if (k == K::trend) {
            e.set_width(220);
            e.set_height(120);
            e.tr().chans = {1, 0, 0, 0};
        }
        s.push_back(e);
        left += k == K::trend ? 0 : 34;
        // A valve besides the pump: a pump has no state of its own.
        if (k == K::icon) {
            e.set_icon(msch_icon_definition::valve);
            e.set_left(left);
            s.push_back(e);
            left += 34;
        }
    }
    return d;
}

// The contact inputs the current inputs in use carry; the record gives each the carrier's common
// settings.
template <class Device>
void walk_carried53(auto& out, Device const& dev)
{
    using namespace kit::family53;
    using D = Device;
    constexpr unsigned per = 32;
    auto carrier = [](D const& d, unsigned i) -> analog_input const* {
        auto const& m = d.inps()[i / per];
        auto const* a = i % per < m.size() ? dynamic_cast<analog_input const*>(&m[i % per]) : nullptr;
        return a && a->dsc() && a->is_enabled() ? a : nullptr;
    };
    auto c = carried_inputs<D, analog_input, discrete_input>(per, carrier);
    // The settings every input has are the carrier's, walked as the analog input.
    std::vector<std::wstring> common;
    for (auto const& v : input::field_views())
        common.push_back(v.key);
    std::erase_if(c.views, [&common](auto const& v) { return std::ranges::find(common, v.key) != common.end(); });
    c.owner = [carrier](D const& d, unsigned i) -> unit const& { return *carrier(d, i); };
    c.held_by = [carrier](D const& d, unsigned i, discrete_input u) {
        u.assign_common(*carrier(d, i));
        return u;
    };
    bool carried = false;
    for (unsigned i = 0; i < c.count(dev) && !carried; ++i)
        carried = c.get(dev, i) != nullptr;
    if (!carried) {
        std::cout << "  not walked: carried contact input: no current input in use carries one\n";
        return;
    }
    out.walk(dev, c);
}

// Whether one of the modification's own input boards is of kind `k`.
inline bool has_own_board(kit::family53::modif const& m, kit::family53::input_module_definition::value_type k)
{
    for (unsigned s = 0; s < kit::family53::modif::INT_INP_MODULE_CNT; ++s)
        if (m.int_inps(s).value() == k)
            return true;
    return false;
}

// The configuration with the kinds of items it lacks, each as the pages make it: the own boards of
// universal and pulse inputs (universal inputs of each kind), a discrete output whose second program
// is an algorithm, a loop on a current output and one on an external channel.
template <class Device>
std::unique_ptr<Device> with_more_items53(Device const& dev)
{
    using namespace kit::family53;
    using in = input_module_definition;
    auto d = std::make_unique<Device>(dev);
    family_profile const& p = d->profile();
    modif m = d->mod();
    std::vector<input_module_kind> lacking;
    for (in::value_type k : {in::univ8, in::pulse8}) {
        if (k == in::pulse8 && !(p.pulse_board && d->ver().is_from(p.pages.pulse_boards)))
            continue;
        if (!has_own_board(m, k))
            lacking.push_back(k);
    }
    // The middle board first: the first and the last keep the configuration's analog and contact inputs.
    for (unsigned i = 0; i < lacking.size(); ++i)
        m.set_int_inps(i == 0 ? 1 : 0, lacking[i]);
    d->set_mod(m);
    using a = analog_input_definition;
    std::vector<a::value_type> kinds = {a::tr4, a::pn};
    if (p.voltage_inputs)
        kinds.push_back(a::vlt);
    for (unsigned s = 0; s < modif::INT_INP_MODULE_CNT; ++s)
        if (d->mod().int_inps(s).value() == in::univ8)
            for (unsigned i = 0; i < kinds.size(); ++i) {
                auto& u = dynamic_cast<analog_input&>(d->inps()[s][i + 1]);
                u.set_enabled(true);
                u.set_type(kinds[i]);
            }

    // A discrete output switched on and off by algorithms on the second input.
    if (p.second_program)
        for (unsigned b = 0; b < d->outs().size(); ++b) {
            auto& board = d->outs()[b];
            if (board.size() < 2)
                continue;
            output& o = board[board.size() - 1];
            o.set_enabled(true);
            o.set_type(out_type_definition::discrete);
            for (unsigned i = 0; i < 2; ++i) {
                out_algo a = o.alg(i);
                a[0].args[0] = {2, 0, i == 1};
                o.set_alg(a, i);
                o.set_algo(true, i);
            }
            break;
        }

    if (p.has_regulators()) {
        auto& loops = d->regs();
        // The first loop on the first analog output, its variable the first analog input.
        regulator& cur = loops[0];
        cur.set_enabled(true);
        cur.set_pwm(false);
        cur.set_chan(1);
        cur.set_aout(p.codes.aouts.first + 1);
        // The third on the first external channel: a networked controller's loop.
        if (p.has_ext_chans()) {
            regulator& net = loops[2];
            net.set_enabled(true);
            net.set_chan(p.codes.ext_chans.first + 1);
            net.set_net_num(2);
        }
    }
    return d;
}

template <class Device>
void walk_family53(auto& out, Device const& dev)
{
    using namespace kit::family53;
    using D = Device;
    reach<D, input_module> im;
    im.name = "input module";
    im.count = [](D const& d) { return d.inps().size(); };
    im.get = [](D const& d, unsigned i) { return &d.inps()[i]; };
    im.put = [](D& d, unsigned i, input_module const& u) { d.inps()[i] = u; };
    im.keeper = [](D const& d) -> unit const& { return d.inps(); };
    im.with_keeper = [](D& d, std::function<void(unit&)> const& fn) { fn(d.inps()); };
    out.walk(dev, im);
    out.walk(dev, inputs53_of<D, analog_input>("analog input"));
    out.walk(dev, inputs53_of<D, discrete_input>("discrete input"));
    if (dev.profile().pulse_board)
        out.walk(dev, inputs53_of<D, pulse_input>("pulse input"));
    else
        std::cout << "  not walked: pulse input: the module takes no pulse input board\n";
    walk_carried53(out, dev);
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
    out.walk(dev, items_of<D, calc_input>(
                      "calculated channel", [](auto& d) -> auto& { return d.calcs(); }));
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
    auto stages = items_of<D, cyclogram::stage>(
        "stage", [](auto& d) -> auto& { return d.cycle(); });
    // A map's word keeps its function channel or its target, as its regulator and mode say.
    stages.held_by = [](D const& d, unsigned, cyclogram::stage const& s) { return s.held(&d); };
    if (dev.profile().has_cycle())
        out.walk(dev, stages);
    else
        std::cout << "  not walked: stage: the module has no cyclogram\n";

    // The kinds of inputs, outputs and loops the configuration lacks.
    {
        auto const more = with_more_items53(dev);
        auto const added = [&](input_module_definition::value_type k) {
            return has_own_board(more->mod(), k) && !has_own_board(dev.mod(), k);
        };
        if (added(input_module_definition::univ8))
            out.walk(*more, inputs53_of<D, analog_input>("analog input"));
        if (added(input_module_definition::pulse8))
            out.walk(*more, inputs53_of<D, pulse_input>("pulse input"));
        bool second_algorithm = false;
        for (unsigned b = 0; b < dev.outs().size(); ++b)
            for (unsigned i = 0; i < dev.outs()[b].size(); ++i)
                second_algorithm = second_algorithm || (dev.outs()[b][i].slots() > 1 && dev.outs()[b][i].is_algo(1));
        if (dev.profile().second_program && !second_algorithm)
            out.walk(*more, o);
        if (dev.profile().has_regulators())
            out.walk(*more, items_of<D, regulator>(
                                "regulator", [](auto& d) -> auto& { return d.regs(); }));
    }
    auto screens = [](auto list) {
        return [list](auto& d) -> auto&
        {
            return list(d.ifaces());
        };
    };
    // One screen of each kind the configuration lacks, where the module has that kind.
    auto const scr = std::make_unique<D>(dev);
    {
        auto& g = scr->ifaces();
        auto one = [](auto& l) {
            if (l.empty())
                l.resize(1);
        };
        one(g.trend_screens);
        one(g.bar_screens);
        one(g.analog_screens);
        if (dev.profile().value_groups)
            one(g.value_screens);
        else
            std::cout << "  not walked: value screen: the module has no value screens\n";
    }
    out.walk(*scr, items_of<D, trend_group>("trend screen", screens([](auto& g) -> auto& { return g.trend_screens; })));
    out.walk(*scr, items_of<D, bar_group>("bar screen", screens([](auto& g) -> auto& { return g.bar_screens; })));
    out.walk(*scr, items_of<D, analog_group>("signalling screen",
                                             screens([](auto& g) -> auto& { return g.analog_screens; })));
    if (dev.profile().value_groups)
        out.walk(*scr,
                 items_of<D, value_group>("value screen", screens([](auto& g) -> auto& { return g.value_screens; })));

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
    // A module whose general settings are kept in one flat form keeps the master port, the delays,
    // the units and the settings its page shows; the block's others are the list's of the later
    // modules.
    if (dev.profile().flat_general) {
        bool const older = dev.profile().flat_reg_setup;
        auto const flat_keeps = [older](std::wstring const& key) {
            for (wchar_t const* part : {L"net_params/", L"delays_on/", L"delays_off/"})
                if (key.starts_with(part))
                    return true;
            std::vector<std::wstring> const own =
                older ? std::vector<std::wstring>{L"ext_eu", L"time_wrap", L"reg_setup", L"light_level", L"light_delay"}
                      : std::vector<std::wstring>{L"ext_eu",         L"shift_start", L"shift_len",   L"time_wrap",
                                                  L"stat_recalc",    L"light_level", L"light_delay", L"blocks",
                                                  L"blocks_confirm", L"ack_net",     L"time_sync"};
            return std::ranges::find(own, key) != own.end();
        };
        for (auto& v : g.views)
            if (!flat_keeps(v.key))
                v.kept = [] { return false; };
    }
    out.walk(dev, g);

    // The scheme elements, one of each kind, where the module has schemes.
    if (dev.is_msch_supported()) {
        auto const each = one_of_each_element(dev);
        out.walk(*each, scheme_elements53<D>());
        auto schemes = items_of<D, msch>(
            "scheme", [](auto& d) -> auto& { return d.mschs(); });
        schemes.held_by = [](D const& d, unsigned, msch const& u) { return u.held(d); };
        out.walk(*each, schemes);
    } else
        std::cout << "  not walked: scheme element: the module has no schemes\n";

    // The first network parameter on the second input, so that the channel before it is one too.
    if (dev.profile().has_net_params()) {
        auto n = std::make_unique<D>(dev);
        n->nets()[0].set_chan(2);
        out.walk(*n, items_of<D, net_param>(
                         "network parameter", [](auto& d) -> auto& { return d.nets(); }));
    }

    // The current output board, where the module takes one.
    // (On the heap: a device is large for the stack of a sanitized build.)
    {
        auto a = std::make_unique<D>(dev);
        modif m = a->mod();
        m.set_int_outs(3, output_module_definition::current8);
        a->set_mod(m);
        out.walk(*a, aouts53<D>());
    }

    // The external input modules polled over Modbus, their inputs switched on; where the controller
    // takes IP devices, the first of them set and the first entry polling it.
    {
        auto b = std::make_unique<D>(dev);
        bool const links = b->is_links_supported();
        if (links) {
            network_settings n = b->net();
            link_list l = n.links();
            l[0].set_ip(::kit::ipv4(0x0A000010u));
            l[0].set_addr(4);
            n.set_links(l);
            b->set_net(n);
        }
        modif m = b->mod();
        m.set_ext_modbus(true);
        b->set_mod(m);
        if (!b->mod().is_ext_modbus()) {
            std::cout << "  not walked: Modbus entry: the module polls no input over Modbus\n";
            return;
        }
        input_modules& inps = b->inps();
        modbus_chan* first = nullptr;
        for (unsigned p = 0; p < inps.size(); ++p)
            for (unsigned i = 0; i < inps[p].size(); ++i)
                if (modbus_chan* c = inps[p][i].modbus()) {
                    inps[p][i].set_enabled(true);
                    if (!first)
                        first = c;
                }
        if (links && first) {
            first->set_net_type(modbus_chan::ethernet);
            first->set_net_link(0);
        }
        out.walk(*b, modbus53<D>());
    }
}

} // namespace field_edits
