#pragma once
// The findings of the sequence walk on each module's first page, each option in turn, that the
// modules give by their rules ("by design", "by decision"), each with that rule; a finding not yet
// mended would stay here by its module until it is (a row that finds nothing fails).

#include "kit/walk/sequence_checks.hpp"

#include <string>
#include <vector>

namespace sequence_open {

namespace detail {

inline constexpr const char* inputs_made_anew =
    "by design: a board of another kind holds new inputs, their settings (the forced display among them) those of a "
    "new input; chosen back, the board gives back the inputs it had";
inline constexpr const char* permanent_stops =
    "by decision: a firmware below 3.05 chosen turns every stop «Постоянный» into «Импульс 1с», as that firmware has "
    "no such stop; 3.05 chosen again gives them back";

} // namespace detail

// The rows of the module (its class name).
inline std::vector<sequence_walk::expected_failure> rows_of(const std::string& module)
{
    using sequence_walk::check;
    static const struct {
        const char* module;
        sequence_walk::expected_failure row;
    } open[] = {
        {"korda53l",
         {"params: inps 1 → 11", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53l",
         {"params: inps 1 → 2", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53l",
         {"params: inps 1 → 7", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53lt",
         {"params: inps 1 → 11", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53lt",
         {"params: inps 1 → 2", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53lt",
         {"params: inps 1 → 7", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53tt",
         {"params: inps 1 → 11", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53tt",
         {"params: inps 1 → 2", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda53tt",
         {"params: inps 1 → 7", "inputs/module/input/alarm/num", check::reference_named, detail::inputs_made_anew}},
        {"korda77", {"params: ver_po 3D → 4E, chosen back", "*", check::set_back, detail::permanent_stops}},
    };
    std::vector<sequence_walk::expected_failure> out;
    for (const auto& o : open)
        if (module == o.module)
            out.push_back(o.row);
    return out;
}

} // namespace sequence_open
