#pragma once
// The configuration report of a КОРДА-53.2ЛН configuration.

#include "common/exporter.hpp"

namespace korda53_2ln {
class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace korda53_2ln
