#pragma once
// The korda53_2ln test fakes and a configuration that uses every input kind.

#include "korda53_2ln.hpp"
#include "sim/device_fakes.hpp"
#include "common/s11n/xml.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace k53_test {

using namespace ::kit::family53;
// The device class, not its module's namespace of the same name.
using ::korda53_2ln::korda53_2ln;
using bytes = std::vector<unsigned char>;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif().raw(true)) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

// A modification image in the controller's reply order.
inline bytes reply_image(firmware_version v, bytes boards)
{
    bytes r{v.sign, v.type, v.major, v.minor};
    r.insert(r.end(), boards.begin(), boards.end());
    r.resize(modif::IMAGE_SIZE, 0);
    return r;
}

// A configuration that sets something in every input kind and in the external channels.
korda53_2ln rich_config(firmware_version const& v = ::korda53_2ln::firmware::v2_11);
// The general and network settings, timers, trends, network parameters and interface groups of it.
void add_rich_settings(korda53_2ln& d);

} // namespace k53_test
