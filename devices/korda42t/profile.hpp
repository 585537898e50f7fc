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
    78, 64, 16, 20, 0, 9, false, {0, 33, {39, 48}, 48, 112}, {0, 32, {38, 47}, 47, 0}, 9, 3,
};

// Channel numbers in documents: inputs 0-23, calculated channels 24-26, outputs 27-35, loops 36-37,
// network channels 38-101, algorithm blocks 102-121.
inline constexpr family42::numbering stored{12, 24, 27, 36, 36, 38, 38, 102, 122};

// Operands of calculated formulas: inputs 2-13, the three calculated channels, outputs 1-8, the
// first loop.
inline constexpr family42::operand_range calc_operands[] = {
    {L'I', 2, 13}, {L'P', 1, 3}, {L'W', 1, 8}, {L'K', 1, 1}, {L'Z', 1, 4},
};

// The board positions: the own board and the expansion bus.
family42::input_layout const& inputs();

inline constexpr family42::profile profile{
    L"КОРДА-42.Т-%1% %3%",
    {12, 24, 30, 39, 49, 53, 54, 118, 138},
    tabs,
    13,
    3,
    false,
    {{1, 320}, {321, 320}},
    {641, 9},
    {650, 7},
    {657, 8, 3},
    {{669, 78, 9}, {1293, 78, 0}},
    {1371, 27, 6},
    {1533, 6, 5},
    {1567, 2},
    {v1_1, {1631, 83, 1}, {1640, 92, 1}},
    {v1_1, {1569, 62, 1}, {1569, 71, 1}},
    {v1_1, {1714, 81, 3}, {1732, 81, 3}},
    {v1_1, {0, 67, 0}, {0, 67, 0}},
    outputs,
    1,
    false,
    versions,
    v1_0,
    family42::regulator::NO_CHAN,
    false,
    false,
    v1_2,
    inputs,
    {},
    {},
    false,
    false,
    false,
    false,
    false,
    0,
    false,
    true,
    false,
    false,
    8,
    false,
    8,
    27,
    &stored,
    false,
    calc_operands,
    false,
    false,
    true,
    true,
    true,
    true,
    true,
    true,
    true,
    true,
};

} // namespace korda42t
