#pragma once
// The older КОРДА-53.ТТ controller, firmware 1.00: the family's device on its one fixed layout.

#include "korda53tt/profile.hpp"
#include "family53/device_body.hpp"

#include <memory>

namespace korda53tt {

using namespace ::kit;

class korda53tt : public family53::device_body {
public:
    korda53tt();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53tt>(*this); }
};

} // namespace korda53tt
