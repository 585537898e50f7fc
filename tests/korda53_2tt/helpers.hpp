#pragma once
// The korda53_2tt test fakes.

#include "korda53_2tt.hpp"
#include "sim/device_fakes.hpp"

#include <string>
#include <vector>

namespace k53tt_test {

using namespace ::kit::family53;
using ::kit::algo_type_definition;
using ::kit::reg_mode_definition;
// The device class, not its module's namespace of the same name.
using ::korda53_2tt::korda53_2tt;
using bytes = std::vector<unsigned char>;
using sim::document;
using sim::load_document;
using sim::recording_hook;

// A controller in memory that starts with this module's default modification.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif().raw(true)) {}
};

// The version v of this module's controllers.
inline firmware_version tt(firmware_version v)
{
    return {0x70, 2, v.major, v.minor};
}

// A device of version v.
inline korda53_2tt of_version(firmware_version v)
{
    korda53_2tt d;
    modif m = d.mod();
    m.set_ver(tt(v));
    d.set_mod(m);
    return d;
}

// A configuration of version v with other boards, an external contact module and a named input of
// each kind; the rich one adds outputs on a formula and an algorithm, regulators, a stage with a
// jump and regulator maps, trends, groups and general settings.
korda53_2tt boards_config(firmware_version v);
korda53_2tt rich_config(firmware_version v);

} // namespace k53tt_test
