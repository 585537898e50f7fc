#pragma once
// The КОРДА-42.ТТ device of the tests, a controller kept in memory with its modification, and a
// configuration that sets something in every unit.

#include "korda42tt.hpp"
#include "kit/exchange_checks.hpp"
#include "platform/sys/utf8.hpp"

#include <string>
#include <vector>

namespace k42tt_test {

using namespace ::kit::family42;
using ::korda42tt::korda42tt;
using bytes = std::vector<unsigned char>;
using test_doubles::mem;
using test_doubles::records;

// A controller of this type in memory, its modification that of `dev`.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(korda42tt const& dev) : sim::memory_controller(dev.raw_mod(), 0x2000) {}
};

inline std::string text(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// A new configuration for the firmware of number n (version letter "B").
inline korda42tt with_firmware(unsigned n)
{
    korda42tt d;
    modif m = d.mod();
    m.set_ver(version(0x4B, 0x01, std::uint8_t(n), 0x42));
    d.set_mod(m);
    return d;
}

korda42tt rich_config(unsigned firmware);

using test_doubles::error_of;

} // namespace k42tt_test
