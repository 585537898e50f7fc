#pragma once
// The board tables of the КОРДА-42 family: internal and external input modules and output
// modules. Values are the controller's codes, with the sub-kinds of a board folded in above 38.

#include "common/tagged_enum.hpp"

#include <utility>

namespace kit::family42 {

struct module_tag {
    wchar_t const* tag;
    wchar_t const* title;
    wchar_t const* shrt; // the short type name
};

using module_row = tagged_enum_entry<unsigned, module_tag>;
using module_rows = std::pair<module_row const*, module_row const*>;

struct input_module_definition {
    using value_type = unsigned;
    static module_rows all();
    // What a second slot may hold.
    static module_rows dsc();
    // The boards of the vt layout: no output boards.
    static module_rows vt();
};

struct ext_input_module_definition {
    using value_type = unsigned;
    static module_rows all();
    static module_rows dsc();
    // The external modules of the vt layout: no pneumatic outputs.
    static module_rows vt();
};

// How a controller of the vt layout with a mount is mounted: in a panel, or in a cabinet without a
// front panel.
struct mount_definition {
    using value_type = unsigned;
    static constexpr unsigned board = 0, box = 1;
    static module_rows all();
};

struct output_module_definition {
    using value_type = unsigned;
    static module_rows all();
};

using int_module = tagged_enum<input_module_definition>;
using ext_module = tagged_enum<ext_input_module_definition>;
using out_module = tagged_enum<output_module_definition>;
using mount = tagged_enum<mount_definition>;

} // namespace kit::family42
