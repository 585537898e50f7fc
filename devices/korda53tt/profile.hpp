#pragma once
// The older КОРДА-53.ТТ's row (firmware 1.00): the compact layout on a fixed memory map.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53tt {

using kit::family53::firmware_version;

// The older КОРДА-53.ТТ's one firmware version, 1.00 (sign 80, type 2).
namespace firmware {
inline constexpr firmware_version v1_00{80, 2, 1, 0x41};
} // namespace firmware

// The firmware version of the older КОРДА-53.ТТ, 1.00.
inline constexpr std::array<firmware_version, 1> firmware_versions = {firmware::v1_00};

// The editor's tabs of the older КОРДА-53.ТТ: no schemes and no network settings.
inline constexpr std::array<std::string_view, 9> editor_tabs = {"params", "inputs", "calcs", "outputs", "regs",
                                                                "trends", "cycle",  "iface", "general"};

// The module's tooltips that differ from the family's.
std::span<kit::family53::page_title const> page_titles();

// The type's class name, which documents carry; the newer line's importer names it too.
inline constexpr wchar_t class_name[] = L"korda53tt";

// The older КОРДА-53.ТТ, firmware 1.00 only: the compact layout on one fixed memory map with the
// 51-byte general block of its own bus settings, serial КОРБАС only, no schemes, four regulators of
// two loops, groups of 8 trends, 4 bars and 24 signalling cells, and the older formula language.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    family_profile p = compact_layout;
    p.descr = L"КОРДА-53.ТТ, версия ПО 1.00";
    p.designation = L"КОРДА-53.ТТ";
    p.class_name = class_name;
    p.newest = firmware_versions.back();
    p.mid_gate = never_version;
    p.new_gate = never_version;
    p.gates = no_gates;
    p.mschs = 0;
    p.read_phases = 25;
    p.write_phases = 28;
    p.verify_phases = 34;
    // One fixed memory map from the layout's general block on: no schemes, Modbus entries or links.
    p.memory.passwords = area::fixed(2003);
    p.memory.outputs = area::fixed(2016);
    p.memory.aouts = area::fixed(7728);
    p.memory.trends = area::fixed(7760);
    p.memory.calcs = area::fixed(9920);
    p.memory.trend_groups = area::fixed(16424);
    p.memory.bar_groups = area::fixed(17144);
    p.memory.analog_groups = area::fixed(17792);
    p.memory.stages = area::fixed(18864);
    p.memory.mschs = {};
    p.memory.odd_regulators = area::fixed(25936);
    p.memory.even_regulators = area::fixed(26208);
    p.memory.modif = area::fixed(26576);
    p.memory.modif_tail = area::fixed(26588);
    p.memory.modbus = {};
    p.memory.links = {};
    // Bar-graph, trend and signalling group counts in bytes 5 to 7 of the general block.
    p.counts_at.mschs = 8;
    p.counts_at.trend_groups = 6;
    p.counts_at.old_bar_groups = 5;
    p.counts_at.analog_groups = 7;
    p.editor_tabs = editor_tabs;
    p.flat_general = true;
    p.flat_reg_setup = true;
    p.general_old_size = 51;
    p.general_new_size = 51;
    p.tcp_exchange = false;
    p.calcs_start_off = true;
    // No scheme screens; bar graphs are coded 1, trends 2.
    p.plain_displays = true;
    p.plain_display_codes = {0, 2, 1, 3};
    p.calc_gates = {never_version, never_version, never_version, never_version};
    p.reduced_calc_grammar = true;
    p.calc_compare = p.newest;
    p.user_buttons = false;
    p.trend_group_full = false;
    p.bar_orientation = false;
    p.bar_cascade_checks = true;
    p.formula_e_discrete_only = true;
    p.trend_horz = true;
    p.loop_extras = false;
    p.trend_group_record = 30;
    p.bar_group_record = 27;
    p.bar_cells_at = 19;
    p.signal_group_record = 67;
    p.signal_large = false;
    // Regulator slots, the cyclogram and the blocks are kept 50 lower in bar graphs, the calculated
    // channels as they are; the cyclogram in signalling cells as 105.
    p.bar_shift_from = 155;
    p.cycle_group_shift = 58;
    p.paired_loops = true;
    p.filter_before_zero = true;
    p.vv_board = false;
    p.pulse_board = false;
    p.voltage_inputs = false;
    p.pages.versions = firmware_versions;
    p.pages.msch_tab = never_version;
    // The regulator page keeps the schema's never for its gates: it offers none of the later fields.
    p.pages.reg_page_titles = false;
    p.pages.main_loops_listed = true;
    // The interface-group page numbers its items bar graphs 1000 on, trends 2000 on, signalling 3000 on.
    p.pages.group_types = {2, 1, 3};
    p.pages.titles = page_titles;
    p.fixed_base_board = true;
    p.report.network_section = false;
    p.report.main_loops_only = true;
    return p;
}();

} // namespace korda53tt
