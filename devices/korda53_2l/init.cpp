#include "korda53_2l.hpp"

#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

// The module's one export: binds the model's canonical profile and the module's row (channel numbers
// and new modifications follow it), then registers the prototype of its controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    kit::bind_module_profile(kit::canonical_channels);
    kit::family53::bind_module_profile(korda53_2l::profile);
    device::factory::reg(kit::family53::new_document(std::make_unique<korda53_2l::korda53_2l>()));
}
