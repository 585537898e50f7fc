#pragma once
// The HTML report of a ЗВМ-12/24 configuration, or of one of its units.

#include "common/exporter.hpp"

namespace zvm {

class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace zvm
