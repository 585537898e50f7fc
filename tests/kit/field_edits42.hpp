#pragma once
// Where the КОРДА-42 family's units with field lists lie in its device, and КОРДА-77's outputs,
// for the field edits.
#include "kit/field_edits_model.hpp"

#include "family42/cyclogram.hpp"
#include "family42/regulators.hpp"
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
    // The КОРДА-42.ВТ types keep the КОРДА-77's timers.
    if constexpr (requires(D & d) { d.timers()[0u]; })
        out.walk(dev, items_of<D, ::kit::family77::timer>(
                          "timer", [](auto& d) -> auto& { return d.timers(); }));
}

} // namespace field_edits
