#pragma once
// КОРДА-53.2Л's row: the large layout without regulators, with its own versions and tooltips.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2l {

using kit::family53::firmware_version;

// КОРДА-53.2Л's firmware versions by name (sign 110, type 1).
namespace firmware {
inline constexpr firmware_version v1_02{110, 1, 1, 0x43};
inline constexpr firmware_version v1_03{110, 1, 1, 0x44};
inline constexpr firmware_version v1_04{110, 1, 1, 0x45};
inline constexpr firmware_version v1_05{110, 1, 1, 0x46};
inline constexpr firmware_version v1_06{110, 1, 1, 0x47};
inline constexpr firmware_version v1_07{110, 1, 1, 0x48};
inline constexpr firmware_version v2_07{110, 1, 2, 0x48};
} // namespace firmware

// The firmware versions of КОРДА-53.2Л, oldest first.
inline constexpr std::array<firmware_version, 7> firmware_versions = {firmware::v1_02, firmware::v1_03, firmware::v1_04,
                                                                      firmware::v1_05, firmware::v1_06, firmware::v1_07,
                                                                      firmware::v2_07};

// The module's tooltips that differ from the family's.
std::span<kit::family53::page_title const> page_titles();

// КОРДА-53.2Л, firmware 1.02 to 1.07 and 2.07: the large layout without regulators.
inline constexpr kit::family53::family_profile profile = [] {
    namespace v = firmware;
    using fv = firmware_version;
    kit::family53::family_profile p = kit::family53::large_no_regs_layout;
    p.descr = L"КОРДА-53.2Л";
    p.class_name = L"korda53_2l";
    p.newest = firmware_versions.back();
    p.lowest_major = 1;
    p.new_gate = v::v1_07;
    p.gates.ext_modbus = v::v1_02;
    p.gates.tcp = v::v1_04;
    p.gates.mac = v::v1_06;
    p.gates.sntp = v::v1_07;
    p.gates.double_msch = v::v1_04;
    p.gates.modbus_entry = v::v1_04;
    p.out_type_codes = {0, 1, 2, 3, kit::family53::no_out_code};
    p.calc_gates = {fv::v1_7, fv::v1_5, fv::v1_3, fv::v1_3};
    p.calc_compare = v::v1_03;
    // Formulas pack alike on the newest table too, which holds every function word.
    p.calc_compare_also = p.newest;
    p.msch_regulators = fv::v1_5;
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = v::v1_03;
    p.pages.titles = page_titles;
    return p;
}();

} // namespace korda53_2l
