#pragma once
// The КОРДА-42.ВТМ controller: the family's configuration with this type's layout.

#include "family42/vt_device.hpp"
#include "profile.hpp"

#include <memory>
#include <string>

namespace korda42vtm {

using namespace ::kit;

class korda42vtm : public family42::vt_device {
public:
    using modif = family42::modif;

    korda42vtm() : vt_device(::korda42vtm::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda42vtm>(*this); }
};

} // namespace korda42vtm
