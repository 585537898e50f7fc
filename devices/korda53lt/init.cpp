#include "korda53lt.hpp"

// The module's one export: registers the prototype of its controller type, as a new document starts.
extern "C" __attribute__((visibility("default"))) void init()
{
    // Channel numbers and new modifications follow the module's profile, bound before its prototype.
    kit::family53::bind_module_profile(korda53lt::profile);
    device::factory::reg(kit::family53::new_document(std::make_unique<korda53lt::korda53lt>()));
}
