#pragma once
// The КОРДА-42.Т layout: one own board of two fixed and two universal inputs, a pneumatic board on
// the expansion bus, nine outputs, one loop with its partner, three calculated channels and six
// trends; firmware 1.00-1.02 with the long loop records and the moved calculated channels from 1.01.

#include "family42/profile.hpp"
#include "family42/regulators.hpp"

#include <array>
#include <string_view>

namespace korda42t {

namespace family42 = ::kit::family42;

inline constexpr family42::version v1_0{0x6B, 0x01, 0x00, 0x42}, v1_1{0x6B, 0x01, 0x01, 0x42},
    v1_2{0x6B, 0x01, 0x02, 0x42};

inline constexpr family42::known_version versions[] = {{v1_0, L"1.00"}, {v1_1, L"1.01"}, {v1_2, L"1.02"}};

inline constexpr std::array<std::string_view, 7> tabs = {"params", "inputs", "calcs",  "outputs",
                                                         "regs",   "trends", "general"};

// Outputs as the КОРДА-42.ТТ's, nine of them on one board: the codes and bits of the calculated
// channels, outputs and network channels follow one another without the second board's.
inline constexpr family42::output_layout outputs{
    .record = 78,
    .area = 64,
    .group = 16,
    .blocks = 20,
    .lamps = 0,
    .numbered = 9,
    .two_code_dsc = false,
    .codes = {.inputs_tail = 0, .calcs = 33, .outputs = {39, 48}, .nets = 48, .algs = 112},
    .bits = {.inputs_tail = 0, .calcs = 32, .outputs = {38, 47}, .nets = 47, .algs = 0},
    .own_numbered = 9,
    .calcs = 3,
};

// Channel numbers in documents: inputs 0-23, calculated channels 24-26, outputs 27-35, loops 36-37,
// network channels 38-101, algorithm blocks 102-121.
inline constexpr family42::numbering stored{.board_inputs = 12,
                                            .calcs = 24,
                                            .outputs = 27,
                                            .outputs1 = 36,
                                            .regs = 36,
                                            .cycle = 38,
                                            .nets = 38,
                                            .algs = 102,
                                            .end = 122};

// Operands of calculated formulas: inputs 2-13, the three calculated channels, outputs 1-8, the
// first loop.
inline constexpr family42::operand_range calc_operands[] = {
    {L'I', 2, 13}, {L'P', 1, 3}, {L'W', 1, 8}, {L'K', 1, 1}, {L'Z', 1, 4},
};

// The board positions: the own board and the expansion bus.
family42::input_layout const& inputs();

inline constexpr family42::profile profile{
    .designation = L"КОРДА-42.Т-%1% %3%",
    .descr = L"КОРДА-42.Т",
    .class_name = L"korda42t",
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
    .write_phases = 13,
    .exchange_types = 3,
    .clears_missing_ext = false,
    .input_modules = {{.addr = 1, .record = 320}, {.addr = 321, .record = 320}},
    .input_delays = {.addr = 641, .record = 9},
    .general = {.addr = 650, .record = 7},
    .passwords = {.addr = 657, .record = 8, .count = 3},
    .outputs = {{.addr = 669, .record = 78, .count = 9}, {.addr = 1293, .record = 78, .count = 0}},
    .trends = {.addr = 1371, .record = 27, .count = 6},
    .extra_units = {.addr = 1533, .record = 6, .count = 5},
    .modif_modules = {.addr = 1567, .record = 2},
    .regulators_inner = {.gate = v1_1,
                         .older = {.addr = 1631, .record = 83, .count = 1},
                         .newer = {.addr = 1640, .record = 92, .count = 1}},
    .regulators_outer = {.gate = v1_1,
                         .older = {.addr = 1569, .record = 62, .count = 1},
                         .newer = {.addr = 1569, .record = 71, .count = 1}},
    .calcs = {.gate = v1_1,
              .older = {.addr = 1714, .record = 81, .count = 3},
              .newer = {.addr = 1732, .record = 81, .count = 3}},
    .stages = {.gate = v1_1,
               .older = {.addr = 0, .record = 67, .count = 0},
               .newer = {.addr = 0, .record = 67, .count = 0}},
    .outputs_layout = outputs,
    .int_slots = 1,
    .ext_outputs = false,
    .versions = versions,
    .split_task = v1_0,
    .loop_no_chan = family42::regulator::NO_CHAN,
    .first_stage_on = false,
    .checks_display_range = false,
    .valve_control = v1_2,
    .inputs = inputs,
    .outputs_by_name = true,
    .has_cycle = false,
    .has_blocks = false,
    .modif_size = 8,
    .trend_count_set = false,
    .trend_offer_count = 8,
    .trend_reg_code = 27,
    .stored = &stored,
    .partners_listed = false,
    .calc_operands = calc_operands,
    .memblock = false,
    .second_digital = false,
    .dsc_current_only = true,
    .repeats_fileversion = true,
    .first_analog_out = true,
    .filter_after_limits = true,
    .pv_simple_loops_only = true,
    .output_in_use_by_field = true,
    .partner_verified_by_name = true,
    .res_block_required = true,
    .loop_aout = 1,
};

} // namespace korda42t
