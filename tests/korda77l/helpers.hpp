#pragma once
// A controller kept in memory, documents as the program writes them and the validation records of
// a КОРДА-77.М configuration.

#include "kit/exchange_checks.hpp"
#include "korda77l.hpp"
#include "platform/sys/utf8.hpp"

#include <string>
#include <vector>

namespace k77l_test {

using namespace ::korda77l;
using ::korda77l::general;
using ::korda77l::korda77l;
using ::korda77l::modif;
using bytes = std::vector<unsigned char>;
using sim::document;
using sim::load_document;
using sim::recording_hook;
using test_doubles::error_of;
using test_doubles::mem;
using test_doubles::records;

// A controller in memory holding the modification of a new configuration.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif(signal_map).raw()) : sim::memory_controller(std::move(mod), 0x90000) {}
};

// A controller in memory that the device has written.
struct written : memory_controller {
    explicit written(korda77l const& d) : memory_controller(d.raw_mod()) { d.write(*this); }
};

inline std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// A modification of that lamp type and those module counts.
inline modif modif_of(unsigned type, unsigned ex, unsigned us)
{
    modif m(signal_map);
    m.set_lamp_type(type);
    m.set_ex_boards(ex);
    m.set_us_boards(us);
    return m;
}

// A configuration that sets something in every unit, on the lower-level protocol `modbus_bus` or
// КОРБАС, with that modification.
korda77l rich_config(modif const& m = modif_of(1, 1, 1), bool modbus_bus = false);

} // namespace k77l_test
