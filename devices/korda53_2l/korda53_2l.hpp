#pragma once
// The КОРДА-53.2Л controller: the family's device on the large layout without regulators.

#include "korda53_2l/profile.hpp"
#include "family53/device_body.hpp"

#include <memory>

namespace korda53_2l {

using namespace ::kit;

class korda53_2l : public family53::device_body {
public:
    korda53_2l();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53_2l>(*this); }
};

} // namespace korda53_2l
