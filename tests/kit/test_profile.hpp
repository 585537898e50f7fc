#pragma once
// The channel profile the kit tests run on: the record addresses and sizes of a КОРДА-46.Т.

#include "korda46t/profile.hpp"

namespace ORDIK_MODULE_NS {

inline constexpr channel_profile const& test_profile = korda46t_profile;

} // namespace ORDIK_MODULE_NS
