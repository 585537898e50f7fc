#pragma once
// КОРДА-53.Л's row (firmware 3.00 on): the large layout without regulators, gates renumbered.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53l2 {

using kit::family53::firmware_version;

// КОРДА-53.Л's firmware versions from 3.00 by name (sign 0x4E, type 1).
namespace firmware {
inline constexpr firmware_version v3_00{0x4E, 1, 3, 0x41};
inline constexpr firmware_version v3_01{0x4E, 1, 3, 0x42};
inline constexpr firmware_version v3_02{0x4E, 1, 3, 0x43};
inline constexpr firmware_version v3_03{0x4E, 1, 3, 0x44};
inline constexpr firmware_version v4_03{0x4E, 1, 4, 0x44};
} // namespace firmware

// The firmware versions of КОРДА-53.Л from 3.00, oldest first.
inline constexpr std::array<firmware_version, 5> firmware_versions = {firmware::v3_00, firmware::v3_01, firmware::v3_02,
                                                                      firmware::v3_03, firmware::v4_03};

// The older КОРДА-53.Л's channels behind the 494 it shares, as an import renumbers them: 64 network
// parameters, then 100 algorithm blocks, which this one numbers from 494.
namespace older_numbering {
inline constexpr int nets = 494, blocks_from = 558, blocks = 100;
} // namespace older_numbering

// The module's tooltips that differ from the family's.
std::span<kit::family53::page_title const> page_titles();

// КОРДА-53.Л from firmware 3.00: the large layout without regulators with its gates renumbered (1.02 and
// 1.04 to 3.00, 1.05 to 3.01, 1.06 to 3.02, 1.07 to 3.03, 2.07 to 4.03), the type byte compared whole,
// no user buttons, four output types in two bits, groups of eight trends and the 640 x 452 scheme plan.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    namespace v = firmware;
    family_profile p = large_no_regs_layout;
    p.descr = L"КОРДА-53.Л";
    p.designation = L"КОРДА-53.Л";
    p.class_name = L"korda53l2";
    // New calculated channels start switched on, as the family's.
    p.calcs_start_off = false;
    p.newest = firmware_versions.back();
    p.lowest_major = 3;
    p.mid_gate = v::v3_03;
    p.new_gate = v::v3_03;
    p.gates = {.ext_modbus = v::v3_00,
               .tcp = v::v3_00,
               .links = v::v3_00,
               .mac = v::v3_02,
               .sntp = v::v3_03,
               .double_msch = v::v3_00,
               .modbus_entry = v::v3_00,
               .reg_net = v::v3_00};
    p.calc_gates = {v::v3_03, v::v3_01, v::v3_00, v::v3_00};
    p.calc_compare = v::v3_00;
    // Formulas pack alike on the newest table too, which holds every function word.
    p.calc_compare_also = p.newest;
    p.user_buttons = false;
    p.ack_chan_byte = true;
    p.out_type_codes = {0, 1, 2, 3, no_out_code};
    p.out_type_bits = 2;
    p.trend_group_full = false;
    p.msch_regulators = v::v3_01;
    p.msch_page = wide_plan_page;
    p.msch_page.plan_in_titles = true;
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = every_version;
    p.pages.ex_boards_third_slot = false;
    p.pages.titles = page_titles;
    return p;
}();

} // namespace korda53l2
