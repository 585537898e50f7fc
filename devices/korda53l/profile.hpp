#pragma once
// The older КОРДА-53.Л's row (firmware 1.03 to 1.05): the large layout without regulators on a fixed memory map.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53l {

using kit::family53::firmware_version;

// КОРДА-53.Л's firmware versions by name (sign 0x4E, type 1, the major byte 0 shown as 1).
namespace firmware {
inline constexpr firmware_version v1_03{0x4E, 1, 0, 0x44};
inline constexpr firmware_version v1_04{0x4E, 1, 0, 0x45};
inline constexpr firmware_version v1_05{0x4E, 1, 0, 0x46};
} // namespace firmware

// The firmware versions of КОРДА-53.Л, 1.03 to 1.05.
inline constexpr std::array<firmware_version, 3> firmware_versions = {firmware::v1_03, firmware::v1_04,
                                                                      firmware::v1_05};

// The editor's tabs of КОРДА-53.Л: no regulators, schemes or network settings.
inline constexpr std::array<std::string_view, 11> editor_tabs = {
    "params", "inputs", "calcs", "outputs", "exts", "timers", "trends", "cycle", "net", "iface", "general"};

// The units of КОРДА-53.Л in the controller's orders, with the slave flag in the document.
inline constexpr std::wstring_view read_order[] = {L"general", L"inputs", L"outputs",    L"calcs", L"extern_chans",
                                                   L"timers",  L"trends", L"net_params", L"cycle", L"ifaces"};
inline constexpr std::wstring_view write_order[] = {L"modif",      L"general",      L"inputs", L"outputs",
                                                    L"calcs",      L"extern_chans", L"timers", L"trends",
                                                    L"net_params", L"cycle",        L"ifaces"};
inline constexpr std::wstring_view verify_order[] = {L"modif",        L"general", L"inputs",  L"calcs",
                                                     L"extern_chans", L"timers",  L"outputs", L"trends",
                                                     L"net_params",   L"cycle",   L"ifaces"};
inline constexpr std::wstring_view save_order[] = {L"modif",   L"slave",      L"general",      L"inputs",
                                                   L"outputs", L"calcs",      L"extern_chans", L"timers",
                                                   L"trends",  L"net_params", L"cycle",        L"ifaces"};
inline constexpr std::wstring_view load_order[] = {L"modif",      L"init_bus", L"slave",        L"general", L"inputs",
                                                   L"outputs",    L"calcs",    L"extern_chans", L"timers",  L"trends",
                                                   L"net_params", L"cycle",    L"ifaces"};
inline constexpr std::wstring_view validate_order[] = {L"modif",   L"boards",     L"general",      L"inputs",
                                                       L"outputs", L"calcs",      L"extern_chans", L"timers",
                                                       L"trends",  L"net_params", L"cycle",        L"ifaces"};
inline constexpr kit::unit_orders orders{.read = read_order,
                                         .write = write_order,
                                         .verify = verify_order,
                                         .save = save_order,
                                         .load = load_order,
                                         .validate = validate_order};

// The module's tooltips that differ from the family's.
std::span<kit::family53::page_title const> page_titles();

// The type's class name, which documents carry; the newer line's importer names it too.
inline constexpr wchar_t class_name[] = L"korda53l";

// The older КОРДА-53.Л, firmware 1.03 to 1.05 (major byte 0): one fixed memory map, the box variant,
// the slave flag, serial exchange only, no schemes; the units of the large layout without regulators.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    family_profile p = large_no_regs_layout;
    // The placeholder digits in Cyrillic, as the rest of the text.
    p.descr = L"КОРДА-53.Л, версия ПО 1.ХХ";
    p.designation = L"КОРДА-53.Л";
    p.class_name = class_name;
    p.memblock_key = L"is_memblock";
    p.newest = firmware_versions.back();
    p.major_shown = 1;
    p.mid_gate = never_version;
    p.new_gate = never_version;
    p.gates = no_gates;
    p.mschs = 0;
    p.ext_chan_record = 13;
    // The counts of trend, bar-graph, analog-value and signalling groups from byte 5 of the general block.
    p.counts_at = {.mschs = 8, .trend_groups = 5, .bar_groups = 6, .old_bar_groups = 6, .value_groups = 7};
    // One fixed memory map from the layout's general block on: no schemes, Modbus entries or links.
    p.memory.passwords = area::fixed(4451);
    p.memory.outputs = area::fixed(4464);
    p.memory.aouts = area::fixed(80604);
    p.memory.timers = area::fixed(80620);
    p.memory.trends = area::fixed(80660);
    p.memory.calcs = area::fixed(82820);
    p.memory.trend_groups = area::fixed(87884);
    p.memory.bar_groups = area::fixed(88604);
    p.memory.analog_groups = area::fixed(90924);
    p.memory.ext_chans = area::fixed(92352);
    p.memory.net_params = area::fixed(94016);
    p.memory.stages = area::fixed(94144);
    p.memory.mschs = {};
    p.memory.modif = area::fixed(100904);
    p.memory.modif_tail = area::fixed(100932);
    p.memory.modbus = {};
    p.memory.links = {};
    p.memory.value_groups = area::fixed(89852);
    p.codes.nets = {.first = 494, .count = 64};
    p.codes.algo_blocks = {.first = 558, .count = 100};
    p.editor_tabs = editor_tabs;
    p.pages.versions = firmware_versions;
    p.pages.mark_written = true;
    p.pages.box_pages = true;
    p.pages.mounting_select = true;
    p.pages.calc_memory_line = false;
    // Trend, bar-graph, analog-value and signalling groups are kinds 1 to 4 of the display groups page.
    p.pages.group_types = {1, 2, 4};
    p.pages.ext_relay6_boards = firmware::v1_04;
    p.pages.ex_boards_third_slot = false;
    p.pages.board_events_header_only = true;
    p.pages.titles = page_titles;
    p.report.msch_section = false;
    p.report.wide_tables = false;
    p.report.network_section = false;
    p.orders = orders;
    p.box_variant = true;
    p.slave_flag = true;
    p.tcp_exchange = false;
    p.flat_general = true;
    p.general_old_size = 51;
    p.general_new_size = 51;
    p.user_buttons = false;
    p.pulse_board = false;
    p.voltage_inputs = false;
    p.filter_most = 20;
    p.reduced_calc_grammar = true;
    // Formulas compare by this controller's one token table.
    p.calc_compare = p.newest;
    // The older formula language, whatever the version.
    p.calc_gates = {never_version, never_version, never_version, never_version};
    p.net_operands = true;
    p.algo_block_shift = 73;
    // Four output types in two bits: no PWM.
    p.out_type_codes = {0, 1, 2, 3, no_out_code};
    p.out_type_bits = 2;
    // Display groups: eight trends and a horizontal flag, 16 bars, 24 analog values, plain signalling cells.
    p.trend_group_full = false;
    p.bar_orientation = false;
    p.group_horz = true;
    p.trend_group_record = 30;
    p.bar_group_record = 52;
    p.signal_group_record = 119;
    p.signal_large = false;
    p.value_groups = true;
    p.analog_displays = true;
    p.dsc_note_parens = true;
    p.channels_start_off = true;
    p.cycle_group_shift = 0;
    return p;
}();

} // namespace korda53l
