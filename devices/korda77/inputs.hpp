#pragma once
// The seven input board positions of a КОРДА-77: four internal boards of twelve contact inputs and
// three positions on the expansion bus.

#include "family42/input_module.hpp"
#include "modif.hpp"
#include "profile.hpp"

namespace korda77 {

using family42::input_module;
using family42::input_modules;

inline constexpr unsigned MAX_INPUTS = map.counts.inputs, MAX_INT_INPUTS = map.counts.own_inputs,
                          MAX_EXT_INPUTS = map.counts.bus_inputs, MAX_ANALOG_INPUTS = map.counts.analog_inputs;

family42::input_layout const& inputs_layout();

// The boards of a modification: the first own_boards() internal positions fitted, the bus
// positions of its expansion modules. An unchanged board keeps its inputs.
void init_inputs(input_modules& inps, modif const& m);

// The text of the error when two expansion boards of `m` share a memory area, else empty.
std::wstring overlap_error(modif const& m);

} // namespace korda77
