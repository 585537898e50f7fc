#pragma once
// Enumerations whose rows differ between the modules of the family: each module's profile holds
// its rows, the values name every row of the family.

#include "model/board_types.hpp"
#include "model/control_enums.hpp"
#include "common/tagged_enum.hpp"

#include <utility>

namespace kit {

struct analog_tag_type {
    wchar_t const* tag;
    wchar_t const* title;
    wchar_t const* shrt;
};

struct analog_input_definition {
    enum value_type { tp = 0, tr3 = 1, tr4 = 2, cur = 3, vlt = 4, pn = 5, dsc = 6, namur = 7, aout = 8 };
    using entry = tagged_enum_entry<value_type, analog_tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
    // The choice of an intrinsically safe controller: no "aout", "cur" short "Т".
    static range all_ex();
    // The choice otherwise: no "aout", "cur" as "curr" "Токовый, Токовый активный".
    static range all_no_ex();
};

// The acknowledgement buttons: "НЕТ", "КН1", "КН2", or the module's own rows up to "КН8".
struct ack_type_definition {
    enum value_type { none, kn1, kn2, kn3, kn4, kn5, kn6, kn7, kn8 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct calc_type_definition {
    enum value_type { fml, tbl, hand, task };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct out_type_definition {
    // block and start: the blocking and start-permission outputs of the controllers without PWM.
    enum value_type { signal = 0, discrete = 1, block = 2, start = 3, pwm = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// A command's action; the record numbers it by the row's code.
struct cmd_event_type_definition {
    enum value_type { none, input, output, screen, cycle, cont, lamp };
    using tag_type = coded_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// The screen a command goes to; the record numbers it by the row's code.
struct cmd_detail_scr_definition {
    enum value_type { tomnemo, totrend, toreg, toalarm };
    using tag_type = coded_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// The output boards of a modification: the internal one and the external one.
struct output_module_definition {
    enum value_type { none = 0, r5 = 1 };
    using entry = tagged_enum_entry<value_type, module_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct ext_output_module_definition {
    enum value_type { none = 0, r6 = 6 };
    using entry = tagged_enum_entry<value_type, module_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

} // namespace kit
