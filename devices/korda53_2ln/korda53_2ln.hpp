#pragma once
// The КОРДА-53.2ЛН controller: the family's device on the large layout.

#include "korda53_2ln/profile.hpp"
#include "family53/device_body.hpp"

#include <memory>

namespace korda53_2ln {

using namespace ::kit;

class korda53_2ln : public family53::device_body {
public:
    korda53_2ln();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53_2ln>(*this); }
};

} // namespace korda53_2ln
