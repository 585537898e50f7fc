#pragma once
// The failures the page walk knows of, as a module's table holds them, and the reasons they stay:
// rows of the one kind every walk's table takes (kit/walk/expected.hpp).

#include "kit/walk/checks.hpp"
#include "kit/walk/expected.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace page_walk {

// A failure the walk knows of: the page's root name, the control ("*": every control of the
// page) and the check, with the reason it stays; on the types named (class names separated by
// blanks), or on every type of the test where none is named.
using expected_failure = walk_rows::expected_failure<check, finding>;
using walk_rows::row_use;

// Whether the row stands for failures of the page tab on a configuration of the class type.
inline bool applies(const expected_failure& e, const std::string& tab, const std::string& type)
{
    return tab == e.where && walk_rows::on_type(e.types, type);
}

// Whether the row stands for the finding.
inline bool covers(const expected_failure& e, const finding& f)
{
    return walk_rows::covers(e, f.check, e.where, f.control, f);
}

// Reasons shared by the modules' tables.
namespace why {
inline constexpr const char* element_frames =
    "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration";
inline constexpr const char* no_picture =
    "ticked with no picture chosen the scheme has no background to keep until a file is chosen";
inline constexpr const char* map_shown = "«Карта» chooses which map of the stage the page shows: no setting of its own";
inline constexpr const char* function_list =
    "the function list puts a function into the formula text: no setting of its own";
inline constexpr const char* cut_to_screen =
    "the page keeps the element on the screen: a place or size past its edge is cut back to what fits";
inline constexpr const char* trend_on_load =
    "«Использовать при загрузке» says whether a load writes the trend: the document keeps it, the controller has no "
    "place for it";
inline constexpr const char* delay_unit_at_zero =
    "a delay of 0 lasts 0 s in either unit: the document keeps the unit chosen, the record only the delay's tenths of "
    "a second, so the controller holding the delay in the other unit verifies";
inline constexpr const char* icon_symbol =
    "an icon's «Символ» takes one character: of \"Ж7\" typed the field keeps \"Ж\", which the document keeps and "
    "the controller verifies";
inline constexpr const char* unused_output =
    "the setting shows on an output without a formula, which is out of use: verification passes over an output out "
    "of use both in the document and in the controller";
inline constexpr const char* display_limits_kept =
    "with «Использовать при загрузке» off a load writes no display limits: the controller keeps its own, and "
    "verification passes over them";
} // namespace why

// The rows of the pages the КОРДА-46 family's modules share.
inline const std::vector<expected_failure> family46_rows = {
    {"calcs", "formula_nav", check::change, why::function_list},
    {"msch", "frame_el", check::change, why::element_frames},
    {"msch", "frame_el", check::reopen, why::element_frames},
};

// The rows of the scheme page the КОРДА-53 modules with a scheme share.
inline const std::vector<expected_failure> scheme53_rows = {
    {"msch", "use_back_img", check::change, why::no_picture}, {"msch", "frame_el", check::change, why::element_frames},
    {"msch", "frame_el", check::reopen, why::element_frames}, {"msch", "pos_x", check::shown, why::cut_to_screen},
    {"msch", "pos_x", check::change, why::cut_to_screen},     {"msch", "pos_y", check::shown, why::cut_to_screen},
};

// The rows of the КОРДА-42 family's outputs page: every setting an output without a formula shows
// is out of use.
inline const std::vector<expected_failure> unused_output42_rows = [] {
    std::vector<expected_failure> rows;
    for (const char* control : {"signal", "stop", "butt", "type", "pos", "is_invers", "is_arch", "on_val", "on_sc",
                                "off_val", "off_sc", "is_algo1", "br_type1"})
        rows.push_back({"outputs", control, check::old_verifies, why::unused_output});
    return rows;
}();

// The rows of the КОРДА-42 family's stage map and trends: the controller's own rules.
inline const std::vector<expected_failure> cycle42_rows = {
    {"cycle", "map_num", check::change, why::map_shown},
    {"trends", "write_use", check::old_verifies, why::trend_on_load},
};

// The rows, each for findings on later items only.
inline std::vector<expected_failure> on_later_items(std::vector<expected_failure> rows)
{
    for (auto& r : rows)
        r.later_items = true;
    return rows;
}

// The rows, the one for the page's control under the check marked as found on items walked past
// the first part.
inline std::vector<expected_failure> past_first_part(std::vector<expected_failure> rows, const std::string& tab,
                                                     const std::string& control, check c)
{
    for (auto& r : rows)
        if (tab == r.where && control == r.what && r.check == c)
            r.past_first = true;
    return rows;
}

// A module's table: the rows it shares and its own.
inline std::vector<expected_failure> with(std::vector<expected_failure> shared,
                                          std::initializer_list<expected_failure> own)
{
    shared.insert(shared.end(), own);
    return shared;
}
inline std::vector<expected_failure> with(std::vector<expected_failure> shared,
                                          const std::vector<expected_failure>& also,
                                          std::initializer_list<expected_failure> own = {})
{
    shared.insert(shared.end(), also.begin(), also.end());
    return with(std::move(shared), own);
}

} // namespace page_walk
