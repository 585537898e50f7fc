#pragma once
// The КОРДА-42.Т device of the tests, a controller kept in memory with its modification, and a
// configuration that sets something in every unit.

#include "korda42t.hpp"
#include "kit/exchange_checks.hpp"
#include "platform/sys/utf8.hpp"

#include <string>
#include <vector>

namespace k42t_test {

using namespace ::kit::family42;
using ::korda42t::korda42t;
using bytes = std::vector<unsigned char>;
using test_doubles::mem;
using test_doubles::records;

// A controller of this type in memory, its modification that of `dev`.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(korda42t const& dev) : sim::memory_controller(dev.raw_mod(), 0x1000) {}
};

inline std::string text(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

inline bool has_record(device const& d, std::string const& line)
{
    auto const all = records(d);
    return std::find(all.begin(), all.end(), line) != all.end();
}

// A new configuration for the firmware of number n (1.00, 1.01, 1.02 for 0, 1, 2).
inline korda42t with_firmware(unsigned n)
{
    korda42t d;
    modif m = d.mod();
    m.set_ver(version(0x6B, 0x01, std::uint8_t(n), 0x42));
    d.set_mod(m);
    return d;
}

korda42t rich_config(unsigned firmware);

using test_doubles::error_of;

} // namespace k42t_test
