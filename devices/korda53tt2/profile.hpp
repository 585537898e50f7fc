#pragma once
// КОРДА-53.ТТ's row (firmware 3.00 on): the compact layout with its gates renumbered.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53tt2 {

using kit::family53::firmware_version;

// КОРДА-53.ТТ's firmware versions from 3.00 by name (sign 80, type 2).
namespace firmware {
inline constexpr firmware_version v3_00{80, 2, 3, 0x41};
inline constexpr firmware_version v3_01{80, 2, 3, 0x42};
inline constexpr firmware_version v3_02{80, 2, 3, 0x43};
inline constexpr firmware_version v3_03{80, 2, 3, 0x44};
inline constexpr firmware_version v3_04{80, 2, 3, 0x45};
inline constexpr firmware_version v3_05{80, 2, 3, 0x46};
inline constexpr firmware_version v3_06{80, 2, 3, 0x47};
inline constexpr firmware_version v4_06{80, 2, 4, 0x47};
} // namespace firmware

// The firmware versions of КОРДА-53.ТТ, oldest first.
inline constexpr std::array<firmware_version, 8> firmware_versions = {firmware::v3_00, firmware::v3_01, firmware::v3_02,
                                                                      firmware::v3_03, firmware::v3_04, firmware::v3_05,
                                                                      firmware::v3_06, firmware::v4_06};

// The compact layout of КОРДА-53.ТТ from firmware 3.00: the gates of КОРДА-53.2ТТ renumbered (1.02
// and 1.03 to 3.00, 1.04 to 3.01, 1.05 to 3.02, 1.07 to 3.05, 1.08 to 3.06, 2.08 to 4.06), no user
// buttons, groups of 8 trends and 4 bars, four regulators of two loops.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    namespace v = firmware;
    family_profile p = compact_layout;
    p.descr = L"КОРДА-53.ТТ";
    p.class_name = L"korda53tt2";
    p.newest = firmware_versions.back();
    p.lowest_major = 3;
    p.mid_gate = v::v3_02;
    p.new_gate = v::v3_06;
    p.gates = {.ext_modbus = v::v3_00,
               .tcp = v::v3_00,
               .links = v::v3_00,
               .mac = v::v3_05,
               .sntp = v::v3_06,
               .double_msch = v::v3_00,
               .modbus_entry = every_version,
               .msch = v::v3_00,
               .reg_net = v::v3_00};
    p.alarm_shift_below = v::v3_00;
    // Bar graphs 1, schemes 2, trends 3, signalling 4.
    p.display_codes = {0, 2, 3, 1, 4};
    p.calc_gates = {v::v3_06, v::v3_01, every_version, every_version};
    p.calc_compare = p.newest;
    p.user_buttons = false;
    p.trend_group_full = false;
    p.bar_orientation = false;
    p.paired_loops = true;
    p.filter_before_zero = true;
    p.vv_board = false;
    p.new_mschs = 1;
    p.msch_regulators = v::v3_01;
    p.msch_page = wide_plan_page;
    p.msch_page.name_title = L"Задает наименование мнемосхемы.\n\r До 19 символов";
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = every_version;
    p.pages.msch_tab = v::v3_00;
    p.pages.reg_hand_prec = v::v3_01;
    p.pages.reg_task_extras = v::v3_02;
    p.pages.reg_valve_control = v::v3_03;
    p.pages.reg_pwm_type = v::v3_03;
    p.pages.reg_valve_ind = v::v3_04;
    p.pages.reg_page_titles = false;
    p.pages.titles = tt_page_titles;
    return p;
}();

} // namespace korda53tt2
