#include "korda77nf.hpp"

// The module's one export: registers the prototype of its controller type.
extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<korda77nf::korda77nf>());
}
