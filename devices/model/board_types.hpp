#pragma once
// The board tables of a modification: the internal input boards and the external input modules.
// Their rows are the module's (module_profile); the values name every board of the family.

#include "common/tagged_enum.hpp"

#include <span>
#include <utility>

namespace kit {

struct module_tag_type {
    wchar_t const* tag;
    wchar_t const* title;
    wchar_t const* shrt;
};

struct input_module_definition {
    enum value_type {
        none = 0,
        D = 1,
        UB46_4 = 60,
        UB46_8 = 61,
        UB46_44 = 62,
        UB46_31 = 63,
        UB46_314 = 64,
        PN46_21 = 65,
        PN46_4 = 0x42
    };
    using entry = tagged_enum_entry<value_type, module_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct ext_input_module_definition {
    // d12: an external board of 12 two-position inputs.
    enum value_type { none = 0, d12 = 1, m41 = 41, m42 = 42, m44 = 44, m48 = 48 };
    using entry = tagged_enum_entry<value_type, module_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// What a board makes: `count` inputs of one kind.
struct input_group {
    // typed: analog inputs of the fixed analog type `type`.
    enum kind_type { universal, pneumatic, discrete, aout, typed };
    kind_type kind = universal;
    unsigned count = 0;
    // The discrete type of discrete inputs, the analog type of typed ones.
    unsigned type = 0;
};

// The inputs of a board value, in order. A value the module's list lacks is an unknown board.
struct board_inputs {
    unsigned value = 0;
    input_group groups[3]{};
};

struct board_tables {
    std::span<input_module_definition::entry const> boards;
    std::span<ext_input_module_definition::entry const> ext_modules;
    std::span<board_inputs const> int_inputs;
    std::span<board_inputs const> ext_inputs;

    // The controller takes an external input module: its table offers more than "none".
    constexpr bool has_ext_module() const { return ext_modules.size() > 1; }
};

} // namespace kit
