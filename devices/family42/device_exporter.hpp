#pragma once
// The configuration report of a КОРДА-42 configuration.

#include "common/exporter.hpp"

namespace kit::family42 {

class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace kit::family42
