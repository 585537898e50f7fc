#pragma once
// The two device classes of the tests and the names the tests share.

#include "korda42vt.hpp"
#include "korda42vtm.hpp"

#include "common/exporter.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace k42vt_test {

using namespace ::kit::family42;
// The device classes, not their modules' namespaces of the same names.
using ::korda42vt::korda42vt;
using ::korda42vtm::korda42vtm;
using bytes = std::vector<unsigned char>;
using ::kit::byte_t;
using ::kit::scale;
using test_doubles::error_of;
using test_doubles::records;

// The report of a device, or of one of its units.
inline std::string report_of(::device const& d, ::unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

} // namespace k42vt_test
