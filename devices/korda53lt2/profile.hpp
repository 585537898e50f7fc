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
inline constexpr firmware_version v4_04{0x4D, 1, 4, 0x45};
} // namespace firmware

// The firmware versions of КОРДА-53.ЛТ, oldest first.
inline constexpr std::array<firmware_version, 6> firmware_versions = {
    firmware::v3_00, firmware::v3_01, firmware::v3_02, firmware::v3_03, firmware::v3_04, firmware::v4_04};

// КОРДА-53.ЛТ, firmware 3.00 to 3.04 and 4.04: the lt layout with its gates (the lower bus, TCP and
// links at 3.00, MAC at 3.03, the middle address set at 3.02 and the newest with the long block at
// 3.04), an older line below 3.00 refused as 2.xx, and the filter time checked before the
// absolute-zero limit.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    namespace v = firmware;
    family_profile p = lt_layout;
    p.descr = L"КОРДА-53.ЛТ";
    p.class_name = L"korda53lt2";
    p.newest = firmware_versions.back();
    p.lowest_major = 3;
    // A version of the older line is named 2.xx.
    p.refused_major = 2;
    p.mid_gate = v::v3_02;
    p.new_gate = v::v3_04;
    p.gates = {.ext_modbus = v::v3_00,
               .tcp = v::v3_00,
               .links = v::v3_00,
               .mac = v::v3_03,
               .sntp = v::v3_04,
               .double_msch = v::v3_00,
               .modbus_entry = v::v3_00};
    // IF from 3.04, LOG from 3.01 to 3.03, the 36-token table below; two formulas are equal when they
    // pack alike on the newest table and on the one with LOG.
    p.calc_gates = {v::v3_04, v::v3_01, v::v3_00, v::v3_00};
    p.calc_compare = p.newest;
    p.calc_compare_also = firmware::v3_01;
    // Trend elements of schemes from 3.01.
    p.msch_regulators = v::v3_01;
    p.msch_page = wide_plan_page;
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = every_version;
    p.filter_before_zero = true;
    return p;
}();

} // namespace korda53lt2
