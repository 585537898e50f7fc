#pragma once
// The test fakes of КОРДА-53.ЛТ and КОРДА-53.2ЛТ, whose tests are one source for both modules.

// The module under test: each test folder has its own.
#include <module_under_test.hpp>

#include "family53/calc_inputs.hpp"
#include "family53/general.hpp"
#include "family53/modif.hpp"
#include "family53/output_modules.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include "common/text.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace lt_test {

using namespace ::kit::family53;
using ::kit::ipv4;
using bytes = std::vector<unsigned char>;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif().raw(true)) {}
};

// The version of this module's controllers with these major and minor bytes.
inline fv of(fv v)
{
    return {module_sign, 1, v.major, v.minor};
}

inline std::string vs(fv v)
{
    return utf16_to_utf8(v.str());
}

// A device of version v.
inline device_t of_version(fv v)
{
    device_t d;
    modif m = d.mod();
    m.set_ver(of(v));
    d.set_mod(m);
    return d;
}

// Writes the configuration to a controller of its modification.
inline void write_into(device_t& d, memory_controller& ctl)
{
    ctl.mod = d.raw_mod();
    ctl.set_dev(&d);
    d.write(ctl);
}

// One version in each address set: below the wide-outputs gate, from it, from the long-block gate.
inline std::vector<fv> address_sets()
{
    return {gates.trend_elements, gates.mac, gates.newest};
}

// A configuration of version v with every unit in use: boards with the analog output module, inputs,
// formula and table channels, outputs on a formula and on algorithms, external channels, trends and
// groups on outputs and analog outputs, network settings and links, and schemes of every element kind.
device_t rich_config(fv v);

using test_doubles::error_of;

// A write of exactly these bytes at the address in a log, "write A N"; any length when len is 0.
inline bool wrote_at(std::vector<std::string> const& log, unsigned addr, unsigned len = 0)
{
    std::string const head = "write " + std::to_string(addr) + " ";
    return std::any_of(log.begin(), log.end(), [&](std::string const& l) {
        return len ? l == head + std::to_string(len) : l.rfind(head, 0) == 0;
    });
}

} // namespace lt_test
