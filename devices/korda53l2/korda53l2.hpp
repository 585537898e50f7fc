#pragma once
// The КОРДА-53.Л controller from firmware 3.00: the family's large layout without regulators, with
// the importer of the older КОРДА-53.Л's documents.

#include "korda53l2/profile.hpp"
#include "family53/device_body.hpp"
#include "family53/older_importer.hpp"

#include <memory>

namespace korda53l2 {

using namespace ::kit;

class korda53l2 : public family53::device_body {
public:
    korda53l2();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53l2>(*this); }
    importer const* imp() const override;
};

// Documents of the older device type "korda53l", firmware 1.03 to 1.05, as documents of this one.
class korda53l_importer : public family53::older_importer {
public:
    korda53l_importer();

private:
    std::unique_ptr<family53::device_body> do_make_device() const override;
    void do_convert(s11n::storage& root) const override;
};

} // namespace korda53l2
