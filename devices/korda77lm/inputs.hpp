#pragma once
// The eight input-module slots of a КОРДА-77.ЛМ: four internal boards, the front buttons and the
// three modules of the expansion bus, fitted by the modification.

#include "modif.hpp"
#include "model/input_module.hpp"

namespace korda77lm {

// The boards of a modification: the first ex_boards() + us_boards() internal slots fitted, the
// buttons, and the expansion-bus kinds. A slot of an unchanged kind keeps its inputs.
void init_inputs(input_modules& inps, modif const& m);

} // namespace korda77lm
