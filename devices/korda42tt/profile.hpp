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
    L"КОРДА-42.ТТ.%1% %3%-%4%",
    {12, 24, 30, 39, 49, 53, 54, 118, 138},
    tabs,
    17,
    7,
    true,
    {{1, 320}, {321, 320}},
    {641, 9},
    {650, 7},
    {657, 4, 3},
    {{669, 78, 9}, {1371, 78, 10}},
    {2151, 27, 16},
    {2583, 6, 5},
    {2617, 3},
    {v1_4, {2744, 83, 2}, {2762, 92, 2}},
    {v1_4, {2620, 62, 2}, {2620, 71, 2}},
    {v1_4, {2910, 81, 6}, {2946, 81, 6}},
    {v1_4, {3396, 67, 5}, {3432, 67, 5}},
    family42::korda42tt_outputs,
    1,
    true,
    versions,
    v1_2,
    family42::regulator::NO_CHAN,
    true,
    false,
    versions[5].ver,
    family42::korda42tt_inputs,
    ext_inp_gates,
    ext_out_gates,
    true,
    true,
    true,
    true,
    true,
    v1_2.letter,
    true,
    true,
};

} // namespace korda42tt
