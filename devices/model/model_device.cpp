#include "model/model_device.hpp"
#include "model/modif.hpp"

#include "common/protocol.hpp"

#include <typeinfo>

#if __has_include("device.hpp")
#include "common/device.hpp"
#define ORDIK_HAS_DEVICE 1
#endif

namespace ORDIK_MODULE_NS {

bool model_device::is_new_firmware() const
{
    return profile().newer(mod().ver());
}

#ifdef ORDIK_HAS_DEVICE
model_device const& model_of(device const& dev)
{
    return dynamic_cast<model_device const&>(dev);
}
model_device& model_of(device& dev)
{
    return dynamic_cast<model_device&>(dev);
}

model_device& model_of(protocol& p)
{
    if (!p.dev())
        throw std::bad_cast();
    return dynamic_cast<model_device&>(*p.dev());
}
#else
// Until the device base exists no device has a model side.
model_device const& model_of(device const&)
{
    throw std::bad_cast();
}
model_device& model_of(device&)
{
    throw std::bad_cast();
}
model_device& model_of(protocol&)
{
    throw std::bad_cast();
}
#endif

} // namespace ORDIK_MODULE_NS
