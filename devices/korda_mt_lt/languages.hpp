#pragma once
// The calculated-channel language of the pneumatic board: the smaller controllers' without the
// discrete-board inputs.

#include "formula/calc_language.hpp"

namespace korda_mt_lt {

kit::calc_language const& pneumatic_calc_language();

} // namespace korda_mt_lt
