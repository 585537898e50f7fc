#pragma once
// Where the КОРДА-42 family's inputs lie in a device that keeps them on its input boards
// (the КОРДА-42 modules, КОРДА-77), for the field edits.
#include "kit/field_edits_model.hpp"

#include "family42/analog_input.hpp"
#include "family42/input_module.hpp"

#include <map>
#include <memory>
#include <vector>

namespace field_edits {

// Has a current channel emulate a contact input, as the page sets one, with fields off their defaults.
inline void emulate_contact(kit::family42::analog_input& a)
{
    auto d = std::make_unique<kit::family42::discrete_input>();
    d->set_limit_val(L"ВЫС");
    d->set_nz(true);
    a.set_enabled(true);
    a.set_dsc(std::move(d));
}

// The configuration with each measuring kind a universal input takes that it lacks, on universal
// inputs whose kind another input has too.
template <class Device>
std::unique_ptr<Device> with_each_kind(Device const& dev)
{
    using namespace kit::family42;
    using K = analog_input_definition;
    auto d = std::make_unique<Device>(dev);
    std::vector<analog_input*> uni;
    std::map<int, unsigned> kinds;
    for (unsigned m = 0; m < d->inps().size(); ++m)
        for (unsigned i = 0; i < d->inps()[m].size(); ++i)
            if (auto* a = const_cast<analog_input*>(dynamic_cast<analog_input const*>(input_at(d->inps()[m], i)));
                a && !a->emulates_dsc() && !a->is_out_channel()) {
                ++kinds[int(a->type().value())];
                if (a->is_uni())
                    uni.push_back(a);
            }
    for (auto k : {K::tp, K::tr3, K::tr4, K::cur, K::pn}) {
        if (kinds[int(k)] > 0)
            continue;
        for (auto it = uni.rbegin(); it != uni.rend(); ++it)
            if (int const was = int((*it)->type().value()); kinds[was] > 1) {
                --kinds[was];
                ++kinds[int(k)];
                (*it)->set_type(k);
                (*it)->set_enabled(true);
                uni.erase(std::next(it).base());
                break;
            }
    }
    return d;
}

// The contact inputs, the analog inputs, and the contact inputs the current channels emulate.
template <class Device>
void walk_inputs42(auto& out, Device const& dev)
{
    using namespace kit::family42;
    using D = Device;
    // A filler holds a board's place and is no input.
    out.walk(dev, inputs_of<D, discrete_input>("discrete input", [](discrete_input const& d) { return !d.is_fake(); }));
    // An analog channel that emulates a contact input compares as that, two output channels alike.
    auto analog = inputs_of<D, analog_input>(
        "analog input", [](analog_input const& a) { return !a.emulates_dsc() && !a.is_out_channel(); });
    // The page offers a universal input the measuring kinds alone; the output kinds are boards'.
    for (auto& v : analog.views)
        if (v.key == L"type")
            v.rows.resize(analog_input_definition::aout);
    out.walk(*with_each_kind(dev), analog);

    // The record gives an emulated contact input the channel's head.
    constexpr unsigned per = 32;
    auto analog_at = [](D const& d, unsigned i) -> analog_input const* {
        auto const& m = d.inps()[i / per];
        auto const* a = i % per < m.size() ? dynamic_cast<analog_input const*>(input_at(m, i % per)) : nullptr;
        return a && a->emulates_dsc() ? a : nullptr;
    };
    reach<D, discrete_input> e;
    e.name = "emulated contact input";
    e.count = [](D const& d) { return unsigned(d.inps().size()) * per; };
    e.get = [analog_at](D const& d, unsigned i) -> discrete_input const* {
        auto const* a = analog_at(d, i);
        return a ? a->dsc() : nullptr;
    };
    e.put = [analog_at](D& d, unsigned i, discrete_input const& u) {
        auto a = std::make_unique<analog_input>(*analog_at(d, i));
        a->set_dsc(std::make_unique<discrete_input>(u));
        d.inps()[i / per].set_input(i % per, std::move(a));
    };
    e.keeper = [](D const& d) -> unit const& { return d.inps(); };
    e.with_keeper = [](D& d, std::function<void(unit&)> const& fn) { fn(d.inps()); };
    e.held_by = [analog_at](D const& d, unsigned i, discrete_input u) {
        if (auto const* a = analog_at(d, i))
            static_cast<input&>(u) = static_cast<input const&>(*a);
        return u;
    };
    out.walk(dev, e);
}

} // namespace field_edits
