#pragma once
// The walk of what a controller holds on the КОРДА-46 kit's modules: a configuration with a scheme
// of every element kind, the model's field walk, the kit's references, an element of a kind no
// table numbers and, where the configuration has a pneumatic input, a calibration on it.
#include "kit/field_edits_model.hpp"
#include "kit/walk/held_pneumatic_calibration.hpp"
#include "kit/walk/held_references46.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

#include <vector>

namespace hold_walk46 {

// The configuration with every element kind added to the scheme of index scheme.
template <class Device>
Device with_every_element(Device d, int scheme)
{
    field_edits::add_every_element(d, scheme);
    return d;
}

inline auto const units = [](auto& out, auto const& d) { field_edits::walk_model(out, d); };

template <class Device>
std::vector<hold_walk::held_case<Device>> held_bytes(Device const& d)
{
    std::vector<hold_walk::held_case<Device>> out{hold_walk::unknown_element_kind<Device>(-6)};
    if (hold_walk::has_pneumatic_input(d))
        out.push_back(hold_walk::calibration_on_a_pneumatic_input<Device>());
    return out;
}

} // namespace hold_walk46

#define HOLD_WALK46_TESTS(suite, Traits, config, rows)                                                             \
    HOLD_WALK_TESTS(suite, Traits, config, hold_walk46::units, hold_walk::references46<typename Traits::device>(), \
                    hold_walk46::held_bytes<typename Traits::device>(config), rows)
