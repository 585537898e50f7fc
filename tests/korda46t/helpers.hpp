#pragma once
// The korda46t test fakes and a configuration that uses every unit.

#include "korda46t.hpp"
#include "model/clamp.hpp"
#include "sim/device_fakes.hpp"
#include "common/s11n/xml.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace k46_test {

using namespace ::korda46t;
// The family's pages the module shows.
using namespace ::kit::family46;
// The device class, not its module's namespace of the same name.
using ::korda46t::korda46t;
using bytes = std::vector<unsigned char>;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif().raw()) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

// A scheme element of the kind on the channel, with its box.
inline ::korda46t::msch_element scheme_element(::korda46t::msch_element_definition::value_type kind, unsigned chan,
                                               int left, int top, unsigned w, unsigned h)
{
    ::korda46t::msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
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
// The rich configuration with every command, stage, point, trend, group and scheme in use.
korda46t full_config();

} // namespace k46_test
