#include "korda42tt.hpp"

#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

// The module's one export: binds the model's canonical profile and registers the prototype of its
// controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    kit::bind_module_profile(kit::canonical_channels);
    device::factory::reg(std::make_unique<korda42tt::korda42tt>());
}
