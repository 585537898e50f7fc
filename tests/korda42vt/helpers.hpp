#pragma once
// The two device classes of the tests and the names the tests share.

#include "korda42vt.hpp"
#include "korda42vtm.hpp"

#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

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

} // namespace k42vt_test
