#pragma once
// The korda53l2 test fakes.

#include "korda53l2.hpp"
#include "family53/calc_inputs.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace k53l2_test {

using namespace ::kit::family53;
using ::kit::algo_type_definition;
using ::kit::formula_status_definition;
using ::kit::ipv4;
using ::kit::token_table;
// The device class, not its module's namespace of the same name.
using ::korda53l2::korda53l2;
using ::korda53l2::korda53l_importer;
using bytes = std::vector<unsigned char>;
using fv = firmware_version;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif().raw(true)) {}
};

// The version v of this module's controllers.
inline firmware_version l2(firmware_version v)
{
    return {0x4E, 1, v.major, v.minor};
}

// A device of version v.
inline korda53l2 of_version(firmware_version v)
{
    korda53l2 d;
    modif m = d.mod();
    m.set_ver(l2(v));
    d.set_mod(m);
    return d;
}

// Makes calculated channel n an enabled function of time with points of these times and values.
inline calc_input& timed_channel(korda53l2& d, unsigned n, std::vector<std::pair<double, float>> const& points)
{
    calc_input& c = d.calcs()[n];
    c.set_enabled(true);
    c.set_type(calc_type_definition::task);
    calc_task t;
    t.resize(unsigned(points.size()));
    for (unsigned i = 0; i < points.size(); ++i) {
        t[i].set_time(points[i].first);
        t[i].value = points[i].second;
    }
    c.set_task(t);
    return c;
}

// A configuration of version v with every kind of unit in use: other boards with the analog output
// module, named inputs, timed and formula calculated channels, outputs on formulas and algorithms,
// external channels, timers, trends, a stage with jumps and maps, groups, network settings and links,
// and schemes of every element kind.
korda53l2 rich_config(firmware_version v);

using test_doubles::error_of;

// The writes of a log at their addresses, "write A N".
inline bool wrote_at(std::vector<std::string> const& log, unsigned addr, unsigned len = 0)
{
    std::string const head = "write " + std::to_string(addr) + " ";
    return std::any_of(log.begin(), log.end(), [&](std::string const& l) {
        return len ? l == head + std::to_string(len) : l.rfind(head, 0) == 0;
    });
}

} // namespace k53l2_test
