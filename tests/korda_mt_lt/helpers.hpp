#pragma once
// The korda_mt_lt test fakes and a configuration that uses every unit the controller has.

#include "korda_mt_lt.hpp"
#include "sim/device_fakes.hpp"

#include <string>
#include <vector>

namespace kmtlt_test {

using namespace ::korda_mt_lt;
// The device class, not its module's namespace of the same name.
using ::korda_mt_lt::korda_mt_lt;
using bytes = std::vector<unsigned char>;
inline constexpr modif::version korda_mt_lt_v1_0 = ::korda_mt_lt::v1_0;
inline constexpr modif::version korda_mt_lt_v1_1 = ::korda_mt_lt::v1_1;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(korda_mt_lt().mod().raw()) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

// The configuration itself, without the exchange parameters and the file header.
inline bool same_config(korda_mt_lt const& a, korda_mt_lt const& b)
{
    return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
           && a.calcs() == b.calcs() && a.exts() == b.exts() && a.trends() == b.trends()
           && a.trend_group() == b.trend_group() && a.mschs() == b.mschs();
}

// A new configuration of firmware `ver`.
inline korda_mt_lt at(modif::version const& ver)
{
    korda_mt_lt d;
    modif m(d.mod());
    m.set_ver(ver);
    d.set_mod(m);
    return d;
}

// A configuration that sets something in every unit of the device, for firmware `ver`.
korda_mt_lt rich_config(modif::version const& ver = korda_mt_lt_v1_1);

} // namespace kmtlt_test
