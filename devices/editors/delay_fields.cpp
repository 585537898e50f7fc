/*
 * Moves switching delays between basic_delay objects and pairs of page fields, a value in seconds
 * and its unit. Showing writes the unit, then the value with the class that matches the unit;
 * reading rounds the value and derives the coarse flag and the step count from both fields. The
 * reshow functions chain the two, so a typed value comes back as the delay holds it.
 */
#include "editors/delay_fields.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "widgets/number_field.hpp"

#include <cmath>
#include <sstream>

namespace kit {

namespace {

// The field's classes with the unit's class in place of the other's.
std::wstring with_unit_class(const std::wstring& classes, bool coarse)
{
    std::wistringstream in(classes);
    // The unit's class goes first and both old ones are dropped, so repeated calls do not pile
    // them up: "num delay1" with a coarse unit gives "delay2 num".
    std::wstring out = coarse ? L"delay2" : L"delay1";
    for (std::wstring c; in >> c;)
        if (c != L"delay1" && c != L"delay2")
            out += L" " + c;
    return out;
}

void show_seconds(const hl::element& value, const basic_delay<delay_traits>& d)
{
    hl::element field = value;
    if (field)
        field.set_attribute("class", with_unit_class(field.get_attribute("class"), d.is_coarse()));
    show_real(value, d.seconds());
}

} // namespace

void show_delay(const hl::element& value, const hl::element& unit, const basic_delay<delay_traits>& d)
{
    set_control_value(unit, hl::value(d.is_coarse() ? L"5" : L"0.1"));
    show_seconds(value, d);
}

void show_delay_choice(const hl::element& value, const hl::element& cell, const basic_delay<delay_traits>& d)
{
    set_menu_value(cell, hl::value(d.is_coarse() ? L"5.0" : L"0.1"), std::nullopt);
    show_seconds(value, d);
}

basic_delay<delay_traits> read_delay(const hl::element& value, const hl::element& unit)
{
    // Rounds half up to a tenth: 1.26 becomes 12.6, then 13.1, floored to 13, which gives 1.3.
    const float seconds = float(std::floor(double(read_real(value)) * 10 + 0.5) / 10);
    const float step = parse_real(L".", field_text(unit));
    basic_delay<delay_traits> d;
    // Comparing numbers instead of text lets both spellings, "5" and "5.0", count as coarse;
    // another unit does not.
    d.set_coarse(real(step) == real(5.f));
    d.set_count(rounded(seconds), rounded(step));
    return d;
}

void show_delays(const std::vector<hl::element>& values, const std::vector<hl::element>& units, const delays& d)
{
    for (unsigned i = 0; i < delays::MAX_DELAYS && i < values.size() && i < units.size(); ++i)
        show_delay(values[i], units[i], d[i]);
}

delays read_delays(const std::vector<hl::element>& values, const std::vector<hl::element>& units, delays kept)
{
    // kept is this function's own copy, so the caller's table is not changed by the reading.
    for (unsigned i = 0; i < delays::MAX_DELAYS && i < values.size() && i < units.size(); ++i)
        kept[i] = read_delay(values[i], units[i]);
    return kept;
}

void reshow_delays(const std::vector<hl::element>& values, const std::vector<hl::element>& units)
{
    for (std::size_t i = 0; i < values.size() && i < units.size(); ++i)
        show_delay(values[i], units[i], read_delay(values[i], units[i]));
}

void reshow_left_delay(const hl::element& left, const std::vector<hl::element>& values,
                       const std::vector<hl::element>& units)
{
    // An emptied field is skipped and stays blank instead of being read and shown again as a
    // delay.
    for (std::size_t i = 0; i < values.size() && i < units.size(); ++i)
        if (left == values[i] && !field_text(values[i]).empty())
            show_delay(values[i], units[i], read_delay(values[i], units[i]));
}

} // namespace kit
