#include "model/control_device.hpp"
#include "model/general.hpp"

#include "common/protocol.hpp"

#include <typeinfo>

#if __has_include("device.hpp")
#include "common/device.hpp"
#define ORDIK_HAS_DEVICE 1
#endif

namespace ORDIK_MODULE_NS {

bool control_device::is_double_msch() const
{
    return gen().is_double_msch();
}

#ifdef ORDIK_HAS_DEVICE
control_device const& control_of(device const& dev)
{
    return dynamic_cast<control_device const&>(dev);
}

control_device const& control_of(protocol const& p)
{
    if (!p.dev())
        throw std::bad_cast();
    return dynamic_cast<control_device const&>(*p.dev());
}
#else
// Until the device base exists no device has a control side.
control_device const& control_of(device const&)
{
    throw std::bad_cast();
}
control_device const& control_of(protocol const&)
{
    throw std::bad_cast();
}
#endif

} // namespace ORDIK_MODULE_NS
