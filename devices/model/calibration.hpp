#pragma once
// Gradings of measuring inputs: current ranges shared by every family, and the thermocouple,
// resistance-thermometer and voltage gradings of the КОРДА-53 inputs, which КОРДА-42 uses too.

#include "model/enums.hpp"

namespace kit {

// Calibration rows: the temperature range of the grading in °C.
struct calibr_tag_type {
    wchar_t const* tag;
    wchar_t const* title;
    float low;
    float high;
};

struct curr_calibr_definition {
    enum value_type { m4_20, m0_20, m1_5, m0_5 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

namespace calibration {

using ::kit::calibr_tag_type;
using ::kit::curr_calibr_definition;

struct tp_calibr_definition {
    enum value_type { L, E, K, R, S, B, J, T, N, A1, A2, A3 };
    static std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                     tagged_enum_entry<value_type, calibr_tag_type> const*>
    all();
};

struct tr_calibr_definition {
    enum value_type {
        Ptd10,
        Ptd50,
        Ptd100,
        Pd500,
        Pt10,
        Pt50,
        Pt100,
        P500,
        Cud10,
        Cud50,
        Cud100,
        Cu10,
        Cu50,
        Cu100,
        H100
    };
    static std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                     tagged_enum_entry<value_type, calibr_tag_type> const*>
    all();
};

struct volt_calibr_definition {
    enum value_type { mv0_100, v0_1, v1_5, v0_10 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

} // namespace calibration

} // namespace kit
