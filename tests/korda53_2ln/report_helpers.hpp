#pragma once
// The report of a configuration or of one of its units, as text.

#include "helpers.hpp"
#include "common/exporter.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace k53_test {

// The whole report when `part` is the device, else the section of that unit.
inline std::string report_of(korda53_2ln const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

// The rich configuration with outputs, calculated channels, regulators, a cyclogram and a scheme.
korda53_2ln report_config(firmware_version const& v = ::korda53_2ln::firmware::v2_11);
// The report's configuration with a second scheme of every element kind and a background picture.
korda53_2ln whole_config(firmware_version const& v = ::korda53_2ln::firmware::v2_11);
// The names of the units in which two configurations differ, in the device's order.
std::vector<std::wstring> differing_units(korda53_2ln const& a, korda53_2ln const& b);

} // namespace k53_test
