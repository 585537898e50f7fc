#pragma once
// The older КОРДА-53.ЛТ controller, firmware 1.00: the family's device on its one fixed layout.

#include "korda53lt/profile.hpp"
#include "family53/device_body.hpp"

#include <memory>

namespace korda53lt {

using namespace ::kit;

class korda53lt : public family53::device_body {
public:
    korda53lt();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53lt>(*this); }
};

} // namespace korda53lt
