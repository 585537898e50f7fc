#pragma once
// The triggers of the ЗВМ-12/24 lamps: their geometry over the group's trigger code, and its
// formula types.

#include "family77/signal_triggers.hpp"

#include <string>
#include <utility>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

// ЗВМ-12/24: 32 blocks of 8-bit codes; two brackets of 24 inputs and 128 network entries, which
// are the external channels of a master; no negation; groups LL, L, H, HH.
inline constexpr trigger_geometry zvm_triggers{.blocks = 32,
                                               .code_bits = 8,
                                               .brackets = 2,
                                               .exts = 0,
                                               .image_size = 134,
                                               .shared_ext = true,
                                               .negation = false,
                                               .russian_limits = false,
                                               .group_limits{1, 2, 4, 8}};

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
