#pragma once
// The channel profile the kit tests run on: the record addresses and sizes of a КОРДА-46.Т.

#include "korda46t/profile.hpp"

namespace kit {

inline constexpr channel_profile const& test_profile = ::korda46t::korda46t_profile;

} // namespace kit
