#pragma once
// The korda53l test fakes.

#include "korda53l.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/report_checks.hpp"
#include "sim/device_fakes.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace k53old_test {

using namespace ::kit::family53;
// The device class, not its module's namespace of the same name.
using ::korda53l::korda53l;
using bytes = std::vector<unsigned char>;
using test_doubles::error_of;

// A controller in memory that reports this modification.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif().raw(true)) : sim::memory_controller(std::move(mod)) {}
};

// A device of the box variant or not, with the slave flag given.
inline korda53l mounted(bool box, bool slave)
{
    korda53l d;
    modif m = d.mod();
    m.set_box(box);
    d.set_mod(m);
    d.set_slave(slave);
    return d;
}

// The writes of a log at their addresses, "write A N".
inline bool wrote_at(std::vector<std::string> const& log, unsigned addr, unsigned len = 0)
{
    std::string const head = "write " + std::to_string(addr) + " ";
    return std::any_of(log.begin(), log.end(), [&](std::string const& l) {
        return len ? l == head + std::to_string(len) : l.rfind(head, 0) == 0;
    });
}

// A file of the tests' data folder.
inline std::string data_file(std::string const& name)
{
    return report_checks::read_file(std::string(ORDIK_TEST_DATA) + "/" + name);
}

// The text against the reviewed file `name` of the data folder.
inline void expect_reviewed(std::string const& text, std::string const& name)
{
    report_checks::expect_reviewed(ORDIK_TEST_DATA, text, name);
}

} // namespace k53old_test
