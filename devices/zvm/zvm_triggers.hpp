#pragma once
// The triggers of the ЗВМ-12/24 lamps: their geometry over the group's trigger code, and its
// formula types.

#include "family77/signal_triggers.hpp"
#include "zvm/profile.hpp"

#include <string>
#include <utility>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

// The row's trigger geometry.
inline constexpr trigger_geometry const& zvm_triggers = triggers;

// ЗВМ-12/24: а (и) или (и), б (или) и (или), в (или) и (и), к (к) или (к).
struct zvm_formula_type_definition {
    enum value_type { a = 0, b = 1, c = 2, k = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
    // std::invalid_argument ("formula_operators type") for a type outside 0..3.
    static trigger_words words(unsigned type);
};

struct zvm_formula_kind {
    static trigger_geometry const& geometry() { return zvm_triggers; }
    static trigger_words words(unsigned type) { return zvm_formula_type_definition::words(type); }
};

using zvm_formula = basic_formula<zvm_formula_type_definition, zvm_formula_kind>;

} // namespace zvm
