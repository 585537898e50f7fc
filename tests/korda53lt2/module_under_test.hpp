#pragma once
// The module under test: КОРДА-53.ЛТ and its firmware gates.

#include "korda53lt2.hpp"

#include "family53/version.hpp"

namespace lt_test {

using device_t = ::korda53lt2::korda53lt2;
// The module's row, as its init binds it.
inline constexpr ::kit::family53::family_profile const& module_row = ::korda53lt2::profile;
using fv = ::kit::family53::firmware_version;

inline constexpr wchar_t const* module_descr = L"КОРДА-53.ЛТ";
inline constexpr wchar_t const* module_class = L"korda53lt2";
// The filter-time check before the absolute-zero check of thermal inputs.
inline constexpr bool filter_before_zero = true;
inline constexpr unsigned char module_sign = 0x4D;

// The module's firmware gates, as (major, minor byte).
struct module_gates {
    fv first, bus, tcp, links, trend_elements, wide, mac, long_block, newest;
};
inline constexpr module_gates gates{{3, 65}, {3, 65}, {3, 65}, {3, 65}, {3, 66}, {3, 67}, {3, 68}, {3, 69}, {4, 69}};

} // namespace lt_test
