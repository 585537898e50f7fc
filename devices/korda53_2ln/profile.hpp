#pragma once
// КОРДА-53.2ЛН's row: the large layout with the module's versions, gates, regulators and later blocks.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53_2ln {

using kit::family53::firmware_version;

// КОРДА-53.2ЛН's firmware versions by name (sign 0x6F, type 1).
namespace firmware {
inline constexpr firmware_version v1_00{0x6F, 1, 1, 0x41};
inline constexpr firmware_version v1_01{0x6F, 1, 1, 0x42};
inline constexpr firmware_version v1_02{0x6F, 1, 1, 0x43};
inline constexpr firmware_version v1_03{0x6F, 1, 1, 0x44};
inline constexpr firmware_version v1_04{0x6F, 1, 1, 0x45};
inline constexpr firmware_version v1_05{0x6F, 1, 1, 0x46};
inline constexpr firmware_version v1_06{0x6F, 1, 1, 0x47};
inline constexpr firmware_version v1_07{0x6F, 1, 1, 0x48};
inline constexpr firmware_version v1_08{0x6F, 1, 1, 0x49};
inline constexpr firmware_version v1_09{0x6F, 1, 1, 0x4A};
inline constexpr firmware_version v1_10{0x6F, 1, 1, 0x4B};
inline constexpr firmware_version v1_11{0x6F, 1, 1, 0x4C};
inline constexpr firmware_version v2_11{0x6F, 1, 2, 0x4C};
} // namespace firmware

// The firmware versions of КОРДА-53.2ЛН, oldest first.
inline constexpr std::array<firmware_version, 13> firmware_versions = {
    firmware::v1_00, firmware::v1_01, firmware::v1_02, firmware::v1_03, firmware::v1_04,
    firmware::v1_05, firmware::v1_06, firmware::v1_07, firmware::v1_08, firmware::v1_09,
    firmware::v1_10, firmware::v1_11, firmware::v2_11};

// КОРДА-53.2ЛН, firmware 1.00 to 1.11 and 2.11: the large layout with eight regulators, two analog
// output modules and three address sets (below 1.07, from 1.07, from 1.11).
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    namespace v = firmware;
    using fv = firmware_version;
    family_profile p = large_layout;
    p.descr = L"КОРДА-53.2ЛН";
    p.class_name = L"korda53_2ln";
    p.newest = firmware_versions.back();
    p.new_gate = v::v1_11;
    p.gates.ext_modbus = v::v1_01;
    p.gates.tcp = v::v1_03;
    p.gates.mac = v::v1_10;
    p.gates.sntp = v::v1_11;
    p.gates.double_msch = v::v1_03;
    p.gates.modbus_entry = v::v1_03;
    p.gates.reg_net = fv::v1_2;
    p.aout_modules = 2;
    p.regulators = 8;
    p.calc_record = 271;
    p.stage_record = 544;
    p.read_phases = 43;
    p.write_phases = 46;
    p.verify_phases = 56;
    p.memory.timers = area::moved(80708, 80744);
    p.memory.trends = area::moved(80748, 80784);
    p.memory.calcs = area::moved(82908, 82944);
    p.memory.trend_groups = area::moved(89412, 89448);
    p.memory.bar_groups = area::moved(90228, 90264);
    p.memory.analog_groups = area::moved(91284, 91320);
    p.memory.ext_chans = area::moved(93204, 93240);
    p.memory.net_params = area::moved(95892, 95928);
    p.memory.stages = area::moved(96020, 96056);
    p.memory.mschs = area::moved(103092, 103128);
    p.memory.odd_regulators = area::moved(115660, 115696);
    p.memory.even_regulators = {.before_mid = 115932, .from_mid = 115980, .from_new = 116016};
    p.memory.modif = {.before_mid = 116300, .from_mid = 116396, .from_new = 116432};
    p.memory.modif_tail = {.before_mid = 116832, .from_mid = 116928, .from_new = 116960};
    p.memory.modbus = {.before_mid = 116328, .from_mid = 116424, .from_new = 116460};
    p.memory.links = {.before_mid = 116784, .from_mid = 116880, .from_new = 116912};
    p.codes.aouts = {.first = 485, .count = 16};
    p.codes.regulators = {.first = 501, .count = 8};
    p.codes.cyclogram = {.first = 509, .count = 1};
    p.codes.algo_blocks = {.first = 510, .count = 100};
    p.editor_tabs = large_editor_tabs;
    // The formula generations from 1.11, 1.06, 1.05 and 1.01; formulas compared as packed for 1.01.
    p.calc_gates = {fv::v1_11, fv::v1_6, fv::v1_5, fv::v1_1};
    p.calc_compare = fv::v1_1;
    // Formulas pack alike on the newest table too, which holds every function word.
    p.calc_compare_also = p.newest;
    p.msch_regulators = fv::v1_6;
    p.pages.versions = firmware_versions;
    p.pages.pulse_boards = fv::v1_1;
    p.pages.reg_hand_prec = fv::v1_6;
    p.pages.reg_task_extras = fv::v1_7;
    p.pages.reg_valve_control = fv::v1_8;
    p.pages.reg_valve_ind = fv::v1_9;
    p.pages.reg_pwm_type = fv::v1_6;
    return p;
}();

} // namespace korda53_2ln
