#pragma once
// The configuration report of a КОРДА-53 device: the sections of the units its profile has.

#include "common/exporter.hpp"

namespace kit::family53 {

class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace kit::family53
