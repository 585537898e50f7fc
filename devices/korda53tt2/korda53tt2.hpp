#pragma once
// The КОРДА-53.ТТ controller from firmware 3.00: the family's device on the compact layout, with
// the importer of the documents of its firmware 1.00.

#include "korda53tt2/profile.hpp"
#include "family53/device_body.hpp"
#include "family53/older_importer.hpp"

#include <memory>

namespace korda53tt2 {

using namespace ::kit;

class korda53tt2 : public family53::device_body {
public:
    korda53tt2();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53tt2>(*this); }
    importer const* imp() const override;
};

// Documents of the older device type "korda53tt", firmware 1.00, as documents of this one.
class korda53tt_importer : public family53::older_importer {
public:
    korda53tt_importer();

private:
    std::unique_ptr<family53::device_body> do_make_device() const override;
};

} // namespace korda53tt2
