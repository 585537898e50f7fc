#include "korda53lt2.hpp"

// The module's one export: registers the prototype of its controller type, as a new document starts.
extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(kit::family53::new_document(std::make_unique<korda53lt2::korda53lt2>()));
}
