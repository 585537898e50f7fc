#pragma once
// The КОРДА-46.ЛТ controller: the family's device on the module's profile, with the family's pages.

#include "family46/family_device.hpp"
#include "profile.hpp"

#include <memory>

namespace korda46lt {

using namespace ::kit;

class korda46lt : public family46::family_device {
public:
    korda46lt() : family_device(::korda46lt::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda46lt>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
};

} // namespace korda46lt
