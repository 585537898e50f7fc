#include "korda53lt.hpp"

// The module's one export: registers the prototype of its controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<korda53lt::korda53lt>());
}
