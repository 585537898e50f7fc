#pragma once
// The languages of the pneumatic board: the full controller's without the discrete inputs and the
// expansion bus, input 1 being the analog output.

#include "formula/calc_language.hpp"
#include "formula/out_language.hpp"

namespace korda_mt_t {

kit::calc_language const& pneumatic_calc_language();
kit::algo_language const& pneumatic_algo_language();
kit::formula_language const& pneumatic_formula_language();

} // namespace korda_mt_t
