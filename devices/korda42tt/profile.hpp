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
inline constexpr family42::version v1_0{0x4B, 0x01, 0x02, 0x42}, v1_1{0x4B, 0x01, 0x04, 0x42},
    v1_2{0x4B, 0x01, 0x05, 0x42}, v1_3{0x4B, 0x01, 0x06, 0x42}, v1_4{0x4B, 0x01, 0x07, 0x42},
    v1_5{0x4B, 0x01, 0x08, 0x42};

inline constexpr family42::known_version versions[] = {
    {v1_0, L"1.00"}, {v1_1, L"1.01"}, {v1_2, L"1.02"}, {v1_3, L"1.03"}, {v1_4, L"1.04"}, {v1_5, L"1.05"},
};

inline constexpr std::array<std::string_view, 8> tabs = {"params", "inputs", "calcs", "outputs",
                                                         "regs",   "trends", "cycle", "general"};

// The pneumatic external modules 41 and 42 come with 1.03, the external output module 6 with 1.02.
inline constexpr family42::gated_board ext_inp_gates[] = {{.value = 41, .from = v1_3.number},
                                                          {.value = 42, .from = v1_3.number}};
inline constexpr family42::gated_board ext_out_gates[] = {{.value = 6, .from = v1_2.number}};

// Output words without lamps: 78-byte records, 20 blocks, 16-byte bracket groups, 16 codes an
// input module and none apart for input module 1.
inline constexpr family42::output_layout outputs{
    .record = 78,
    .area = 64,
    .group = 16,
    .blocks = 20,
    .lamps = 0,
    .numbered = 18,
    .two_code_dsc = true,
    .codes = {.inputs_tail = 0, .calcs = 33, .outputs = {45, 54}, .nets = 64, .algs = 128},
    .bits = {.inputs_tail = 0, .calcs = 32, .outputs = {44, 53}, .nets = 63, .algs = 0},
};

// The board positions: the own board, with this type's captions, and the external slot.
family42::input_layout const& inputs();

inline constexpr family42::profile profile{
    .designation = L"КОРДА-42.ТТ.%1% %3%-%4%",
    .descr = L"КОРДА-42.ТТ",
    .class_name = L"korda42tt",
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
    .input_modules = {{.addr = 1, .record = 320}, {.addr = 321, .record = 320}},
    .input_delays = {.addr = 641, .record = 9},
    .general = {.addr = 650, .record = 7},
    .passwords = {.addr = 657, .record = 4, .count = 3},
    .outputs = {{.addr = 669, .record = 78, .count = 9}, {.addr = 1371, .record = 78, .count = 10}},
    .trends = {.addr = 2151, .record = 27, .count = 16},
    .extra_units = {.addr = 2583, .record = 6, .count = 5},
    .modif_modules = {.addr = 2617, .record = 3},
    .regulators_inner = {.gate = v1_4,
                         .older = {.addr = 2744, .record = 83, .count = 2},
                         .newer = {.addr = 2762, .record = 92, .count = 2}},
    .regulators_outer = {.gate = v1_4,
                         .older = {.addr = 2620, .record = 62, .count = 2},
                         .newer = {.addr = 2620, .record = 71, .count = 2}},
    .calcs = {.gate = v1_4,
              .older = {.addr = 2910, .record = 81, .count = 6},
              .newer = {.addr = 2946, .record = 81, .count = 6}},
    .stages = {.gate = v1_4,
               .older = {.addr = 3396, .record = 67, .count = 5},
               .newer = {.addr = 3432, .record = 67, .count = 5}},
    .outputs_layout = outputs,
    .int_slots = 1,
    .ext_outputs = true,
    .versions = versions,
    .split_task = v1_2,
    .loop_no_chan = family42::regulator::NO_CHAN,
    .first_stage_on = true,
    .checks_display_range = false,
    .valve_control = v1_5,
    .inputs = inputs,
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
