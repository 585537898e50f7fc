#pragma once
// The channel profile the kit tests run on: the КОРДА-46.Т's, on the model's canonical layout.

#include "korda46t/profile.hpp"

namespace kit {

inline constexpr channel_profile const& test_profile = ::korda46t::channels;

} // namespace kit
