#include "model/model_device.hpp"
#include "model/modif.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"

#include <typeinfo>

namespace kit {

bool model_device::is_new_firmware() const
{
    return profile().newer(mod().ver());
}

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

} // namespace kit
