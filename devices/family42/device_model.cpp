/*
 * Answers whether the controller sits in a cabinet, and narrows a validator, device or protocol to
 * this family's interface by dynamic_cast on references, which throws std::bad_cast on a mismatch.
 */
#include "family42/device_model.hpp"

#include "common/device.hpp"
#include "family42/modif.hpp"
#include "family42/profile.hpp"

#include <typeinfo>

namespace kit::family42 {

bool device_model::in_cabinet() const
{
    return profile().image && profile().image->mount && mod().mount() == mount_definition::box;
}

input_host const& inputs_of(unit::validator const& v)
{
    return dynamic_cast<input_host const&>(v.dev());
}

device_model const& model_of(unit::validator const& v)
{
    return dynamic_cast<device_model const&>(v.dev());
}

device_model& model_of(::device& d)
{
    return dynamic_cast<device_model&>(d);
}

device_model const& model_of(::device const& d)
{
    return dynamic_cast<device_model const&>(d);
}

device_model const& model_of(protocol const& p)
{
    // Dereferencing a null device would be undefined, so its absence is turned into the same
    // exception as a wrong type.
    if (!p.dev())
        throw std::bad_cast();
    return dynamic_cast<device_model const&>(*p.dev());
}

} // namespace kit::family42
