#pragma once
// The older КОРДА-53.Л controller: the family's device on its one fixed layout, with the box variant
// and the slave flag.

#include "family53/device_body.hpp"

#include <memory>

namespace korda53l {

using namespace ::kit;

class korda53l : public family53::device_body {
public:
    korda53l();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53l>(*this); }
};

} // namespace korda53l
