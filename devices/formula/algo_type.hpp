#pragma once
// The kinds of an output algorithm block, the same in every family.

#include <utility>

#include "common/tagged_enum.hpp"

namespace kit {

struct algo_type_definition {
    enum value_type : unsigned { or_op = 0, and_op = 1, xor_op = 2, trigger = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

} // namespace kit
