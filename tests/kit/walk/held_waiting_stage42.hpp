#pragma once
// A КОРДА-42 family controller whose waiting stage, the first, is held off and with a duration:
// the read names it and takes the stage enabled and infinite, as every cyclogram keeps it. With the
// family's other controllers of bytes no page writes.
#include "kit/walk/held_input_kind42.hpp"
#include "kit/walk/hold_walk.hpp"

#include <vector>

namespace hold_walk {

template <class Device>
held_case<Device> waiting_stage_off_and_finite()
{
    return {"the waiting stage held off and with a duration", {}, [](image& held, Device const& d) {
                auto const at = std::size_t(d.profile().stages.of(d.mod().ver()).addr);
                // Bit 0 the stage on, bit 1 its duration; then its steps and their length.
                held.mem.at(at) = static_cast<unsigned char>((held.mem.at(at) & ~1u) | 2u);
                held.mem.at(at + 1) = 3;
                held.mem.at(at + 2) = 7;
            }};
}

// The family's controllers of bytes no page writes that the configuration can give.
template <class Device>
std::vector<held_case<Device>> held42(Device const& d)
{
    auto out = input_kinds42(d);
    if (d.profile().has_cycle)
        out.push_back(waiting_stage_off_and_finite<Device>());
    return out;
}

} // namespace hold_walk
