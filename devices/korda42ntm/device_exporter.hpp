#pragma once
// The configuration report of a КОРДА-42.НТМ configuration.

#include "common/exporter.hpp"

namespace korda42ntm {
class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace korda42ntm
