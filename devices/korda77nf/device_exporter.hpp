#pragma once
// The HTML report of a КОРДА-77.НФ configuration, or of one of its units.

#include "common/exporter.hpp"

namespace korda77nf {

class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace korda77nf
