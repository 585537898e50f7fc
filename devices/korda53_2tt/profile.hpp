#pragma once
// КОРДА-53.2ТТ's row: the compact layout with its own versions.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2tt {

using kit::family53::firmware_version;

// The firmware versions of КОРДА-53.2ТТ, oldest first.
inline constexpr std::array<firmware_version, 10> firmware_versions = {
    firmware_version::v1_0, firmware_version::v1_1, firmware_version::v1_2, firmware_version::v1_3,
    firmware_version::v1_4, firmware_version::v1_5, firmware_version::v1_6, firmware_version::v1_7,
    firmware_version::v1_8, firmware_version::v2_8};

// КОРДА-53.2ТТ: the compact layout.
inline constexpr kit::family53::family_profile profile = [] {
    kit::family53::family_profile p = kit::family53::compact_layout;
    p.descr = L"КОРДА-53.2ТТ";
    p.class_name = L"korda53_2tt";
    p.pages.versions = firmware_versions;
    // Bar graphs 1, schemes 2, trends 3, signalling 4.
    p.display_codes = {0, 2, 3, 1, 4};
    return p;
}();

} // namespace korda53_2tt
