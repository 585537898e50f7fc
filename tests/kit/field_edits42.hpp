#pragma once
// Where the КОРДА-42 family's units with field lists lie in its device, and КОРДА-77's outputs,
// for the field edits.
#include "kit/field_edits_inputs42.hpp"
#include "kit/field_edits_model.hpp"

#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/cyclogram.hpp"
#include "family42/general.hpp"
#include "family42/iface_groups.hpp"
#include "family42/outputs.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"
#include "family77/timers.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace field_edits {

// The configuration with its last stage out of use put to use in every part: a timed stage whose
// four jumps, on outputs of the first board, lead to itself and to the waiting stage, and whose five
// maps each drive a channel with all their points active. A map another stage sets is taken as it
// is; the others drive outputs other than pulse-width ones, those in use first.
template <class Device>
std::unique_ptr<Device> with_full_stage(Device const& dev)
{
    using namespace kit::family42;
    using stage = cyclogram::stage;
    auto d = std::make_unique<Device>(dev);
    cyclogram& cy = d->cycle();
    unsigned at = cyclogram::MAX_STAGES - 1;
    while (at > 0 && cy[at].is_enabled())
        --at;
    if (at == 0)
        return d;
    auto const& num = d->profile().channels;
    // The numbers + 1 of the outputs, in use first.
    std::vector<unsigned> outs, first_board;
    for (bool used : {true, false})
        for (unsigned m = 0; m < d->outs().size(); ++m)
            for (unsigned i = 0; i < d->outs()[m].size(); ++i) {
                output const& o = d->outs()[m][i];
                if (o.type() == out_type_definition::pwm || o.is_enabled() != used)
                    continue;
                unsigned const code = unsigned(channel::as_out(m, i, num).number()) + 1;
                outs.push_back(code);
                if (m == 0)
                    first_board.push_back(code);
            }
    stage& s = cy[at];
    s.set_enabled(true);
    s.set_infinite(false);
    s.set_step_count(20);
    s.set_step_len(2);
    s.set_next(0);
    stage::jumps_t jumps{};
    for (unsigned k = 0; k < stage::MAX_JUMPS && k < first_board.size(); ++k)
        jumps[k] = {first_board[k], k % 2 ? at : 0};
    s.set_jumps(jumps);
    std::vector<unsigned> taken;
    for (unsigned m = 0; m < stage::MAX_MAP_PARAMS; ++m)
        for (unsigned i = 0; i < cyclogram::MAX_STAGES; ++i)
            if (i != at && cy[i].maps()[m].chan() != 0) {
                s.maps()[m] = cy[i].maps()[m];
                taken.push_back(s.maps()[m].chan());
                break;
            }
    auto free = outs.begin();
    unsigned const steps[] = {1, 4, 11, 20};
    for (auto& map : s.maps()) {
        if (map.chan() == 0) {
            while (free != outs.end() && std::ranges::find(taken, *free) != taken.end())
                ++free;
            if (free == outs.end())
                continue;
            map.set_chan(*free++);
        }
        for (unsigned p = 0; p < map.size(); ++p)
            map[p] = {p % 2 ? cycle_point_definition::exclude : cycle_point_definition::include, steps[p], true};
    }
    return d;
}

template <class Device>
void walk_family42(auto& out, Device const& dev)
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
        // A read takes the waiting stage enabled and infinite, whatever its record holds.
        stages.held_by = [](D const&, unsigned i, cyclogram::stage s) {
            if (i == 0) {
                s.set_enabled(true);
                s.set_infinite(true);
            }
            return s;
        };
        out.walk(*with_full_stage(dev), stages);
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
