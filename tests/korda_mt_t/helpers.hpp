#pragma once
// The korda_mt_t test fakes and a configuration that uses every unit the controller has.

#include "korda_mt_t.hpp"
#include "sim/device_fakes.hpp"

#include <string>
#include <vector>

namespace kmtt_test {

using namespace ::korda_mt_t;
// The device class, not its module's namespace of the same name.
using ::korda_mt_t::korda_mt_t;
using bytes = std::vector<unsigned char>;
inline constexpr modif::version korda_mt_t_v1_0 = ::korda_mt_t::v1_0;
inline constexpr modif::version korda_mt_t_v1_1 = ::korda_mt_t::v1_1;
inline constexpr modif::version korda_mt_t_v1_2 = ::korda_mt_t::v1_2;
inline constexpr modif::version korda_mt_t_v1_3 = ::korda_mt_t::v1_3;

inline modif::version const all_versions[] = {korda_mt_t_v1_0, korda_mt_t_v1_1, korda_mt_t_v1_2, korda_mt_t_v1_3};

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(korda_mt_t().mod().raw()) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

// The configuration itself, without the exchange parameters and the file header.
inline bool same_config(korda_mt_t const& a, korda_mt_t const& b)
{
    return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
           && a.calcs() == b.calcs() && a.exts() == b.exts() && a.cmds() == b.cmds() && a.trends() == b.trends()
           && a.trend_group() == b.trend_group() && a.cycle() == b.cycle() && a.regs() == b.regs()
           && a.mschs() == b.mschs();
}

// The analog output of the pneumatic board.
inline analog_input& aout(korda_mt_t& d)
{
    return *dynamic_cast<analog_input*>(d.inps()[0][0]);
}

// A new configuration of firmware `ver`.
inline korda_mt_t at(modif::version const& ver)
{
    korda_mt_t d;
    modif m(d.mod());
    m.set_ver(ver);
    d.set_mod(m);
    return d;
}

// A configuration that sets something in every unit of the device, for firmware `ver`.
korda_mt_t rich_config(modif::version const& ver = korda_mt_t_v1_3);

} // namespace kmtt_test
