#pragma once
// КОРДА-53.ЛТ's row (firmware 3.00 on): the lt layout with its own versions.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53lt2 {

using kit::family53::firmware_version;

// The firmware versions of КОРДА-53.ЛТ, oldest first.
inline constexpr std::array<firmware_version, 6> firmware_versions = {
    firmware_version{0x4D, 1, 3, 0x41}, firmware_version{0x4D, 1, 3, 0x42}, firmware_version{0x4D, 1, 3, 0x43},
    firmware_version{0x4D, 1, 3, 0x44}, firmware_version{0x4D, 1, 3, 0x45}, firmware_version{0x4D, 1, 4, 0x45}};

// КОРДА-53.ЛТ: the lt layout.
inline constexpr kit::family53::family_profile profile = [] {
    kit::family53::family_profile p = kit::family53::lt_layout;
    p.descr = L"КОРДА-53.ЛТ";
    p.class_name = L"korda53lt2";
    p.pages.versions = firmware_versions;
    return p;
}();

} // namespace korda53lt2
