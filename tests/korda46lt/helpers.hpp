#pragma once
// The korda46lt test fakes and a configuration that uses every unit the controller has.

#include "korda46lt.hpp"
#include "sim/device_fakes.hpp"

#include <string>
#include <vector>

namespace k46lt_test {

using namespace ::korda46lt;
// The device class, not its module's namespace of the same name.
using ::korda46lt::korda46lt;
using bytes = std::vector<unsigned char>;
inline constexpr modif::version korda46lt_v1_0 = ::korda46lt::v1_0;
inline constexpr modif::version korda46lt_v1_1 = ::korda46lt::v1_1;
inline constexpr modif::version korda46lt_v1_2 = ::korda46lt::v1_2;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(korda46lt().mod().raw()) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

// The configuration itself, without the exchange parameters and the file header.
inline bool same_config(korda46lt const& a, korda46lt const& b)
{
    return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
           && a.calcs() == b.calcs() && a.exts() == b.exts() && a.trends() == b.trends()
           && a.trend_group() == b.trend_group() && a.mschs() == b.mschs();
}

// A new configuration of firmware `ver`.
inline korda46lt at(modif::version const& ver)
{
    korda46lt d;
    modif m(d.mod());
    m.set_ver(ver);
    d.set_mod(m);
    return d;
}

// A configuration that sets something in every unit of the device, for firmware `ver`.
korda46lt rich_config(modif::version const& ver = korda46lt_v1_2);

} // namespace k46lt_test
