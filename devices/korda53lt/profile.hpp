#pragma once
// The older КОРДА-53.ЛТ's row (firmware 1.00): the lt layout on a fixed memory map of its own.

#include "family53/profile.hpp"

#include <array>
#include <span>
#include <string_view>

namespace korda53lt {

using kit::family53::firmware_version;

// The older КОРДА-53.ЛТ's one firmware version, 1.00 (sign 0x4D, type 1).
namespace firmware {
inline constexpr firmware_version v1_00{0x4D, 1, 1, 0x41};
} // namespace firmware

// The firmware version of the older КОРДА-53.ЛТ, 1.00.
inline constexpr std::array<firmware_version, 1> firmware_versions = {firmware::v1_00};

// The editor's tabs of the older КОРДА-53.ЛТ: no schemes and no network settings.
inline constexpr std::array<std::string_view, 8> editor_tabs = {"params", "inputs", "calcs", "outputs",
                                                                "exts",   "trends", "iface", "general"};

// The units of the older КОРДА-53.ЛТ in the controller's orders: the outputs verified right after the inputs.
inline constexpr std::wstring_view read_order[] = {L"general",      L"inputs", L"outputs", L"calcs",
                                                   L"extern_chans", L"trends", L"ifaces"};
inline constexpr std::wstring_view write_order[] = {L"modif", L"general",      L"inputs", L"outputs",
                                                    L"calcs", L"extern_chans", L"trends", L"ifaces"};
inline constexpr std::wstring_view load_order[] = {L"modif", L"init_bus",     L"general", L"inputs", L"outputs",
                                                   L"calcs", L"extern_chans", L"trends",  L"ifaces"};
inline constexpr std::wstring_view validate_order[] = {L"modif", L"boards",       L"general", L"inputs", L"outputs",
                                                       L"calcs", L"extern_chans", L"trends",  L"ifaces"};
inline constexpr kit::unit_orders orders{.read = read_order,
                                         .write = write_order,
                                         .verify = write_order,
                                         .save = write_order,
                                         .load = load_order,
                                         .validate = validate_order};

// The type's class name, which documents carry; the newer line's importer names it too.
inline constexpr wchar_t class_name[] = L"korda53lt";

// The older КОРДА-53.ЛТ, firmware 1.00 only: the lt layout below 3.02 on one fixed memory
// map of its own, numbered in its own way (outputs, analog outputs, network channels and blocks one
// after another), three boards of five outputs, the 50-byte general block, groups of 8 trends, 16 bars
// and 24 signalling cells, serial КОРБАС only, no schemes, and the older formula language.
inline constexpr kit::family53::family_profile profile = [] {
    using namespace kit::family53;
    family_profile p = lt_layout;
    p.descr = L"КОРДА-53.ЛТ, версия ПО 2.00";
    p.designation = L"КОРДА-53.ЛТ";
    p.class_name = class_name;
    p.out_causes.algos = 4;
    p.newest = firmware_versions.back();
    p.mid_gate = never_version;
    p.new_gate = never_version;
    p.gates = no_gates;
    p.output_modules = 3;
    p.mschs = 0;
    p.output_record = 136;
    p.old_output_record = 0;
    p.old_output_modules = 0;
    p.old_chan_gap = 0;
    // The 50-byte block keeps the controller's own port.
    p.flat_general = true;
    p.general_new_size = 50;
    p.read_phases = 25;
    p.write_phases = 26;
    // With the three output modules, which are never empty.
    p.verify_phases = 32;
    // One fixed memory map: the blocks up to the trend groups where the layout keeps them below its
    // middle gate, the later ones lower; no schemes, Modbus entries or links.
    p.memory.passwords = area::fixed(3082);
    p.memory.outputs = area::fixed(3096);
    p.memory.aouts = area::fixed(5136);
    p.memory.trends = area::fixed(5152);
    p.memory.calcs = area::fixed(7312);
    p.memory.trend_groups = area::fixed(12304);
    p.memory.bar_groups = area::fixed(12784);
    p.memory.analog_groups = area::fixed(13616);
    p.memory.ext_chans = area::fixed(14152);
    p.memory.mschs = {};
    p.memory.modif = area::fixed(14656);
    p.memory.modif_tail = area::fixed(14668);
    p.memory.modbus = {};
    p.memory.links = {};
    // Fifteen outputs on three boards of five, the codes after them 20 lower.
    p.codes.outputs.count = 15;
    p.codes.timers.first = 179;
    p.codes.aouts.first = 179;
    p.codes.regulators.first = 187;
    p.codes.cyclogram.first = 187;
    p.codes.algo_blocks.first = 251;
    p.codes.nets.first = 187;
    p.codes.middle_modules = 2;
    p.codes.middle_module_outputs = 5;
    p.codes.last_module_outputs = 5;
    p.editor_tabs = editor_tabs;
    p.orders = orders;
    p.tcp_exchange = false;
    // One signal formula or one algorithm of 24 blocks over the 120 bytes after the settings.
    p.formula_image = 120;
    p.reduced_calc_grammar = true;
    p.calc_gates = {never_version, never_version, never_version, never_version};
    p.calc_compare = p.newest;
    p.filter_most = 14;
    p.pulse_board = false;
    p.voltage_inputs = false;
    p.bar_orientation = false;
    p.group_horz = true;
    p.trend_group_record = 30;
    p.bar_group_record = 52;
    p.signal_group_record = 67;
    p.signal_large = false;
    // Trend, bar-graph and signalling group counts in bytes 5 to 7 of the general block.
    p.counts_at = {.mschs = 8, .trend_groups = 5, .bar_groups = 6, .old_bar_groups = 6, .analog_groups = 7};
    p.modif_tail_bytes = {0x4C, 0x39};
    p.ext_bus_codes = true;
    p.few_output_boards = true;
    p.plain_displays = true;
    p.formula_types = 4;
    p.output_ctext = true;
    p.caption_descr = true;
    p.calc_two_types = true;
    p.aouts_fresh = true;
    // An algorithm without its result block leads to the algorithm.
    p.out_causes.no_result = -1;
    p.pages.versions = firmware_versions;
    // Firmware 1.00 is offered as the type's release 2.00.
    p.pages.list_major_shown = 1;
    p.pages.mark_written = true;
    // The dialog shows the popup's entry for an argument that names no operand.
    p.pages.algo_none_as_zero = false;
    p.pages.shift_along_orientation = true;
    p.report.msch_section = false;
    p.report.network_section = false;
    p.report.ext_from_one = true;
    p.report.signal_grid_24 = true;
    return p;
}();

} // namespace korda53lt
