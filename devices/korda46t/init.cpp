#include "korda46t.hpp"

#include "model/module_profile.hpp"

// The module's one export: binds the module's profile and registers the prototype of its
// controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    kit::bind_module_profile(korda46t::profile.channels);
    device::factory::reg(std::make_unique<korda46t::korda46t>());
}
