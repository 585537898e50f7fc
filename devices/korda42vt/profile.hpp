#pragma once
// The КОРДА-42.ВТ row: its memory map, firmware 1.02-1.03 and modification image, over the
// layout it shares with the КОРДА-42.ВТМ.

#include "family42/vt_layout.hpp"

namespace korda42vt {

namespace family42 = ::kit::family42;

// One internal board and two external modules.
family42::input_layout const& inputs();

inline constexpr family42::version v1_2{0x4B, 0x01, 0x04, 0x43}, v1_3{0x4B, 0x01, 0x05, 0x43};
inline constexpr family42::known_version versions[] = {{v1_2, L"1.02"}, {v1_3, L"1.03"}};

inline constexpr family42::modif_image image{
    .int_inps =
        {{.rows = family42::input_module_definition::vt, .code = 4, .mask = 8, .key = L"int_inp", .initial = 20}},
    .ext_inps = {{.rows = family42::ext_input_module_definition::vt, .code = 5, .mask = 9, .key = L"ext_inp"},
                 {.rows = family42::ext_input_module_definition::vt, .code = 6, .mask = 10, .key = L"ext_inp"}},
    .ext_out = {.rows = family42::ext_output_module_definition::all, .code = 7, .key = L"ext_out"},
    .mount = true,
};

// The six-relay output module comes with firmware 1.02.
inline constexpr family42::gated_board out_gates[] = {{.value = 6, .from = v1_2.number}};

// Eighteen outputs, named "W" alone.
inline constexpr family42::output_layout outputs = [] {
    family42::output_layout o = family42::vt_outputs(family42::vt_channels(false));
    o.numbered = 18;
    o.w_required = true;
    return o;
}();

inline constexpr family42::profile profile{
    .designation = L"КОРДА-42.ВТ.%1% %3%.%5%-%4%",
    .descr = L"КОРДА-42.ВТ",
    .class_name = L"korda42vt",
    .channels = family42::vt_channels(false),
    .tabs = family42::vt_tabs,
    .write_phases = 18,
    .exchange_types = 3,
    .clears_missing_ext = false,
    // Blocks the units of later steps place.
    .input_modules = {{.addr = 1, .record = 320}, {.addr = 321, .record = 320}, {.addr = 641, .record = 320}},
    .input_delays = {.addr = 961, .record = 9},
    .general = {.addr = 970, .record = 7},
    .passwords = {.addr = 977, .record = 4, .count = 3},
    .outputs = {{.addr = 989, .record = 94, .count = 9}, {.addr = 1835, .record = 94, .count = 10}},
    .trends = {.addr = 2805, .record = 27, .count = 16},
    .extra_units = {.addr = 3237, .record = 6, .count = 5},
    .modif_modules = {.addr = 3271, .record = 4},
    .regulators_inner = {},
    .regulators_outer = {},
    .calcs = {.gate = family42::no_version,
              .older = {.addr = 3275, .record = 81, .count = 6},
              .newer = {.addr = 3275, .record = 81, .count = 6}},
    .stages = {.gate = family42::no_version,
               .older = {.addr = 3894, .record = 37, .count = 5},
               .newer = {.addr = 3894, .record = 37, .count = 5}},
    .outputs_layout = outputs,
    .int_slots = 1,
    .ext_outputs = true,
    .versions = versions,
    .split_task = family42::no_version,
    .loop_no_chan = 0,
    .first_stage_on = true,
    .checks_display_range = false,
    .valve_control = family42::no_version,
    .inputs = inputs,
    .ext_out_gates = out_gates,
    .outputs_by_name = true,
    .modif_size = 11,
    .repeats_fileversion = true,
    .orders = family42::vt_orders,
    .image = &image,
    .timers = {.addr = 2775, .record = 3, .count = 10},
    .iface_groups = {.addr = 3761, .record = 19, .count = 7},
    .loop_settings = false,
    .calc_tokens = family42::vt_calc_tokens,
    .calc_tasks = false,
    .plain_stages = true,
    .mark_written = true,
    // The cyclogram comes with firmware 1.02, the set points' change in operation after it.
    .cycle_number = v1_2.number,
    .lim_change_after = v1_2.number,
    .adc_step_ms = 60,
};

} // namespace korda42vt
