#pragma once
// The findings of the sequence walk on each module's first page, each option in turn, that are not
// mended yet: each stays here, by its module, until its fault is mended and the row goes (a row
// that finds nothing fails). A row whose reason starts "by design" is the modules' rule, and stays.

#include "kit/walk/sequence_checks.hpp"

#include <string>
#include <vector>

namespace sequence_open {

namespace detail {

inline constexpr const char* lost_reference =
    "not mended yet: the setting leaves a reference naming another item or none, and validation does not name it";
inline constexpr const char* not_given_back = "not mended yet: the setting chosen back does not give back what it took";
inline constexpr const char* inputs_made_anew =
    "by design: a board of another kind holds new inputs, their settings (the forced display among them) those of a "
    "new input; chosen back, the board gives back the inputs it had";

} // namespace detail

// The rows of the module (its class name).
inline std::vector<sequence_walk::expected_failure> rows_of(const std::string& module)
{
    using sequence_walk::check;
    static const struct {
        const char* module;
        sequence_walk::expected_failure row;
    } open[] = {
        {"korda42ntm", {"params: inps 46 → 1, chosen back", "*", check::set_back, detail::not_given_back}},
        {"korda42vtm",
         {"params: inps 8 → 0", "cycle/stage/maps/map/chan", check::reference_named, detail::lost_reference}},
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
        {"korda77",
         {"params: case_type 0 → 1, chosen back", "outputs/output/formula1/alg", check::reference_named,
          detail::lost_reference}},
        {"korda77",
         {"params: case_type 0 → 1, chosen back", "outputs/output/formula1/fml", check::reference_named,
          detail::lost_reference}},
        {"korda77",
         {"params: case_type 0 → 1, chosen back", "outputs/output/formula2/fml", check::reference_named,
          detail::lost_reference}},
        {"korda77", {"params: case_type 0 → 1, chosen back", "*", check::set_back, detail::not_given_back}},
        {"korda77",
         {"params: ex_board 2 → 0, chosen back", "outputs/output/formula1/fml", check::reference_named,
          detail::lost_reference}},
        {"korda77", {"params: ex_board 2 → 0, chosen back", "*", check::set_back, detail::not_given_back}},
        {"korda77", {"params: ver_po 3D → 4E, chosen back", "*", check::set_back, detail::not_given_back}},
    };
    std::vector<sequence_walk::expected_failure> out;
    for (const auto& o : open)
        if (module == o.module)
            out.push_back(o.row);
    return out;
}

} // namespace sequence_open
