/*
 * Helps pages show tables, counts, times and formula memory, keeping what the user sees consistent
 * with what is read back. Row helpers work on the list data_rows returns, where index 0 is the
 * first row below the heading. Count fields are corrected gently while being typed in and fully
 * once left. show_time leaves a note on the field itself, which read_time uses to return an
 * untouched time exactly.
 */
#include "editors/grid_fields.hpp"

#include "editors/panel_fields.hpp"
#include "widgets/number_field.hpp"

#include "editors/page_fields.hpp"
#include "model/real.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace kit {

std::vector<hl::element> data_rows(const hl::element& table)
{
    std::vector<hl::element> rows = table.find_all("tr");
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

void show_rows(const hl::element& table, int n)
{
    const auto rows = data_rows(table);
    // Comparing as int makes a negative n hide all rows. Removing the inline style, rather than
    // setting one, lets the style sheet decide how a visible row looks.
    for (std::size_t r = 0; r < rows.size(); ++r)
        hl::element(rows[r]).set_style_attribute("display", int(r) < n ? nullptr : L"none");
}

hl::element grid_cell(const std::vector<hl::element>& rows, std::size_t r, unsigned c)
{
    // A row past the end gives an empty handle, not an error.
    return r < rows.size() ? rows[r].child(c) : hl::element();
}

// Needs low <= high. For 1 to 8, an empty field gives 1 and 12 gives 8.
int clamped_count(const hl::element& field, unsigned low, unsigned high)
{
    return std::clamp(int_value(field, 0), int(low), int(high));
}

void settle_count(const hl::element& field, unsigned low, unsigned high)
{
    // A field left empty takes back its own text.
    if (!field || (field.get_state(hl::STATE_FOCUS) && field.text().empty()))
        return;
    // The field is rewritten only when empty or out of range, so a good entry is not disturbed.
    if (const int n = clamped_count(field, low, high); field.text().empty() || n != int_value(field, 0))
        set_control_value(field, hl::value(n));
}

// A value that is too low may be half typed: with 10 to 20, "1" can still become "15" and waits
// until focus leaves, while "25" becomes 20 at once.
void follow_count_field(const hl::element& field, unsigned low, unsigned high)
{
    // Past the most, further digits only go further: it is cut back at once.
    if (field && (!field.get_state(hl::STATE_FOCUS) || int_value(field, 0) > int(high)))
        settle_count(field, low, high);
}

hl::value time_value(const timestamp::time& t)
{
    // The field's value needs a full date; today's (UTC) fills it, and shown_time ignores it.
    const auto today =
        std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    return hl::value(hl::date_time{int(today.year()), int(unsigned(today.month())), int(unsigned(today.day())),
                                   int(t.hour), int(t.minute), int(t.second)});
}

namespace {

// What show_time was given and what the field then showed: "h m s h m s".
constexpr const char* KEPT_TIME = "kept-time";

timestamp::time shown_time(const hl::element& field)
{
    const hl::value v = control_value(field);
    if (!v.is_date())
        return {};
    const hl::date_time d = v.get_date();
    return {d.hour, d.minute, d.second};
}

} // namespace

void show_time(const hl::element& field, const timestamp::time& t)
{
    if (!field)
        return;
    set_control_value(field, time_value(t));
    // Read back because the field may not show t as given. If 24:00:00 were shown as 0:00:00, the
    // note would be "24 0 0 0 0 0" and read_time would still return 24:00:00.
    const timestamp::time shown = shown_time(field);
    hl::element(field).set_attribute(KEPT_TIME, (boost::wformat(L"%d %d %d %d %d %d") % t.hour % t.minute % t.second
                                                 % shown.hour % shown.minute % shown.second)
                                                    .str());
}

timestamp::time read_time(const hl::element& field)
{
    const timestamp::time now = shown_time(field);
    if (field && field.has_attribute(KEPT_TIME)) {
        std::wistringstream in(field.get_attribute(KEPT_TIME));
        long k[6] = {};
        for (long& x : k)
            in >> x;
        const timestamp::time kept{k[0], k[1], k[2]}, shown{k[3], k[4], k[5]};
        // A note without six numbers fails the stream, and the shown time is used instead.
        if (in && now == shown)
            return kept;
    }
    return now;
}

void show_scale(const hl::element& low, const hl::element& high, const scale& sc)
{
    show_real(low, sc.low());
    show_real(high, sc.high());
}

bool is_break_checked(const hl::element& group)
{
    const hl::value v = get_radio_value(group);
    return v.is_bool() ? v.get(false) : v.to_string() == L"true";
}

void show_formula_memory(const hl::element& line, std::size_t used, unsigned capacity)
{
    // Rounds up to a tenth of a percent: 1 of 3 gives 333.3, then 334, then 33.4%. The colour
    // compares the raw numbers, so 9999 of 10000 shows 100.0% without turning red.
    const double share = std::ceil(double(used) * 1000. / double(capacity)) / 1000. * 100.;
    wchar_t text[96];
    std::swprintf(text, std::size(text), L"Использовано памяти формулы: %0.1f%%", share);
    hl::element(line).set_text(text);
    hl::element(line).set_style_attribute("color", used > capacity ? L"red" : nullptr);
}

} // namespace kit
