// A device module for the program's tests; MODULE_TYPE and MODULE_DESCR name its prototype.
#include "app_device.hpp"

namespace {

std::wstring wide(const char* s)
{
    return std::wstring(s, s + std::char_traits<char>::length(s));
}

} // namespace

extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<app_device>(wide(MODULE_TYPE), wide(MODULE_DESCR)));
}
