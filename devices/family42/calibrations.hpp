#pragma once
// The calibration tables of the analog inputs: thermocouples and resistance thermometers with
// the temperature range of each grading, current and pneumatic ranges.

#include "model/analog_input.hpp"
#include "common/tagged_enum.hpp"

#include <utility>

namespace ORDIK_MODULE_NS::family42 {

struct grading_tag {
    wchar_t const* tag;
    wchar_t const* title;
    float low, high; // °C
};

struct tp_calibr_definition {
    using value_type = unsigned;
    using entry = tagged_enum_entry<value_type, grading_tag>;
    static std::pair<entry const*, entry const*> all();
};

struct tr_calibr_definition {
    using value_type = unsigned;
    using entry = tagged_enum_entry<value_type, grading_tag>;
    static std::pair<entry const*, entry const*> all();
};

using tp_calibration = tagged_enum<tp_calibr_definition>;
using tr_calibration = tagged_enum<tr_calibr_definition>;
using curr_calibration = tagged_enum<::ORDIK_MODULE_NS::curr_calibr_definition>;

} // namespace ORDIK_MODULE_NS::family42
