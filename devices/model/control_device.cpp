/*
 * Finds the control side of a device by a run-time cross-cast, since `device` and `control_device`
 * are separate bases of one class.
 */
#include "model/control_device.hpp"
#include "model/general.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"

#include <typeinfo>

namespace kit {

control_device const& control_of(device const& dev)
{
    return dynamic_cast<control_device const&>(dev);
}

control_device const& control_of(protocol const& p)
{
    // A null pointer must not be dereferenced for the cast, so this case throws by hand.
    if (!p.dev())
        throw std::bad_cast();
    return dynamic_cast<control_device const&>(*p.dev());
}

} // namespace kit
