#pragma once
// What one КОРДА-42 module varies: where the controller keeps each block, how many records it
// holds and at which firmware a layout moves.

#include "family42/version.hpp"

namespace kit::family42 {

// A block of equal records in controller memory.
struct block {
    unsigned addr = 0;
    unsigned record = 0;
    unsigned count = 1;

    constexpr unsigned size() const { return record * count; }
    constexpr unsigned at(unsigned i) const { return addr + i * record; }
};

// A block that moves with the firmware: at `older` below `gate`, at `newer` from it on.
struct gated_block {
    version gate;
    block older, newer;

    constexpr block const& of(version const& v) const { return v < gate ? older : newer; }
};

struct profile {
    wchar_t const* designation; // the format of modif::str(): slot 1, slot 2 and external keys
    block input_modules[2];
    block input_delays;
    block general;
    block passwords;
    block outputs[2];
    block trends;
    block extra_units;
    block modif_modules;
    gated_block regulators_inner; // loops 1 and 2
    gated_block regulators_outer; // loops 3 and 4
    gated_block calcs;
    gated_block stages;
};

inline constexpr profile korda42ntm_profile{
    L"КОРДА-42.НТМ.%s%s %s",
    {{1, 392}, {321, 392}},
    {713, 9},
    {722, 9},
    {731, 4, 3},
    {{743, 82, 9}, {1481, 82, 10}},
    {2301, 27, 16},
    {2733, 6, 5},
    {2767, 3},
    {version::v1_1, {2894, 83, 2}, {2912, 92, 2}},
    {version::v1_1, {2770, 62, 2}, {2770, 71, 2}},
    {version::v1_1, {3060, 81, 6}, {3096, 81, 6}},
    {version::v1_1, {3546, 67, 5}, {3582, 67, 5}},
};

} // namespace kit::family42
