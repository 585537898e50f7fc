#pragma once
// КОРДА-53.2ТТ's row: the compact layout with its own versions.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2tt {

using kit::family53::firmware_version;

// КОРДА-53.2ТТ's firmware versions by name (sign 0x70, type 2).
namespace firmware {
inline constexpr firmware_version v1_00{0x70, 2, 1, 0x41};
inline constexpr firmware_version v1_01{0x70, 2, 1, 0x42};
inline constexpr firmware_version v1_02{0x70, 2, 1, 0x43};
inline constexpr firmware_version v1_03{0x70, 2, 1, 0x44};
inline constexpr firmware_version v1_04{0x70, 2, 1, 0x45};
inline constexpr firmware_version v1_05{0x70, 2, 1, 0x46};
inline constexpr firmware_version v1_06{0x70, 2, 1, 0x47};
inline constexpr firmware_version v1_07{0x70, 2, 1, 0x48};
inline constexpr firmware_version v1_08{0x70, 2, 1, 0x49};
inline constexpr firmware_version v2_08{0x70, 2, 2, 0x49};
} // namespace firmware

// The firmware versions of КОРДА-53.2ТТ, oldest first.
inline constexpr std::array<firmware_version, 10> firmware_versions = {
    firmware::v1_00, firmware::v1_01, firmware::v1_02, firmware::v1_03, firmware::v1_04,
    firmware::v1_05, firmware::v1_06, firmware::v1_07, firmware::v1_08, firmware::v2_08};

// КОРДА-53.2ТТ, firmware 1.00 to 1.08 and 2.08: the compact layout with its gates (the lower bus at
// 1.02, TCP, links and schemes at 1.03, MAC at 1.07, addresses moving at 1.05 and 1.08).
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    namespace v = firmware;
    family_profile p = compact_layout;
    p.descr = L"КОРДА-53.2ТТ";
    p.class_name = L"korda53_2tt";
    p.newest = firmware_versions.back();
    p.mid_gate = v::v1_05;
    p.new_gate = v::v1_08;
    p.gates = {.ext_modbus = v::v1_02,
               .tcp = v::v1_03,
               .links = v::v1_03,
               .mac = v::v1_07,
               .sntp = v::v1_08,
               .double_msch = v::v1_03,
               .modbus_entry = v::v1_03,
               .msch = v::v1_03,
               .reg_net = v::v1_02};
    // A document of a version with schemes holds its scheme list.
    p.mschs_required = true;
    p.alarm_shift_below = v::v1_03;
    p.calc_gates = {v::v1_08, v::v1_04, v::v1_03, v::v1_02};
    p.ovr_middle_only = true;
    p.calc_compare = p.newest;
    p.msch_regulators = v::v1_04;
    p.msch_page = {.clear_title = nullptr, .trend_titles = false};
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = v::v1_02;
    p.pages.msch_tab = v::v1_03;
    p.pages.reg_hand_prec = v::v1_04;
    p.pages.reg_task_extras = v::v1_05;
    p.pages.reg_valve_control = v::v1_06;
    p.pages.reg_valve_ind = v::v1_07;
    p.pages.reg_pwm_type = firmware_version::v1_6;
    p.pages.titles = compact_page_titles;
    // Bar graphs 1, schemes 2, trends 3, signalling 4.
    p.display_codes = {0, 2, 3, 1, 4};
    return p;
}();

} // namespace korda53_2tt
