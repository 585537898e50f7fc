#pragma once
// The КОРДА-42.ВТ controller: the family's configuration with this type's layout.

#include "family42/vt_device.hpp"
#include "profile.hpp"

#include <memory>
#include <string>

namespace korda42vt {

using namespace ::kit;

class korda42vt : public family42::vt_device {
public:
    using modif = family42::modif;

    korda42vt() : vt_device(::korda42vt::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda42vt>(*this); }
};

} // namespace korda42vt
