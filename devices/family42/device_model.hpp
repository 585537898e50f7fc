#pragma once
// What the units of a КОРДА-42 configuration ask of the device that holds them.

#include "common/unit.hpp"

namespace ORDIK_MODULE_NS::family42 {

class modif;
class input_modules;

class device_model {
public:
    virtual ~device_model() = default;

    virtual modif const& mod() const = 0;
    virtual input_modules const& inps() const = 0;
    virtual input_modules& inps() = 0;
};

// The device under validation; std::bad_cast for another kind of device.
device_model const& model_of(unit::validator const& v);

} // namespace ORDIK_MODULE_NS::family42
