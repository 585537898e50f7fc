#pragma once
// The КОРДА-42.ВТМ and КОРДА-42.ВТ layouts, one design: three input boards, two output boards,
// ten timers, sixteen trends, a cyclogram of five stages and seven interface groups, no loops.
// The КОРДА-42.ВТМ has a fixed discrete board 1, firmware 1.00-1.01; the КОРДА-42.ВТ one own
// board, two external input modules, an external output module and its mount, firmware 1.02-1.03.

#include "family42/ext_output_module.hpp"
#include "family42/profile.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace kit::family42 {

inline constexpr std::array<std::string_view, 9> korda42vt_tabs = {"params", "inputs", "calcs", "outputs", "timers",
                                                                   "trends", "cycle",  "iface", "general"};

inline constexpr version korda42vtm_v1_0{0x4B, 0x01, 0x00, 0x63}, korda42vtm_v1_1{0x4B, 0x01, 0x01, 0x63};
inline constexpr known_version korda42vtm_versions[] = {{korda42vtm_v1_0, L"1.00"}, {korda42vtm_v1_1, L"1.01"}};

inline constexpr version korda42vt_v1_2{0x4B, 0x01, 0x04, 0x43}, korda42vt_v1_3{0x4B, 0x01, 0x05, 0x43};
inline constexpr known_version korda42vt_versions[] = {{korda42vt_v1_2, L"1.02"}, {korda42vt_v1_3, L"1.03"}};

// Both external modules after the internal boards; the first names no variant and, fitted, turns
// board 1 to contacts.
inline constexpr modif_image korda42vtm_image{
    .int_inps = {{.rows = input_module_definition::korda42vt, .code = 4, .mask = 8, .key = L"int_inps", .initial = 20},
                 {.rows = input_module_definition::korda42vt, .code = 7, .key = L"int_inps"}},
    .ext_inps = {{.rows = ext_input_module_definition::korda42vt,
                  .code = 5,
                  .key = L"ext_inp",
                  .offered = ext_input_module_definition::korda42vtm_dsc},
                 {.rows = ext_input_module_definition::korda42vt, .code = 6, .mask = 10, .key = L"ext_inp"}},
};

inline constexpr modif_image korda42vt_image{
    .int_inps = {{.rows = input_module_definition::korda42vt, .code = 4, .mask = 8, .key = L"int_inp", .initial = 20}},
    .ext_inps = {{.rows = ext_input_module_definition::korda42vt, .code = 5, .mask = 9, .key = L"ext_inp"},
                 {.rows = ext_input_module_definition::korda42vt, .code = 6, .mask = 10, .key = L"ext_inp"}},
    .ext_out = {.rows = ext_output_module_definition::all, .code = 7, .key = L"ext_out"},
    .mount = true,
};

// The six-relay output module comes with firmware 1.02.
inline constexpr gated_board korda42vt_out_gates[] = {{.value = 6, .from = korda42vt_v1_2.number}};

// Channels of both types: inputs 0-35 on three boards, calculated channels 36-41, outputs 42-50 and
// 51-60, timers 61-70, the cyclogram 71, network channels 72-135 and algorithm blocks 136-159; only
// the КОРДА-42.ВТМ has signal lamps.
constexpr numbering korda42vt_channels(bool lamps)
{
    return {.board_inputs = 12,
            .calcs = 36,
            .outputs = 42,
            .outputs1 = 51,
            .regs = 61,
            .cycle = 71,
            .nets = 72,
            .algs = 136,
            .end = 160,
            .timer_count = 10,
            .lamps = lamps};
}

// The units both types exchange.
inline constexpr std::wstring_view korda42vt_read[] = {L"general", L"inputs", L"outputs", L"calcs",
                                                       L"timers",  L"trends", L"cycle",   L"ifaces"};
inline constexpr std::wstring_view korda42vt_write[] = {L"modif",  L"general", L"inputs", L"outputs", L"calcs",
                                                        L"timers", L"trends",  L"cycle",  L"ifaces"};
inline constexpr std::wstring_view korda42vt_verify[] = {L"modif",  L"general", L"inputs", L"calcs", L"outputs",
                                                         L"timers", L"trends",  L"cycle",  L"ifaces"};
inline constexpr std::wstring_view korda42vt_load[] = {L"modif", L"apply_mod", L"general", L"inputs", L"outputs",
                                                       L"calcs", L"timers",    L"trends",  L"cycle",  L"ifaces"};
inline constexpr std::wstring_view korda42vt_validate[] = {L"modif",  L"inputs", L"outputs", L"calcs",  L"timers",
                                                           L"trends", L"cycle",  L"ifaces",  L"general"};
inline constexpr unit_orders korda42vt_orders{.read = korda42vt_read,
                                              .write = korda42vt_write,
                                              .verify = korda42vt_verify,
                                              .save = korda42vt_write,
                                              .load = korda42vt_load,
                                              .validate = korda42vt_validate};

// Outputs of both types: 94-byte records, 24 blocks, 20-byte bracket groups of three input boards,
// the calculated channels, both output boards, the timers and the network channels; the
// КОРДА-42.ВТМ keeps the second algorithm right after the first and has signal lamps, the
// КОРДА-42.ВТ names its eighteen outputs "W" alone.
constexpr output_layout korda42vt_outputs(bool vtm)
{
    return {
        .record = 94,
        .area = 80,
        .group = 20,
        .blocks = 24,
        .lamps = vtm ? 8u : 0u,
        .numbered = vtm ? 10u : 18u,
        .two_code_dsc = true,
        .codes =
            {.inputs_tail = vtm ? 25u : 0u, .calcs = 49, .outputs = {61, 70}, .nets = 90, .algs = 154, .timers = 80},
        .bits = {.inputs_tail = vtm ? 24u : 0u, .calcs = 48, .outputs = {60, 69}, .nets = 89, .algs = 0, .timers = 79},
        .channels = korda42vt_channels(vtm),
        .halves_packed = vtm,
        .w_required = !vtm,
        .start_kind = true,
        .pwm_kind = false};
}

// The calculated-channel formulas name inputs I1-I36, calculated channels P1-P6 and outputs
// W1-W18, whose codes follow one another.
inline constexpr formula_operand korda42vt_calc_tokens[] = {
    {L'I', 36, 1, numbering::input}, {L'P', 6, 37, numbering::calc}, {L'W', 18, 43, numbering::output}};

// The CRC32 of the measurement software both types name.
inline constexpr std::uint32_t korda42vt_metro_crc = 0x5A3C61E7;

inline constexpr profile korda42vtm_profile{
    .designation = L"КОРДА-42.ВТМ.%1%%2% %3%.%5%",
    .channels = korda42vt_channels(true),
    .tabs = korda42vt_tabs,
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
    .calcs = {.gate = ungated,
              .older = {.addr = 3277, .record = 81, .count = 6},
              .newer = {.addr = 3277, .record = 81, .count = 6}},
    .stages = {.gate = ungated,
               .older = {.addr = 3896, .record = 37, .count = 5},
               .newer = {.addr = 3896, .record = 37, .count = 5}},
    .outputs_layout = korda42vt_outputs(true),
    .int_slots = 2,
    .ext_outputs = false,
    .versions = korda42vtm_versions,
    .split_task = {},
    .loop_no_chan = 0,
    .first_stage_on = true,
    .checks_display_range = false,
    .valve_control = {},
    .inputs = korda42vtm_inputs,
    .modif_size = 12,
    .repeats_fileversion = true,
    .orders = korda42vt_orders,
    .image = &korda42vtm_image,
    .timers = {2777, 3, 10},
    .iface_groups = {3763, 19, 7},
    .loop_settings = false,
    .calc_tokens = korda42vt_calc_tokens,
    .calc_tasks = false,
    .plain_stages = true,
    .silent_lamps = true,
    .out_boards = output_module_definition::korda42vtm,
    .mark_written = true,
    .io_board_optional = true,
    .paste_fits = true,
    .report_roles = true,
    .adc_step_ms = 60,
    .cyrillic_current_ranges = true,
};

inline constexpr profile korda42vt_profile{
    .designation = L"КОРДА-42.ВТ.%1% %3%.%5%-%4%",
    .channels = korda42vt_channels(false),
    .tabs = korda42vt_tabs,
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
    .calcs = {.gate = ungated,
              .older = {.addr = 3275, .record = 81, .count = 6},
              .newer = {.addr = 3275, .record = 81, .count = 6}},
    .stages = {.gate = ungated,
               .older = {.addr = 3894, .record = 37, .count = 5},
               .newer = {.addr = 3894, .record = 37, .count = 5}},
    .outputs_layout = korda42vt_outputs(false),
    .int_slots = 1,
    .ext_outputs = true,
    .versions = korda42vt_versions,
    .split_task = {},
    .loop_no_chan = 0,
    .first_stage_on = true,
    .checks_display_range = false,
    .valve_control = {},
    .inputs = korda42vt_inputs,
    .ext_out_gates = korda42vt_out_gates,
    .outputs_by_name = true,
    .modif_size = 11,
    .repeats_fileversion = true,
    .orders = korda42vt_orders,
    .image = &korda42vt_image,
    .timers = {2775, 3, 10},
    .iface_groups = {3761, 19, 7},
    .loop_settings = false,
    .calc_tokens = korda42vt_calc_tokens,
    .calc_tasks = false,
    .plain_stages = true,
    .mark_written = true,
    // The cyclogram comes with firmware 1.02, the set points' change in operation after it.
    .cycle_number = 4,
    .lim_change_after = 4,
    .adc_step_ms = 60,
    .cyrillic_current_ranges = true,
};

} // namespace kit::family42
