#include "korda77lm.hpp"

#include "model/module_profile.hpp"

// The module's one export: binds the module's profile and its acknowledgement rows, and registers
// the prototype of its controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    kit::bind_module_profile(korda77lm::channels);
    kit::family77::bind_kvit_tables(korda77lm::kvits());
    device::factory::reg(std::make_unique<korda77lm::korda77lm>());
}
