#pragma once
// The older КОРДА-53.Л controller: the family's device on its one fixed layout, with the box variant
// and the slave flag, and the importer of the older program's ".k53" files.

#include "korda53l/profile.hpp"
#include "family53/device_body.hpp"
#include "korda53l/ox_importer.hpp"

#include <memory>

namespace korda53l {

using namespace ::kit;

class korda53l : public family53::device_body {
public:
    korda53l();

    std::unique_ptr<device> clone() const override { return std::make_unique<korda53l>(*this); }
    importer const* imp() const override;
};

class k53_importer : public ox_importer {
public:
    k53_importer();

private:
    std::unique_ptr<family53::device_body> do_make_device() const override;
};

} // namespace korda53l
