#include "family53/family_device.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/general.hpp"
#include "family53/input_modules.hpp"
#include "family53/modif.hpp"
#include "family53/msch_list.hpp"
#include "family53/output_modules.hpp"

#include "model/scheme_refs.hpp"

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

static_assert(NO_SCHEME >= msch_list::MAX_MSCH_SMALL);

void family_device::erase_scheme(unsigned i)
{
    unsigned const count = mschs().size();
    if (i >= count)
        return;
    mschs().erase(i);
    auto follow = [&](auto& channel) {
        if (channel.alarm_type().value() == display_type_definition::mnemos)
            channel.set_alarm_num(scheme_after_erase(channel.alarm_num(), i, count));
    };
    input_modules& ins = inps();
    for (unsigned p = 0; p < ins.size(); ++p)
        for (unsigned k = 0; k < ins[p].size(); ++k)
            follow(ins[p][k]);
    for (unsigned k = 0; k < calcs().size(); ++k)
        follow(calcs()[k]);
    // Every output slot of a module: one out of use comes back with its board kind.
    output_modules& o = outs();
    for (unsigned m = 0; m < o.size(); ++m)
        for (unsigned k = 0; k < output_module::MAX_OUTPUTS; ++k)
            follow(o[m][k]);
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
