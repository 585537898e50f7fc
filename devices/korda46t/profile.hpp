#pragma once
// Where the КОРДА-46.Т keeps its channel records, and the firmware that moved them.

#include "model/profile.hpp"

namespace korda46t {

using namespace ::kit;

inline constexpr channel_profile korda46t_profile{
    modif::version::v1_3,   {{88, 8, 76, 92}, {46, 2, 1484, 1500}, {46, 8, 1576, 1592}, {88, 8, 780, 796}},
    {4, 1, 124504, 124520}, {576, 16, 22488, 22504},
    {96, 8, 31912, 31928},  {316, 64, 1944, 1960},
};

} // namespace korda46t
