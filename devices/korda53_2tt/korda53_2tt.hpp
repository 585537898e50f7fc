#pragma once
// The КОРДА-53.2ТТ controller: the family's device on the compact layout.

#include "family53/device_body.hpp"

#include <memory>

namespace korda53_2tt {

using namespace ::kit;

class korda53_2tt : public family53::device_body {
public:
    korda53_2tt();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53_2tt>(*this); }
    // No report yet.
    exporter const* exp() const override { return nullptr; }
};

} // namespace korda53_2tt
