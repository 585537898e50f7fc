#pragma once
// The walk of what a controller holds on the КОРДА-46 kit's modules: a configuration with a scheme
// of every element kind, the model's field walk, the kit's references and an element of a kind no
// table numbers.
#include "kit/field_edits_model.hpp"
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

} // namespace hold_walk46

#define HOLD_WALK46_TESTS(suite, Traits, config, rows)                                                             \
    HOLD_WALK_TESTS(suite, Traits, config, hold_walk46::units, hold_walk::references46<typename Traits::device>(), \
                    (std::vector{hold_walk::unknown_element_kind<typename Traits::device>(-6)}), rows)
