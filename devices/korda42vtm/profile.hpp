#pragma once
// The КОРДА-42.ВТМ row: its memory map, firmware 1.00-1.01 and modification image, over the
// layout it shares with the КОРДА-42.ВТ.

#include "family42/vt_layout.hpp"

namespace korda42vtm {

namespace family42 = ::kit::family42;

// The first external module, in place of the contact board 1: contacts or none; the output
// boards' captions, one blank before the dash of "нет модуля" (boards.cpp).
family42::module_rows first_ext_boards();
family42::module_rows out_rows();
// Two internal boards, the second fixed, and one external module.
family42::input_layout const& inputs();

inline constexpr family42::version v1_0{0x4B, 0x01, 0x00, 0x63}, v1_1{0x4B, 0x01, 0x01, 0x63};
inline constexpr family42::known_version versions[] = {{v1_0, L"1.00"}, {v1_1, L"1.01"}};

// Both external modules after the internal boards; the first names no variant and, fitted, turns
// board 1 to contacts.
inline constexpr family42::modif_image image{
    .int_inps =
        {{.rows = family42::input_module_definition::vt, .code = 4, .mask = 8, .key = L"int_inps", .initial = 20},
         {.rows = family42::input_module_definition::vt, .code = 7, .key = L"int_inps"}},
    .ext_inps =
        {{.rows = family42::ext_input_module_definition::vt, .code = 5, .key = L"ext_inp", .offered = first_ext_boards},
         {.rows = family42::ext_input_module_definition::vt, .code = 6, .mask = 10, .key = L"ext_inp"}},
};

// Signal lamps on output module 1 and ten numbered outputs; inputs 8-11 of input module 1 one a
// code from 25; the second algorithm right after the first.
inline constexpr family42::output_layout outputs = [] {
    family42::output_layout o = family42::vt_outputs(family42::vt_channels(true));
    o.lamps = 8;
    o.numbered = 10;
    o.codes.inputs_tail = 25;
    o.bits.inputs_tail = 24;
    o.halves_packed = true;
    return o;
}();

inline constexpr family42::profile profile{
    .designation = L"КОРДА-42.ВТМ.%1%%2% %3%.%5%",
    .descr = L"КОРДА-42.ВТМ",
    .class_name = L"korda42vtm",
    .channels = family42::vt_channels(true),
    .tabs = family42::vt_tabs,
    .write_phases = 18,
    .exchange_types = 3,
    .clears_missing_ext = false,
    // Blocks the units of later steps place.
    .input_modules = {{.addr = 1, .record = 320}, {.addr = 321, .record = 320}, {.addr = 641, .record = 320}},
    .input_delays = {.addr = 961, .record = 9},
    .general = {.addr = 970, .record = 9},
    .passwords = {.addr = 979, .record = 4, .count = 3},
    .outputs = {{.addr = 991, .record = 94, .count = 9}, {.addr = 1837, .record = 94, .count = 10}},
    .trends = {.addr = 2807, .record = 27, .count = 16},
    .extra_units = {.addr = 3239, .record = 6, .count = 5},
    .modif_modules = {.addr = 3273, .record = 4},
    .regulators_inner = {},
    .regulators_outer = {},
    .calcs = {.gate = family42::no_version,
              .older = {.addr = 3277, .record = 81, .count = 6},
              .newer = {.addr = 3277, .record = 81, .count = 6}},
    .stages = {.gate = family42::no_version,
               .older = {.addr = 3896, .record = 37, .count = 5},
               .newer = {.addr = 3896, .record = 37, .count = 5}},
    .outputs_layout = outputs,
    .int_slots = 2,
    .ext_outputs = false,
    .versions = versions,
    .split_task = family42::no_version,
    .loop_no_chan = 0,
    .first_stage_on = true,
    .checks_display_range = false,
    .valve_control = family42::no_version,
    .inputs = inputs,
    .modif_size = 12,
    .repeats_fileversion = true,
    .orders = family42::vt_orders,
    .image = &image,
    .timers = {.addr = 2777, .record = 3, .count = 10},
    .iface_groups = {.addr = 3763, .record = 19, .count = 7},
    .loop_settings = false,
    .calc_tokens = family42::vt_calc_tokens,
    .calc_tasks = false,
    .plain_stages = true,
    .silent_lamps = true,
    .out_boards = out_rows,
    .mark_written = true,
    .io_board_optional = true,
    .paste_fits = true,
    .report_roles = true,
    .adc_step_ms = 60,
};

} // namespace korda42vtm
