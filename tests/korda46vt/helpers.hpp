#pragma once
// The korda46vt test fakes and a configuration that uses every unit the controller has.

#include "kit/scheme46_canvas.hpp"
#include "korda46vt.hpp"
#include "sim/device_fakes.hpp"

#include <string>
#include <vector>

namespace k46vt_test {

using namespace ::korda46vt;
// The device class, not its module's namespace of the same name.
using ::korda46vt::korda46vt;
using bytes = std::vector<unsigned char>;
inline constexpr modif::version korda46vt_v1_0 = ::korda46vt::v1_0;
inline constexpr modif::version korda46vt_v1_1 = ::korda46vt::v1_1;
inline constexpr modif::version korda46vt_v1_2 = ::korda46vt::v1_2;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(korda46vt().mod().raw()) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

// The configuration itself, without the exchange parameters and the file header.
inline bool same_config(korda46vt const& a, korda46vt const& b)
{
    return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
           && a.calcs() == b.calcs() && a.exts() == b.exts() && a.cmds() == b.cmds() && a.trends() == b.trends()
           && a.trend_group() == b.trend_group() && a.cycle() == b.cycle() && a.mschs() == b.mschs();
}

using scheme46_canvas::scheme_element;

// A configuration that sets something in every unit of the device, for firmware `ver`.
korda46vt rich_config(modif::version const& ver = korda46vt_v1_2);

} // namespace k46vt_test
