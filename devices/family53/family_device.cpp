#include "family53/family_device.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/general.hpp"
#include "family53/modif.hpp"

#include "common/device.hpp"

#include <typeinfo>

namespace kit::family53 {

firmware_version const& family_device::ver() const
{
    return mod().ver();
}

bool family_device::can_nets() const
{
    return profile().slave_flag && (mod().box() || is_slave());
}

std::unique_ptr<device> new_document(std::unique_ptr<device> dev)
{
    calc_inputs& calcs = family_of(*dev).calcs();
    for (unsigned i = 0; i < calcs.size(); ++i)
        calcs[i].set_enabled(false);
    return dev;
}

bool family_device::is_double_msch() const
{
    return is_double_msch(gen());
}

bool family_device::is_double_msch(general const& g) const
{
    return g.is_double_msch() && ver().is_from(profile().gates.double_msch);
}

family_device const& family_of(device const& dev)
{
    return dynamic_cast<family_device const&>(dev);
}

family_device& family_of(device& dev)
{
    return dynamic_cast<family_device&>(dev);
}

family_device& family_of(protocol& p)
{
    if (!p.dev())
        throw std::bad_cast();
    return dynamic_cast<family_device&>(*p.dev());
}

} // namespace kit::family53
