#pragma once
// The table of a calculated channel on its page: a grid of points over an evenly divided domain,
// of which the count field shows the first ones, and the radio group of the value out of the
// domain. Table is the family's table (MIN_POINTS, MAX_POINTS, resize, points by index,
// set_out_break).

#include "editors/grid_fields.hpp"
#include "platform/dom/element.hpp"
#include "widgets/number_field.hpp"

namespace kit {

namespace hl = ::htmlayout;

// The points the count field gives (within the table's range), each the value in the third cell
// of its row, and the break flag of the radio group. The rows past the count are the page's own
// while the item is shown (with_hidden reads them too); the table holds none of them, as it saves.
template <class Table>
Table read_calc_table(const hl::element& count, const hl::element& points, const hl::element& out_break,
                      bool with_hidden = false)
{
    Table t;
    t.resize(unsigned(clamped_count(count, Table::MIN_POINTS, Table::MAX_POINTS)));
    const auto rows = data_rows(points);
    for (unsigned r = 0; r < (with_hidden ? Table::MAX_POINTS : t.size()); ++r)
        t[r] = read_real(grid_cell(rows, r, 2));
    t.set_out_break(is_break_checked(out_break));
    return t;
}

} // namespace kit
