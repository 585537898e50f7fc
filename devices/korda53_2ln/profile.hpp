#pragma once
// КОРДА-53.2ЛН's row: the large layout as it is.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2ln {

using kit::family53::firmware_version;

// КОРДА-53.2ЛН: the large layout.
inline constexpr kit::family53::family_profile profile = [] {
    kit::family53::family_profile p = kit::family53::large_layout;
    p.descr = L"КОРДА-53.2ЛН";
    p.class_name = L"korda53_2ln";
    // Formulas pack alike on the newest table too, which holds every function word.
    p.calc_compare_also = p.newest;
    return p;
}();

} // namespace korda53_2ln
