#pragma once
// КОРДА-53.2ТТ's row: the compact layout with its own versions.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2tt {

using kit::family53::firmware_version;

// КОРДА-53.2ТТ's newest firmware, 2.08 (sign 0x70, type 2).
namespace firmware {
inline constexpr firmware_version v2_08{0x70, 2, 2, 0x49};
} // namespace firmware

// The firmware versions of КОРДА-53.2ТТ, oldest first.
inline constexpr std::array<firmware_version, 10> firmware_versions = {
    firmware_version::v1_0, firmware_version::v1_1, firmware_version::v1_2, firmware_version::v1_3,
    firmware_version::v1_4, firmware_version::v1_5, firmware_version::v1_6, firmware_version::v1_7,
    firmware_version::v1_8, firmware_version::v2_8};

// КОРДА-53.2ТТ, firmware 1.00 to 1.08 and 2.08: the compact layout with its gates (the lower bus at
// 1.02, TCP, links and schemes at 1.03, MAC at 1.07, addresses moving at 1.05 and 1.08).
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    using fv = firmware_version;
    family_profile p = compact_layout;
    p.descr = L"КОРДА-53.2ТТ";
    p.class_name = L"korda53_2tt";
    p.newest = firmware::v2_08;
    p.mid_gate = fv::v1_5;
    p.new_gate = fv::v1_8;
    p.gates = {.ext_modbus = fv::v1_2,
               .tcp = fv::v1_3,
               .links = fv::v1_3,
               .mac = fv::v1_7,
               .sntp = fv::v1_8,
               .double_msch = fv::v1_3,
               .modbus_entry = fv::v1_3,
               .msch = fv::v1_3,
               .reg_net = fv::v1_2};
    // A document of a version with schemes holds its scheme list.
    p.mschs_required = true;
    p.alarm_shift_below = fv::v1_3;
    p.calc_gates = {fv::v1_8, fv::v1_4, fv::v1_3, fv::v1_2};
    p.ovr_middle_only = true;
    p.calc_compare = p.newest;
    p.msch_regulators = fv::v1_4;
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = fv::v1_2;
    p.pages.msch_tab = fv::v1_3;
    p.pages.reg_hand_prec = fv::v1_4;
    p.pages.reg_task_extras = fv::v1_5;
    p.pages.reg_valve_control = fv::v1_6;
    p.pages.reg_valve_ind = fv::v1_7;
    p.pages.titles = compact_page_titles;
    // Bar graphs 1, schemes 2, trends 3, signalling 4.
    p.display_codes = {0, 2, 3, 1, 4};
    return p;
}();

} // namespace korda53_2tt
