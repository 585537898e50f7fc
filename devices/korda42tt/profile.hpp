#pragma once
// The КОРДА-42.ТТ layout: one own input board and an external output module, firmware 1.00-1.05
// with the long records from 1.04, outputs of 78 bytes without lamps, 20 algorithm blocks.

#include "family42/profile.hpp"
#include "family42/regulators.hpp"

#include <array>
#include <string_view>

namespace korda42tt {

namespace family42 = ::kit::family42;

// Firmware 1.02: the task and display bits share byte 19 of a loop; 1.04: the long loop records,
// the second token table and the moved calculated channels and stages.
inline constexpr family42::version v1_2{0x4B, 0x01, 0x05, 0x42}, v1_4{0x4B, 0x01, 0x07, 0x42};

inline constexpr family42::known_version versions[] = {
    {{0x4B, 0x01, 0x02, 0x42}, L"1.00"},
    {{0x4B, 0x01, 0x04, 0x42}, L"1.01"},
    {v1_2, L"1.02"},
    {{0x4B, 0x01, 0x06, 0x42}, L"1.03"},
    {v1_4, L"1.04"},
    {{0x4B, 0x01, 0x08, 0x42}, L"1.05"},
};

inline constexpr std::array<std::string_view, 8> tabs = {"params", "inputs", "calcs", "outputs",
                                                         "regs",   "trends", "cycle", "general"};

// The pneumatic external modules 41 and 42 come with 1.03, the external output module 6 with 1.02.
inline constexpr family42::gated_board ext_inp_gates[] = {{41, 6}, {42, 6}};
inline constexpr family42::gated_board ext_out_gates[] = {{6, 5}};

inline constexpr family42::profile profile{
    .designation = L"КОРДА-42.ТТ.%1% %3%-%4%",
    .channels = {.board_inputs = 12,
                 .calcs = 24,
                 .outputs = 30,
                 .outputs1 = 39,
                 .regs = 49,
                 .cycle = 53,
                 .nets = 54,
                 .algs = 118,
                 .end = 138},
    .tabs = tabs,
    .write_phases = 17,
    .exchange_types = 7,
    .clears_missing_ext = true,
    .input_modules = {{1, 320}, {321, 320}},
    .input_delays = {641, 9},
    .general = {650, 7},
    .passwords = {657, 4, 3},
    .outputs = {{669, 78, 9}, {1371, 78, 10}},
    .trends = {2151, 27, 16},
    .extra_units = {2583, 6, 5},
    .modif_modules = {2617, 3},
    .regulators_inner = {v1_4, {2744, 83, 2}, {2762, 92, 2}},
    .regulators_outer = {v1_4, {2620, 62, 2}, {2620, 71, 2}},
    .calcs = {v1_4, {2910, 81, 6}, {2946, 81, 6}},
    .stages = {v1_4, {3396, 67, 5}, {3432, 67, 5}},
    .outputs_layout = family42::korda42tt_outputs,
    .int_slots = 1,
    .ext_outputs = true,
    .versions = versions,
    .split_task = v1_2,
    .loop_no_chan = family42::regulator::NO_CHAN,
    .first_stage_on = true,
    .checks_display_range = false,
    .valve_control = versions[5].ver,
    .inputs = family42::korda42tt_inputs,
    .ext_inp_gates = ext_inp_gates,
    .ext_out_gates = ext_out_gates,
    .travel_in_steps = true,
    .point_type_always = true,
    .cascade_scale = true,
    .grading_by_name = true,
    .alg_every_loop = true,
    .cycle_letter = v1_2.letter,
    .refuses_missing_tokens = true,
    .outputs_by_name = true,
};

} // namespace korda42tt
