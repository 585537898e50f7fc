#pragma once
// The output algorithm and on/off formula languages of the twelve-input expansion bus.

#include "formula/out_language.hpp"

namespace korda46vt {

kit::algo_language const& bus_algo_language();
kit::formula_language const& bus_formula_language();

} // namespace korda46vt
