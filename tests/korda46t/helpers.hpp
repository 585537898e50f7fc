#pragma once
// A controller kept in memory with a log of what the device asked of it, and a recording hook.

#include "korda46t.hpp"
#include "model/clamp.hpp"
#include "kit/exchange_doubles.hpp"
#include "common/s11n/xml.hpp"

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace k46_test {

using namespace ::korda46t;
// The device class, not its module's namespace of the same name.
using ::korda46t::korda46t;
using bytes = std::vector<unsigned char>;

// A КОРДА-46.Т in memory, its modification that of a new configuration.
class memory_controller : public test_doubles::memory_controller {
public:
    memory_controller() : test_doubles::memory_controller(0x90000, modif().raw()) {}
};

using test_doubles::recording_hook;

// The document text of a device, as the program writes it.
inline std::string document(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

inline void load_document(device& d, std::string const& text)
{
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(text);
    s11n::xml::read(in, root);
    d.load(root);
}

// The configuration itself, without the exchange parameters and the file header.
inline bool same_config(korda46t const& a, korda46t const& b)
{
    return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
           && a.calcs() == b.calcs() && a.exts() == b.exts() && a.cmds() == b.cmds() && a.trends() == b.trends()
           && a.trend_group() == b.trend_group() && a.cycle() == b.cycle() && a.regs() == b.regs()
           && a.mschs() == b.mschs();
}

// A configuration that sets something in every unit of the device.
korda46t rich_config();

} // namespace k46_test
