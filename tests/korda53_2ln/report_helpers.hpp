#pragma once
// The report of a configuration or of one of its units, as text.

#include "helpers.hpp"
#include "common/exporter.hpp"

#include <sstream>
#include <string>

namespace k53_test {

// The whole report when `part` is the device, else the section of that unit.
inline std::string report_of(korda53_2ln const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

// The rich configuration with outputs, calculated channels, regulators, a cyclogram and a scheme.
korda53_2ln report_config();

} // namespace k53_test
