#pragma once
// КОРДА-53.ЛТ's row (firmware 3.00 on): the lt layout with its own versions.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53lt2 {

using kit::family53::firmware_version;

// КОРДА-53.ЛТ's firmware versions by name (sign 0x4D, type 1).
namespace firmware {
inline constexpr firmware_version v3_00{0x4D, 1, 3, 0x41};
inline constexpr firmware_version v3_01{0x4D, 1, 3, 0x42};
inline constexpr firmware_version v3_02{0x4D, 1, 3, 0x43};
inline constexpr firmware_version v3_03{0x4D, 1, 3, 0x44};
inline constexpr firmware_version v3_04{0x4D, 1, 3, 0x45};
inline constexpr firmware_version v4_04 = kit::family53::lt_newest;
} // namespace firmware

// The firmware versions of КОРДА-53.ЛТ, oldest first.
inline constexpr std::array<firmware_version, 6> firmware_versions = {
    firmware::v3_00, firmware::v3_01, firmware::v3_02, firmware::v3_03, firmware::v3_04, firmware::v4_04};

// КОРДА-53.ЛТ: the lt layout.
inline constexpr kit::family53::family_profile profile = [] {
    kit::family53::family_profile p = kit::family53::lt_layout;
    p.descr = L"КОРДА-53.ЛТ";
    p.class_name = L"korda53lt2";
    p.pages.versions = firmware_versions;
    return p;
}();

} // namespace korda53lt2
