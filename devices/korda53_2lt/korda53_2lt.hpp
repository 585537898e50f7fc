#pragma once
// The КОРДА-53.2ЛТ controller: the family's layout of КОРДА-53.ЛТ under its own sign and firmware line.

#include "korda53_2lt/profile.hpp"
#include "family53/device_body.hpp"

#include <memory>

namespace korda53_2lt {

using namespace ::kit;

class korda53_2lt : public family53::device_body {
public:
    korda53_2lt();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53_2lt>(*this); }
};

} // namespace korda53_2lt
