#pragma once
// The two device classes of the tests and the names the tests share.

#include "korda42vt.hpp"
#include "korda42vtm.hpp"

#include "common/exporter.hpp"
#include "kit/exchange_checks.hpp"
#include "family42/modif.hpp"
#include "sim/device_fakes.hpp"

#include <cstdint>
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

// The document's firmware number and, where the type has one, its mount.
template <class Device>
void set_firmware(Device& d, std::uint8_t number, unsigned mount)
{
    modif m = d.mod();
    version v = m.ver();
    v.number = number;
    m.set_ver(v);
    if (d.profile().image->mount)
        m.set_mount(mount);
    d.set_mod(m);
}

// check (device, case) for each case on a new document of its type (the case's vt).
template <class Cases, class Check>
void check_on_new_documents(const Cases& cases, Check check)
{
    for (const auto& c : cases) {
        if (c.vt)
            check(korda42vt(), c);
        else
            check(korda42vtm(), c);
    }
}

// The report of a device, or of one of its units.
inline std::string report_of(::device const& d, ::unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

} // namespace k42vt_test
