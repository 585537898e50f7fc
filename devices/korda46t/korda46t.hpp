#pragma once
// The КОРДА-46.Т controller: the family's device on the module's profile, with the module's pages.

#include "family46/family_device.hpp"
#include "profile.hpp"

#include <memory>

namespace korda46t {

using namespace ::kit;

class korda46t : public family46::family_device {
public:
    korda46t() : family_device(::korda46t::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda46t>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
};

} // namespace korda46t
