#pragma once
// The output formula and algorithm languages of the КОРДА-77.ЛМ: the family's, on its own channels:
// eight input slots ("вход д1.01", "вход ф01", "вход ш1.01"), outputs by module and number, 24
// external channels, no calculated channels.

#include "formula/out_language.hpp"

namespace korda77lm {

kit::algo_language const& output_algo_language();
kit::formula_language const& output_formula_language();

} // namespace korda77lm
