#pragma once
// The pages of the КОРДА-77.М: its tabs and the blocks of the group's pages it keeps.

#include "family77/pages/signal_pages.hpp"
#include "family77/signal_outputs.hpp"
#include "profile.hpp"

#include <array>
#include <string_view>

namespace korda77l {

namespace family77 = ::kit::family77;

inline constexpr std::array<std::string_view, 6> page_tabs = {"params",     "inputs",       "outputs",
                                                              "net_params", "extern_chans", "general"};
// The modification page's one firmware version, its lamp count and two input boards at most;
// the inputs page's archive and self-off flags, its switch-off delay captioned "Отключения"; the
// lamp outputs' three priorities.
inline constexpr std::array<std::string_view, 7> page_blocks = {"fixed_version", "lamp_count", "two_boards", "arch",
                                                                "self_off",      "switch_off", "lamps"};
inline constexpr family77::signal_page_profile page_row{
    .tabs = page_tabs, .switches = {}, .outputs = {.kvits = kvits, .triggers = &triggers}, .blocks = page_blocks};

} // namespace korda77l
