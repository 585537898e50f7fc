#pragma once
// The module under test: КОРДА-53.2ЛТ and its firmware gates.

#include "korda53_2lt.hpp"

#include "family53/version.hpp"

namespace lt_test {

using device_t = ::korda53_2lt::korda53_2lt;
// The module's row, as its init binds it.
inline constexpr ::kit::family53::family_profile const& module_row = ::korda53_2lt::profile;
using fv = ::kit::family53::firmware_version;

inline constexpr wchar_t const* module_descr = L"КОРДА-53.2ЛТ";
inline constexpr wchar_t const* module_class = L"korda53_2lt";
// The filter-time check before the absolute-zero check of thermal inputs.
inline constexpr bool filter_before_zero = false;
inline constexpr unsigned char module_sign = 0x6D;

// The module's firmware gates, as (major, minor byte).
struct module_gates {
    fv first, bus, tcp, links, trend_elements, wide, mac, long_block, newest;
};
inline constexpr module_gates gates{{0, 65}, {0, 66}, {0, 67}, {0, 68}, {0, 69}, {0, 70}, {0, 71}, {0, 72}, {2, 72}};

} // namespace lt_test
