#pragma once
// What the calculated-channel pages of every family share: grids of points (a header row, then one
// row per point) and the time fields in them, the scale pair, the out-of-domain choice and the
// formula memory line.

#include "common/timestamp.hpp"
#include "model/scale.hpp"
#include "platform/dom/element.hpp"
#include "platform/dom/value.hpp"

#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// The rows of a grid after its header row.
std::vector<hl::element> data_rows(const hl::element& table);
// Rows 1..n of the grid are shown as table rows, the later ones hidden; the header stays.
void show_rows(const hl::element& table, int n);
// Cell c of data row r; null past the rows.
hl::element grid_cell(const std::vector<hl::element>& rows, std::size_t r, unsigned c);
// The count a field holds, limited to low..high; an unreadable count gives low.
int clamped_count(const hl::element& field, unsigned low, unsigned high);
// A count field left shows the count its grid holds; an emptied one takes back its text itself.
void settle_count(const hl::element& field, unsigned low, unsigned high);
// A count changed: one being typed below the least waits to be left; one put whole, or typed past the
// most, shows at once what its grid holds.
void follow_count_field(const hl::element& field, unsigned low, unsigned high);

// A time field's value: today's date with the time of day t.
hl::value time_value(const timestamp::time& t);
// Shows t in a time field. A time past a day's (a controller's hour or minute past its range)
// shows as the field can, and the field left as shown gives t back.
void show_time(const hl::element& field, const timestamp::time& t);
// The time of day a time field holds; 00:00:00 when it holds none.
timestamp::time read_time(const hl::element& field);

// The scale's limits, rounded to the model's step, into the two fields.
void show_scale(const hl::element& low, const hl::element& high, const scale& sc);
// The radio group of the out-of-domain choice stands on "true" ("Обрыв").
bool is_break_checked(const hl::element& group);
// "Использовано памяти формулы: %0.1f%%" of used out of capacity, rounded up to a tenth of a per
// cent, in red when used exceeds capacity.
void show_formula_memory(const hl::element& line, std::size_t used, unsigned capacity);

} // namespace kit
