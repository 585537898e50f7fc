#pragma once
// The references of each family's documents: who refers to what, by which field.

#include "kit/walk/references.hpp"

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace reference_rows {

using references::row;

// A family's references, the pages whose items are copied onto others, and what a channel number
// names where rows refer to channels.
struct family {
    std::vector<row> rows;
    std::vector<const char*> pastes;
    references::channel_names channels{};
    // Fields whose names say they name another item and which do not, with the reason: a path of
    // node names from the root.
    std::vector<std::pair<const char*, const char*>> not_references{};
    // What a channel number the document holds for its controller names, where the rows have such
    // numbers.
    references::channel_names held_channels{};
};

// Commands, cyclogram stages and points, trend groups and scheme buttons of the КОРДА-46 family.
inline const family family46 = {
    {
        {"commands/command",
         {{"is_enabled", "1"}, {"event_type", "screen"}, {"detail_scr_type", "tomnemo"}},
         "ev_num",
         "mschs/msch",
         0},
        {"commands/command",
         {{"is_enabled", "1"}, {"event_type", "screen"}, {"detail_scr_type", "totrend"}},
         "ev_num",
         "trend_groups/group",
         0},
        {"commands/command", {{"is_enabled", "1"}, {"event_type", "cycle"}}, "ev_num", "cycle/stage", 0},
        {"commands/command", {{"is_enabled", "1"}}, "next_cmd", "commands/command", 1},
        {"cycle/stage", {{"enabled", "1"}}, "next", "cycle/stage", 1},
        {"cycle/stage/point", {}, "command_num", "commands/command", 1, nullptr, "point_cnt"},
        {"trend_groups/group/trend", {}, ".", "trends/trend", 1},
        {"mschs/msch/element", {{"type", "button"}, {"butt_move_mode", "mnemo"}}, "butt_move_num", "mschs/msch", 1},
    },
    {"commands", "cycle"}};

// What a channel's forced display shows, by its kind, and the list it numbers.
namespace detail {
inline std::vector<row> forced_displays(const char* unit, const char* within = "")
{
    // The paths below the item, kept as long as the rows.
    static std::deque<std::string> paths;
    const auto path = [&](const char* p) {
        paths.push_back(std::string(within) + p);
        return paths.back().c_str();
    };
    const std::pair<const char*, const char*> displays[] = {
        {"mnemos", "mschs/msch"},
        {"trends", "ifaces/trends/group"},
        {"bars", "ifaces/bars/group"},
        // Where the analog-value screens are, the alarm screens are kept beside them as "info".
        {"values", "ifaces/info/group|ifaces/analog/group"},
        {"analog", "ifaces/analog/group"},
    };
    std::vector<row> out;
    for (const auto& [type, list] : displays)
        out.push_back({unit, {{path("alarm/enabled"), "1"}, {path("alarm/type"), type}}, path("alarm/num"), list, 0});
    return out;
}

inline std::vector<row> joined(std::initializer_list<std::vector<row>> parts)
{
    std::vector<row> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
} // namespace detail

// Forced displays of inputs, calculated channels and outputs, cyclogram stages and jumps and
// trend screens of the КОРДА-53 family.
inline const family family53 = {detail::joined({
                                    detail::forced_displays("inputs/module/input"),
                                    // A current input's contact.
                                    detail::forced_displays("inputs/module/input", "dsc/"),
                                    detail::forced_displays("calcs/calc_input"),
                                    detail::forced_displays("outputs/module/output"),
                                    {
                                        {"cycle/stage", {}, "next", "cycle/stage", 0},
                                        {"cycle/stage/jumps/jump", {{"cause", "!0"}}, "stage", "cycle/stage", 0},
                                        {"ifaces/trends/group/trend", {}, ".", "trends/trend", 1, "trends/count"},
                                    },
                                }),
                                {"cycle", "iface"}};

namespace detail {
// The formulas and algorithms of signal lamps and outputs, wherever the module keeps them: what
// each refers to is its text.
inline std::vector<row> triggers()
{
    static const char* const fields[] = {
        "fml",        "alg",        "formula1/fml", "formula1/alg", "formula2/fml", "formula2/alg",
        "Prior1/fml", "Prior1/alg", "Prior2/fml",   "Prior2/alg",   "Prior3/fml",   "Prior3/alg",
    };
    std::vector<row> out;
    for (const char* unit : {"outputs/output", "outputs/lamp", "outputs/sound", "lamps/lamp", "lamps/sound"})
        for (const char* f : fields)
            out.push_back({unit, {}, f});
    return out;
}
} // namespace detail

// Cyclogram stages and jumps of the КОРДА-42 family; a stage's records name its jumps' stages
// from 6.
inline const family family42 = {
    {
        {"cycle/stage", {}, "next", "cycle/stage", 0},
        {"cycle/stage/jumps/jump", {{"cause", "!0"}}, "stage", "cycle/stage", 0, nullptr, nullptr, 6},
    },
    {"cycle", "trends"}};

// The formulas of the КОРДА-77 group's outputs and lamps, over its inputs.
inline const family family77 = {
    detail::triggers(),
    {"outputs"},
    {},
    {{"outputs/output/stop", "how the output stops: an enumeration"},
     {"ext_chans/extern_chan/dev_num", "the network address of the device the channel is read from"},
     {"extern_chans/extern_chan/dev_num", "the network address of the device the channel is read from"},
     {"general/korda83_num", "the module's own additional number"}}};

// The КОРДА-46 kit with the signal lamps of the КОРДА-77 group.
inline const family family46_lamps = {
    detail::joined({family46.rows, detail::triggers()}), family46.pastes, {}, family77.not_references};

} // namespace reference_rows
