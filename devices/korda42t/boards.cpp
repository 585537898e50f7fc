// The board tables of the КОРДА-42.Т.
#include "profile.hpp"

#include "family42/analog_input.hpp"
#include "model/enums.hpp"

namespace korda42t {

namespace {

using family42::input_group;
using family42::module_row;
using family42::module_rows;
using kind = family42::analog_input_definition;

module_rows own_rows()
{
    static module_row const rows[] = {
        {30, {L"31", L"31/31а - 1 токовый вых., 1 токовый вх., 2 универсальных вх.", L"УВ"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return ::kit::table_range(rows);
}

module_rows bus_rows()
{
    static module_row const rows[] = {
        {41, {L"41", L"41 - 1 пневматический выход", L"41"}},
        {42, {L"42", L"42 - 1 пневматический вход, 1 пневматический выход", L"42"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return ::kit::table_range(rows);
}

} // namespace

family42::input_layout const& inputs()
{
    static family42::board_table const own{
        &own_rows,
        &family42::save_board_row<own_rows, family42::input_module_definition>,
        &family42::load_board_row<own_rows, family42::input_module_definition>,
        // The own board is always fitted: its row 0 only names one a controller may report.
        {{30, {{kind::aout, 1}, {kind::cur, 1}, {input_group::uni, 2}}}},
    };
    static family42::board_table const bus{
        &bus_rows,
        &family42::save_board_row<bus_rows, family42::ext_input_module_definition>,
        &family42::load_board_row<bus_rows, family42::ext_input_module_definition>,
        {{0, {}}, {41, {}}, {42, {{kind::pn, 1}}}},
        true,
    };
    static family42::input_layout const layout{{
        {&own, true, true, false, 0, {}, {}, 0, 0},
        {&bus, true, true, false, 0, {}, {}, 12, 12},
    }};
    return layout;
}

} // namespace korda42t
