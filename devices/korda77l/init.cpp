#include "korda77l.hpp"

// The module's one export: binds the module's acknowledgement rows and registers the prototype of
// its controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    kit::family77::bind_kvit_tables(korda77l::kvits());
    device::factory::reg(std::make_unique<korda77l::korda77l>());
}
