#pragma once
// Kinds of forced indication group that an input or an output may call up.

#include "model/enums.hpp"

namespace ORDIK_MODULE_NS::family53 {

struct display_type_definition {
    enum value_type { none = 0, mnemos = 1, trends = 2, bars = 3, values = 4 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using display_type = tagged_enum<display_type_definition>;

} // namespace ORDIK_MODULE_NS::family53
