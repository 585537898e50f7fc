#pragma once
// Where the КОРДА-42 family's units with field lists lie in its device, and КОРДА-77's outputs,
// for the field edits.
#include "kit/field_edits_inputs42.hpp"
#include "kit/field_edits_model.hpp"

#include "family42/calc_input.hpp"
#include "family42/cyclogram.hpp"
#include "family42/general.hpp"
#include "family42/iface_groups.hpp"
#include "family42/outputs.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"
#include "family77/timers.hpp"

#include <algorithm>

namespace field_edits {

template <class Device>
void walk_family42(run& out, Device const& dev)
{
    using namespace kit::family42;
    using D = Device;
    // Only the units the module keeps in its documents: the КОРДА-42.ВТ types have no loops, the
    // КОРДА-42.Т no cyclogram.
    auto const& prof = dev.profile();
    auto saves = [&](std::wstring_view key) {
        return std::ranges::find(prof.orders.save, key) != prof.orders.save.end();
    };
    if (saves(L"inputs"))
        walk_inputs42(out, dev);
    if (saves(L"outputs")) {
        constexpr unsigned per = 16;
        reach<D, output> o;
        o.name = "output";
        o.count = [](D const& d) { return unsigned(d.outs().size()) * per; };
        o.get = [](D const& d, unsigned i) -> output const* {
            auto const& m = d.outs()[i / per];
            return i % per < m.size() ? &m[i % per] : nullptr;
        };
        o.put = [](D& d, unsigned i, output const& u) { d.outs()[i / per][i % per] = u; };
        o.keeper = [](D const& d) -> unit const& { return d.outs(); };
        o.with_keeper = [](D& d, std::function<void(unit&)> const& fn) { fn(d.outs()); };
        // The record codes formula types d and e alike: a signal output's reads back as d, another's
        // as e (the page offers each kind only the one).
        o.held_by = [](D const&, unsigned, output u) {
            using F = formula_type_definition;
            for (unsigned k = 0; k < u.conditions(); ++k) {
                auto const t = u.fml(k).type().value();
                if (!u.is_algo(k) && (t == F::d || t == F::e)) {
                    auto f = u.fml(k);
                    f.set_type(u.type() == out_type_definition::signal ? F::d : F::e);
                    u.set_fml(f, k);
                }
            }
            return u;
        };
        out.walk(dev, o);
    }
    if (saves(L"calcs"))
        out.walk(dev, items_of<D, calc_input>(
                          "calculated channel", [](auto& d) -> auto& { return d.calcs(); }));
    if (saves(L"regulators"))
        out.walk(dev, items_of<D, regulator>(
                          "regulator", [](auto& d) -> auto& { return d.regs(); }));
    if (saves(L"cycle") && prof.has_cycle) {
        auto stages = items_of<D, cyclogram::stage>(
            "stage", [](auto& d) -> auto& { return d.cycle(); });
        // The controller runs stage 0 whatever its flag, where the profile says so.
        stages.held_by = [](D const& d, unsigned i, cyclogram::stage s) {
            if (i == 0 && d.profile().first_stage_on)
                s.set_enabled(true);
            return s;
        };
        out.walk(dev, stages);
    }
    if (saves(L"trends")) {
        auto trends = items_of<D, trend>(
            "trend", [](auto& d) -> auto& { return d.trends(); });
        // The display limits reach the controller only with their switch on; else a read gives
        // what the controller held.
        trends.held_by = [](D const& d, unsigned i, trend t) {
            if (!t.use_on_write())
                t.set_disp_sc(d.trends()[i].disp_sc());
            return t;
        };
        out.walk(dev, trends);
    }
    if constexpr (requires(D & d) { d.ifaces(); })
        if (saves(L"ifaces"))
            out.walk(dev, items_of<D, iface_groups::group>(
                              "interface group", [](auto& d) -> auto& { return d.ifaces(); }));

    reach<D, general> g;
    g.name = "general";
    g.count = [](D const&) { return 1u; };
    g.get = [](D const& d, unsigned) { return &d.gen(); };
    g.put = [](D& d, unsigned, general const& u) { d.set_gen(u); };
    g.keeper = [](D const& d) -> unit const& { return d.gen(); };
    g.with_keeper = [](D& d, std::function<void(unit&)> const& fn) {
        general u = d.gen();
        fn(u);
        d.set_gen(u);
    };
    out.walk(dev, g);
    // The КОРДА-42.ВТ types keep the КОРДА-77's timers.
    if constexpr (requires(D & d) { d.timers()[0u]; })
        out.walk(dev, items_of<D, ::kit::family77::timer>(
                          "timer", [](auto& d) -> auto& { return d.timers(); }));
}

} // namespace field_edits
