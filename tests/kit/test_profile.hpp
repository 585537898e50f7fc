#pragma once
// The channel profile the kit tests run on: the record addresses and sizes of a КОРДА-46.Т.

#include "family46/profile.hpp"

namespace kit {

inline constexpr channel_profile const& test_profile = family46::korda46t_profile.channels;

} // namespace kit
