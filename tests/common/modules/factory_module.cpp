// A device module for the factory tests. MODULE_TYPE and MODULE_DESCR name its prototype;
// without MODULE_TYPE it exports no init. Loading, unloading and destroyed prototypes are
// written to ORDIK_FACTORY_LOG.
#include "test_device.hpp"

#include <cstdlib>
#include <string>

namespace {

void log(const std::string& entry)
{
    const char* old = std::getenv("ORDIK_FACTORY_LOG");
    std::string text = old ? old : "";
    text += entry + ";";
    setenv("ORDIK_FACTORY_LOG", text.c_str(), 1);
}

struct load_marker {
    load_marker() { log("load " MODULE_DESCR); }
    ~load_marker() { log("unload " MODULE_DESCR); }
} marker;

#ifdef MODULE_TYPE
class logged_device : public test_device {
public:
    using test_device::test_device;
    ~logged_device() override { log("~" MODULE_DESCR); }
};

std::wstring wide(const char* s)
{
    return std::wstring(s, s + std::char_traits<char>::length(s));
}
#endif

} // namespace

#ifdef MODULE_TYPE
extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<logged_device>(wide(MODULE_TYPE), wide(MODULE_DESCR)));
}
#endif
