#pragma once
// КОРДА-53.2Л's row: the large layout without regulators, with its own versions and tooltips.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2l {

using kit::family53::firmware_version;

// The firmware versions of КОРДА-53.2Л, oldest first.
inline constexpr std::array<firmware_version, 7> firmware_versions = {
    firmware_version{110, 1, 1, 0x43}, firmware_version{110, 1, 1, 0x44}, firmware_version{110, 1, 1, 0x45},
    firmware_version{110, 1, 1, 0x46}, firmware_version{110, 1, 1, 0x47}, firmware_version{110, 1, 1, 0x48},
    firmware_version{110, 1, 2, 0x48}};

// The module's tooltips that differ from the family's.
std::span<kit::family53::page_title const> page_titles();

// КОРДА-53.2Л, firmware 1.02 to 1.07 and 2.07: the large layout without regulators.
inline constexpr kit::family53::family_profile profile = [] {
    kit::family53::family_profile p = kit::family53::large_no_regs_layout;
    p.descr = L"КОРДА-53.2Л";
    p.class_name = L"korda53_2l";
    p.pages.versions = firmware_versions;
    p.pages.titles = page_titles;
    return p;
}();

} // namespace korda53_2l
