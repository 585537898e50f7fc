#pragma once
// The КОРДА-46.ВТ controller: the family's device on the module's profile, with the family's
// pages on the module's own frame.

#include "family46/family_device.hpp"
#include "profile.hpp"

#include <memory>

namespace korda46vt {

using namespace ::kit;

class korda46vt : public family46::family_device {
public:
    korda46vt() : family_device(::korda46vt::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda46vt>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
};

} // namespace korda46vt
