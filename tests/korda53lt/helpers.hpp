#pragma once
// The korda53lt test fakes.

#include "korda53lt.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/report_checks.hpp"
#include "sim/device_fakes.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace k53lt_test {

using namespace ::kit::family53;
using ::kit::algo_type_definition;
using ::kit::formula_status_definition;
// The device class, not its module's namespace of the same name.
using ::korda53lt::korda53lt;
using bytes = std::vector<unsigned char>;
using test_doubles::error_of;

// A controller in memory that reports this modification.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif().raw(true)) : sim::memory_controller(std::move(mod)) {}
};

// A configuration with other boards and the analog output module, named inputs, outputs on a formula
// and on an algorithm with network and block operands, formula and table channels, external channels
// of bus devices below and above 22, trends, groups and general settings.
korda53lt rich_config();

// The writes of a log at their addresses, "write A N".
inline bool wrote_at(std::vector<std::string> const& log, unsigned addr, unsigned len = 0)
{
    std::string const head = "write " + std::to_string(addr) + " ";
    return std::any_of(log.begin(), log.end(), [&](std::string const& l) {
        return len ? l == head + std::to_string(len) : l.rfind(head, 0) == 0;
    });
}

// The bytes of a controller's memory from `addr` on.
inline bytes mem_at(sim::memory_controller const& c, unsigned addr, unsigned len)
{
    return test_doubles::mem(c, addr, len);
}

// The text against the reviewed file `name` of the data folder.
inline void expect_reviewed(std::string const& text, std::string const& name)
{
    report_checks::expect_reviewed(ORDIK_TEST_DATA, text, name);
}

} // namespace k53lt_test
