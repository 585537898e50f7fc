#include "korda77l.hpp"

#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

// The module's one export: binds the model's canonical profile and the module's acknowledgement
// rows, and registers the prototype of its controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    kit::bind_module_profile(kit::canonical_channels);
    kit::family77::bind_kvit_tables(korda77l::kvits());
    device::factory::reg(std::make_unique<korda77l::korda77l>());
}
