#pragma once
// The languages of output algorithm and formula texts of a КОРДА-77: what the texts read back
// into. A number beyond the channels of its kind is no operand, so it never names another kind.

#include "formula/logic_text.hpp"
#include "profile.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korda77 {

using namespace ::kit;

constexpr unsigned ALGO_BLOCKS = map.counts.algo_blocks;
// Slots of a formula group: inputs 0-71, module outputs 72-116, timers 117-126, network
// channels 127-190.
constexpr unsigned FORMULA_SLOTS = map.counts.formula_slots;
// Bits of a slot: set point L, set point H, the channel itself.
constexpr std::uint8_t FORMULA_LOW = map.formula.low, FORMULA_HIGH = map.formula.high, FORMULA_SELF = map.formula.self;

using formula_groups = std::array<std::vector<std::uint8_t>, 2>;

algo_text_language const& algo_language();
formula_text_language const& formula_language();

// The blocks of an algorithm text of `count` blocks (at most 36; "РЕЗ" names the last), in text
// order; arguments hold the channel id + 1. Throws logic_text_error.
std::vector<algo_text_block> parse_algo_text(std::wstring const& text, unsigned count);

// The two groups of a formula text with the words of formula type `type` (0-4), a byte of bits
// per slot. Throws logic_text_error, and std::invalid_argument for a type without words.
formula_groups parse_formula_text(std::wstring const& text, unsigned type);

} // namespace korda77
