#include "family42/device_model.hpp"

#include "common/device.hpp"

namespace ORDIK_MODULE_NS::family42 {

device_model const& model_of(unit::validator const& v)
{
    return dynamic_cast<device_model const&>(v.dev());
}

} // namespace ORDIK_MODULE_NS::family42
