#pragma once
// The configuration report of a КОРДА-46.Т configuration.

#include "common/exporter.hpp"

namespace korda46t {
class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace korda46t
