#pragma once
// КОРДА-53.2ЛТ's row: the lt layout with its own sign, versions and gates.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2lt {

using kit::family53::firmware_version;

// КОРДА-53.2ЛТ's firmware versions by name (sign 0x6D, type 1): v1_0 to v1_7 carry the major byte 0
// (headings show them as 0.00 to 0.07), v2_7 the major byte 2.
namespace firmware {
inline constexpr firmware_version v1_0{0x6D, 1, 0, 0x41};
inline constexpr firmware_version v1_1{0x6D, 1, 0, 0x42};
inline constexpr firmware_version v1_2{0x6D, 1, 0, 0x43};
inline constexpr firmware_version v1_3{0x6D, 1, 0, 0x44};
inline constexpr firmware_version v1_4{0x6D, 1, 0, 0x45};
inline constexpr firmware_version v1_5{0x6D, 1, 0, 0x46};
inline constexpr firmware_version v1_6{0x6D, 1, 0, 0x47};
inline constexpr firmware_version v1_7{0x6D, 1, 0, 0x48};
inline constexpr firmware_version v2_7{0x6D, 1, 2, 0x48};
} // namespace firmware

// The firmware versions of КОРДА-53.2ЛТ, oldest first.
inline constexpr std::array<firmware_version, 9> firmware_versions = {firmware::v1_0, firmware::v1_1, firmware::v1_2,
                                                                      firmware::v1_3, firmware::v1_4, firmware::v1_5,
                                                                      firmware::v1_6, firmware::v1_7, firmware::v2_7};

// The module's tooltips that differ from the family's.
std::span<kit::family53::page_title const> page_titles();

// КОРДА-53.2ЛТ, firmware 0.00 to 2.07: the lt layout with its own sign and gates (the lower bus at 0.01,
// TCP and double schemes at 0.02, links at 0.03, trend elements at 0.04, wide outputs at 0.05, MAC at
// 0.06, the long block at 0.07), groups of twelve trends and the family's 613 x 471 scheme plan.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    namespace v = firmware;
    family_profile p = lt_layout;
    p.descr = L"КОРДА-53.2ЛТ";
    p.class_name = L"korda53_2lt";
    p.newest = firmware_versions.back();
    p.mid_gate = v::v1_5;
    p.new_gate = v::v1_7;
    p.gates = {.ext_modbus = v::v1_1,
               .tcp = v::v1_2,
               .links = v::v1_3,
               .mac = v::v1_6,
               .sntp = v::v1_7,
               .double_msch = v::v1_2,
               .modbus_entry = v::v1_2};
    // IF from 0.07, LOG from 0.04, the 36-token table from 0.01 (no COS), the one with COS in place of
    // OVR below.
    p.calc_gates = {v::v1_7, v::v1_4, v::v1_1, v::v1_1};
    p.calc_compare = p.newest;
    p.calc_compare_also = v::v1_4;
    p.trend_group_full = true;
    p.msch_regulators = v::v1_4;
    p.pages.versions = firmware_versions;
    p.pages.zero_major_shown = 1;
    p.pages.pulse_boards = v::v1_1;
    p.pages.wide_boards = p.mid_gate;
    p.pages.titles = page_titles;
    return p;
}();

} // namespace korda53_2lt
