#pragma once
// The judgement of a calculated-channel formula, the same in every family.

#include <utility>

#include "common/tagged_enum.hpp"

namespace kit {

struct formula_status_definition {
    enum value_type : unsigned { ok = 0, empty = 1, invalid = 2, toolong = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

using formula_status = tagged_enum<formula_status_definition>;

} // namespace kit
