#pragma once
// The КОРДА-53.2ТТ controller: the family's device on the compact layout.

#include "korda53_2tt/profile.hpp"
#include "family53/device_body.hpp"
#include "family53/modif.hpp"
#include "family53/profile.hpp"

#include <memory>

namespace korda53_2tt {

using namespace ::kit;

class korda53_2tt : public family53::device_body {
public:
    korda53_2tt();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53_2tt>(*this); }
    // Schemes on the controller of a modification: from 1.03.
    using device_body::is_msch_supported;
    static bool is_msch_supported(family53::modif const& m)
    {
        return m.ver().is_from(::korda53_2tt::profile.gates.msch);
    }
};

} // namespace korda53_2tt
