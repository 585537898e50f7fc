#pragma once
// The КОРДА-42.НТМ row: its memory map, pages, output words and firmware 1.00-1.02; the loops,
// calculated channels and stages move at 1.01, the valve control comes at 1.02.

#include "family42/profile.hpp"

#include <array>
#include <string_view>

namespace korda42ntm {

namespace family42 = ::kit::family42;

inline constexpr family42::version v1_0{0x4B, 0x01, 0x00, 0x62}, v1_1{0x4B, 0x01, 0x01, 0x62},
    v1_2{0x4B, 0x01, 0x02, 0x62};

inline constexpr family42::known_version versions[] = {{v1_0, L"1.00"}, {v1_1, L"1.01"}, {v1_2, L"1.02"}};

// The output words: 82-byte records, 22 blocks, 17-byte bracket groups, eight lamps and ten
// numbered outputs.
inline constexpr family42::output_layout outputs{
    .record = 82,
    .area = 68,
    .group = 17,
    .blocks = 22,
    .lamps = 8,
    .numbered = 10,
    .two_code_dsc = false,
    .codes = {.inputs_tail = 33, .calcs = 37, .outputs = {49, 58}, .nets = 68, .algs = 132},
    .bits = {.inputs_tail = 32, .calcs = 36, .outputs = {48, 57}, .nets = 67, .algs = 0},
};

// The board positions: the internal board and the external slot.
family42::input_layout const& inputs();

inline constexpr std::array<std::string_view, 8> tabs = {"params", "inputs", "calcs", "outputs",
                                                         "regs",   "trends", "cycle", "general"};

inline constexpr family42::profile profile{
    .designation = L"КОРДА-42.НТМ.%1%%2% %3%",
    .descr = L"КОРДА-42.НТМ",
    .class_name = L"korda42ntm",
    .channels = {},
    .tabs = tabs,
    .write_phases = 16,
    .exchange_types = 3,
    .clears_missing_ext = false,
    .input_modules = {{.addr = 1, .record = 392}, {.addr = 321, .record = 392}},
    .input_delays = {.addr = 713, .record = 9},
    .general = {.addr = 722, .record = 9},
    .passwords = {.addr = 731, .record = 4, .count = 3},
    .outputs = {{.addr = 743, .record = 82, .count = 9}, {.addr = 1481, .record = 82, .count = 10}},
    .trends = {.addr = 2301, .record = 27, .count = 16},
    .extra_units = {.addr = 2733, .record = 6, .count = 5},
    .modif_modules = {.addr = 2767, .record = 3},
    .regulators_inner = {.gate = v1_1,
                         .older = {.addr = 2894, .record = 83, .count = 2},
                         .newer = {.addr = 2912, .record = 92, .count = 2}},
    .regulators_outer = {.gate = v1_1,
                         .older = {.addr = 2770, .record = 62, .count = 2},
                         .newer = {.addr = 2770, .record = 71, .count = 2}},
    .calcs = {.gate = v1_1,
              .older = {.addr = 3060, .record = 81, .count = 6},
              .newer = {.addr = 3096, .record = 81, .count = 6}},
    .stages = {.gate = v1_1,
               .older = {.addr = 3546, .record = 67, .count = 5},
               .newer = {.addr = 3582, .record = 67, .count = 5}},
    .outputs_layout = outputs,
    .int_slots = 2,
    .ext_outputs = false,
    .versions = versions,
    .split_task = v1_0,
    .loop_no_chan = 0,
    .first_stage_on = false,
    .checks_display_range = true,
    .valve_control = v1_2,
    .inputs = inputs,
};

} // namespace korda42ntm
