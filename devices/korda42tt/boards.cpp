// The board tables of the КОРДА-42.ТТ.
#include "profile.hpp"

#include "family42/input_module.hpp"

#include <vector>

namespace korda42tt {

namespace {

using family42::module_row;
using family42::module_rows;

// The family's captions, three of which read otherwise.
module_rows own_rows()
{
    static std::vector<module_row> const rows = [] {
        auto const all = family42::input_module_definition::all();
        std::vector<module_row> r(all.first, all.second);
        for (module_row& row : r)
            switch (row.value) {
            case 16:
                row.record.title = L"16а/16б - 1 токовый вых., 1 токовый вх./вых., 2 токовых вх., 4 контактных";
                break;
            case 47: row.record.title = L"18б - 1 токовый вых., 1 токовый вх./вых., 5 термосопротивления"; break;
            case 37:
                row.record.title = L"37 - 1 токовый вых., 1 токовый вх./вых., 4 контактных вх., 3 термопарных";
                break;
            }
        return r;
    }();
    return {rows.data(), rows.data() + rows.size()};
}

} // namespace

family42::input_layout const& inputs()
{
    static family42::board_table const internal = [] {
        family42::board_table t = family42::internal_boards();
        t.rows = &own_rows;
        t.refuses_unknown = true;
        return t;
    }();
    static family42::board_table const external = [] {
        family42::board_table t = family42::external_boards();
        for (family42::board_kind& b : t.kinds)
            if (b.value == 1)
                b.groups = {{family42::input_group::dsc, 12}};
        t.refuses_unknown = true;
        return t;
    }();
    static family42::input_layout const layout{{
        {&internal, true, true, false, 0, {}, {}, 0, 0},
        {&external, true, true, false, 0, {}, {}, 12, 12},
    }};
    return layout;
}

} // namespace korda42tt
