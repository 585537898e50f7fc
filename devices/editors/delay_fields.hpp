#pragma once
// A switching delay on a page: a value field in seconds beside a unit field ("0.1" or "5"). The
// value field takes the class of its unit ("delay1" or "delay2"), which gives its range and step.

#include "model/delay.hpp"
#include "platform/dom/element.hpp"

#include <vector>

namespace kit {

namespace hl = ::htmlayout;

void show_delay(const hl::element& value, const hl::element& unit, const basic_delay<delay_traits>& d);
// The same with the unit in a selector cell over a menu of the units "0.1" and "5.0".
void show_delay_choice(const hl::element& value, const hl::element& cell, const basic_delay<delay_traits>& d);
// The value rounded to 0.1 s in steps of the unit, at most 255 of them; no unit gives no steps.
basic_delay<delay_traits> read_delay(const hl::element& value, const hl::element& unit);
// A delay table in paired value and unit fields, a pair a delay; a delay without its pair is not
// shown, and reads back as it is in kept.
void show_delays(const std::vector<hl::element>& values, const std::vector<hl::element>& units, const delays& d);
delays read_delays(const std::vector<hl::element>& values, const std::vector<hl::element>& units, delays kept);
// Each delay of the paired value and unit fields read and shown again, as its unit holds it.
void reshow_delays(const std::vector<hl::element>& values, const std::vector<hl::element>& units);
// The same for the one value field left, when it holds any text.
void reshow_left_delay(const hl::element& left, const std::vector<hl::element>& values,
                       const std::vector<hl::element>& units);

} // namespace kit
