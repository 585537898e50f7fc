#pragma once
// Enumerations of the control model: entries hold a value, a stored tag and a shown title.

#include "common/tagged_enum.hpp"

#include <utility>

namespace kit {

#define ORDIK_ENUM_TABLE                                   \
    using tag_type = default_tag_type;                     \
    using entry = tagged_enum_entry<value_type, tag_type>; \
    using range = std::pair<entry const*, entry const*>;   \
    static range all();

// The rows of a table whose record number is not the value: a module numbers them its own way.
struct coded_tag_type {
    wchar_t const* tag;
    wchar_t const* title;
    unsigned code;
};

#define ORDIK_CODED_TABLE                                  \
    using tag_type = coded_tag_type;                       \
    using entry = tagged_enum_entry<value_type, tag_type>; \
    using range = std::pair<entry const*, entry const*>;   \
    static range all();

// The value is the kind the code knows; the record and the controller number it by `code`.
struct msch_element_definition {
    enum value_type {
        none,
        value,
        icon,
        banner,
        bar,
        gauge,
        stream,
        trend,
        control,
        status,
        complex_bar,
        button,
        chan_param,
        cyclestage,
        command
    };
    ORDIK_CODED_TABLE
    // Without none.
    static range elems();
    // value to chan_param.
    static range elems_old();
};

struct msch_icon_definition {
    enum value_type { pump = 0, sensor = 1, valve = 2, fan = 3 };
    ORDIK_ENUM_TABLE
    static range pump_val();
    static range pump_val_fan();
    static range sensor_only();
};

struct msch_dir_definition {
    enum value_type { up, right, down, left };
    ORDIK_ENUM_TABLE
};

struct msch_status_definition {
    enum value_type { normal, work };
    ORDIK_ENUM_TABLE
};

struct msch_invers_definition {
    enum value_type { normal, invers };
    ORDIK_ENUM_TABLE
};

struct msch_banner_state_definition {
    enum value_type { false_state, true_state };
    ORDIK_ENUM_TABLE
};

struct msch_status_size_mode {
    enum value_type { small, large };
    ORDIK_ENUM_TABLE
};

struct msch_compl_dir_definition {
    enum value_type { horizontal, vertical };
    ORDIK_ENUM_TABLE
};

struct msch_button_type_definition {
    enum value_type { button, checkbox, tumbler };
    ORDIK_ENUM_TABLE
};

struct msch_button_move_mode_definition {
    enum value_type { reg = 0, mnemo = 1, trend = 2, alarm = 3 };
    ORDIK_CODED_TABLE
};

struct msch_chan_param_type_definition {
    enum value_type { name, eu, scale };
    ORDIK_ENUM_TABLE
};

struct msch_list_type_definition {
    enum value_type { none, number, names };
    ORDIK_ENUM_TABLE
    static range name_val();
};

struct msch_clockwise_definition {
    enum value_type { clockwise, anti_clockwise };
    ORDIK_ENUM_TABLE
};

// What a cyclogram stage makes of a regulator loop.
struct reg_mode_definition {
    enum value_type { none = 0, hand = 1, automatic = 2, casc_prog = 3 };
    ORDIK_ENUM_TABLE
};

using reg_mode = tagged_enum<reg_mode_definition>;

// Sampling intervals of trends; each entry holds its length in seconds.
struct trend_period_definition {
    enum value_type { ms500, s1, s2, s5, s10, s30, m1, m5 };
    struct tag_type {
        wchar_t const* tag;
        wchar_t const* title;
        double seconds;
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
    // Samples per five minutes, by value.
    static unsigned points(unsigned value);
};

#undef ORDIK_ENUM_TABLE
#undef ORDIK_CODED_TABLE

} // namespace kit

namespace kit {

// The entry of a raw number from a record; a number that is not in the table gives the first entry.
template <class X>
tagged_enum<X> enum_of(unsigned raw)
{
    auto const& rows = tagged_enum<X>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        if (unsigned(p->value) == raw)
            return tagged_enum<X>(p->value);
    return tagged_enum<X>();
}

// The module's number of a coded value; a value outside the table throws.
template <class X>
unsigned code_of(tagged_enum<X> const& e)
{
    return e.record().code;
}

// The row a module numbers `code`; a number that is not in the table gives the first entry.
template <class X>
tagged_enum<X> enum_of_code(unsigned code)
{
    auto const& rows = tagged_enum<X>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        if (p->record.code == code)
            return tagged_enum<X>(p->value);
    return tagged_enum<X>();
}

} // namespace kit
