#pragma once
// The channel profile the kit tests run on: the model's canonical layout.

#include "model/canonical_channels.hpp"

namespace kit {

inline constexpr channel_profile const& test_profile = canonical_channels;

} // namespace kit
