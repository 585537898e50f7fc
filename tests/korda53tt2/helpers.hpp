#pragma once
// The korda53tt2 test fakes.

#include "korda53tt2.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace k53tt2_test {

using namespace ::kit::family53;
using ::kit::algo_type_definition;
using ::kit::formula_status_definition;
using ::kit::reg_mode_definition;
using ::kit::token_table;
// The device class, not its module's namespace of the same name.
using ::korda53tt2::korda53tt2;
using ::korda53tt2::korda53tt_importer;
using bytes = std::vector<unsigned char>;
using fv = firmware_version;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif().raw(true)) {}
};

// The version v of this module's controllers.
inline firmware_version tt2(firmware_version v)
{
    return {80, 2, v.major, v.minor};
}

// A device of version v.
inline korda53tt2 of_version(firmware_version v)
{
    korda53tt2 d;
    modif m = d.mod();
    m.set_ver(tt2(v));
    d.set_mod(m);
    return d;
}

// A configuration of version v with other boards, named inputs, outputs on a formula and an
// algorithm, regulators, a stage with a jump and regulator maps, trends, groups of 8 trends and 4
// bars, and general settings.
korda53tt2 rich_config(firmware_version v);

using test_doubles::error_of;

// Whether the log holds a write at that address (of that length when given).
inline bool wrote_at(std::vector<std::string> const& log, unsigned addr, unsigned len = 0)
{
    std::string const head = "write " + std::to_string(addr) + " ";
    return std::any_of(log.begin(), log.end(), [&](std::string const& l) {
        return len ? l == head + std::to_string(len) : l.rfind(head, 0) == 0;
    });
}

} // namespace k53tt2_test
