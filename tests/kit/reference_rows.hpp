#pragma once
// The references of each family's documents: who refers to what, by which field.

#include "kit/references.hpp"

#include <vector>

namespace reference_rows {

using references::row;

// A family's references, and the pages whose items are copied onto others.
struct family {
    std::vector<row> rows;
    std::vector<const char*> pastes;
};

// Commands, cyclogram stages and points, trend groups and scheme buttons of the КОРДА-46 family.
inline const family family46 = {{
    {"commands/command", {{"is_enabled", "1"}, {"event_type", "screen"}, {"detail_scr_type", "tomnemo"}}, "ev_num",
     "mschs/msch", 0},
    {"commands/command", {{"is_enabled", "1"}, {"event_type", "screen"}, {"detail_scr_type", "totrend"}}, "ev_num",
     "trend_groups/group", 0},
    {"commands/command", {{"is_enabled", "1"}, {"event_type", "cycle"}}, "ev_num", "cycle/stage", 0},
    {"commands/command", {{"is_enabled", "1"}}, "next_cmd", "commands/command", 1},
    {"cycle/stage", {{"enabled", "1"}}, "next", "cycle/stage", 1},
    {"cycle/stage/point", {}, "command_num", "commands/command", 1, nullptr, "point_cnt"},
    {"trend_groups/group/trend", {}, ".", "trends/trend", 1},
    {"mschs/msch/element", {{"type", "button"}, {"butt_move_mode", "mnemo"}}, "butt_move_num", "mschs/msch", 1},
}, {"commands", "cycle"}};

} // namespace reference_rows
