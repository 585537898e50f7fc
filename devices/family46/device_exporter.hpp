#pragma once
// The configuration report of a КОРДА-46 configuration: the sections of the units its module has.

#include "common/exporter.hpp"

namespace kit::family46 {

class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace kit::family46
