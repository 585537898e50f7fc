#pragma once
// КОРДА-53.ТТ's row (firmware 3.00 on): the compact layout with its gates renumbered.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53tt2 {

using kit::family53::firmware_version;

// The firmware versions of КОРДА-53.ТТ, oldest first.
inline constexpr std::array<firmware_version, 8> firmware_versions = {
    firmware_version::v3_0, firmware_version::v3_1, firmware_version::v3_2, firmware_version::v3_3,
    firmware_version::v3_4, firmware_version::v3_5, firmware_version::v3_6, firmware_version::v4_6};

// The compact layout of КОРДА-53.ТТ from firmware 3.00: the gates of КОРДА-53.2ТТ renumbered (1.02
// and 1.03 to 3.00, 1.04 to 3.01, 1.05 to 3.02, 1.07 to 3.05, 1.08 to 3.06, 2.08 to 4.06), no user
// buttons, groups of 8 trends and 4 bars, four regulators of two loops.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    using fv = firmware_version;
    family_profile p = compact_layout;
    p.descr = L"КОРДА-53.ТТ";
    p.class_name = L"korda53tt2";
    p.newest = {80, 2, fv::v4_6.major, fv::v4_6.minor};
    p.lowest_major = 3;
    p.parts_apart = true;
    p.mid_gate = fv::v3_2;
    p.new_gate = fv::v3_6;
    p.gates = {.ext_modbus = fv::v3_0,
               .tcp = fv::v3_0,
               .links = fv::v3_0,
               .mac = fv::v3_5,
               .sntp = fv::v3_6,
               .double_msch = fv::v3_0,
               .modbus_entry = every_version,
               .msch = fv::v3_0,
               .reg_net = fv::v3_0};
    p.alarm_shift_below = fv::v3_0;
    // Bar graphs 1, schemes 2, trends 3, signalling 4.
    p.display_codes = {0, 2, 3, 1, 4};
    p.calc_gates = {fv::v3_6, fv::v3_1, every_version, every_version};
    p.calc_compare = p.newest;
    p.user_buttons = false;
    p.trend_group_full = false;
    p.bar_orientation = false;
    p.paired_loops = true;
    p.filter_before_zero = true;
    p.vv_board = false;
    p.new_mschs = 1;
    p.msch_regulators = fv::v3_1;
    p.msch_page = wide_plan_page;
    p.msch_page.name_title = L"Задает наименование мнемосхемы.\n\r До 19 символов";
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = every_version;
    p.pages.msch_tab = fv::v3_0;
    p.pages.reg_hand_prec = fv::v3_1;
    p.pages.reg_task_extras = fv::v3_2;
    p.pages.reg_valve_control = fv::v3_3;
    p.pages.reg_pwm_type = fv::v3_3;
    p.pages.reg_valve_ind = fv::v3_4;
    p.pages.reg_page_titles = false;
    p.pages.titles = tt_page_titles;
    return p;
}();

} // namespace korda53tt2
