#pragma once
// The output modules a КОРДА-42 controller may carry on its expansion bus.

#include "family42/modules.hpp"

namespace kit::family42 {

struct ext_output_module_definition {
    using value_type = unsigned;
    static module_rows all();
};

using ext_out_module = tagged_enum<ext_output_module_definition>;

} // namespace kit::family42
