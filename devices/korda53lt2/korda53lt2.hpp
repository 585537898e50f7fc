#pragma once
// The КОРДА-53.ЛТ controller from firmware 3.00, with the importer of the older КОРДА-53.ЛТ's documents.

#include "korda53lt2/profile.hpp"
#include "family53/device_body.hpp"
#include "family53/older_importer.hpp"

#include <memory>

namespace korda53lt2 {

using namespace ::kit;

class korda53lt2 : public family53::device_body {
public:
    korda53lt2();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53lt2>(*this); }
    importer const* imp() const override;
};

// Documents of the older device type "korda53lt", firmware 1.00, as documents of this one.
class korda53lt_importer : public family53::older_importer {
public:
    korda53lt_importer();

private:
    std::unique_ptr<family53::device_body> do_make_device() const override;
    // The older type numbers its channels in the older way: the references that keep a channel's
    // number are renumbered.
    void do_convert(s11n::storage& root) const override;
};

} // namespace korda53lt2
