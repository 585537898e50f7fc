#pragma once
// The findings the walk of what a controller holds knows of on the КОРДА-42 family's modules,
// and the reasons they stay.
#include "kit/walk/hold_walk.hpp"

#include <vector>

namespace hold_walk {

namespace why42 {
inline constexpr const char* limit_off =
    "a calculated channel's set point that is switched off loses its value when the channel is left: not traced in "
    "time";
inline constexpr const char* derivative_time =
    "a regulator's derivative time finer than its field is written as 0 when the regulator is left: not traced in "
    "time";
} // namespace why42

// On the controller of every record's values: what looking still changes on the module; with
// loops, on the regulators page too.
inline std::vector<known> rows42(bool loops)
{
    constexpr const char* held = "of every record's values";
    std::vector<known> rows = {{"<LL enabled=\"0\" value=\"100.53126\"/>; now", why42::limit_off, held}};
    if (loops) {
        rows.push_back({"the page holds an edit, closing asks", why42::derivative_time, held});
        rows.push_back({"Td=\"0.0625\"/>; now", why42::derivative_time, held});
    }
    return rows;
}

} // namespace hold_walk
