#pragma once
// The КОРДА-МТ.Т controller: the family's device on the module's profile, with the family's pages.

#include "family46/family_device.hpp"
#include "profile.hpp"

#include <memory>

namespace korda_mt_t {

using namespace ::kit;

class korda_mt_t : public family46::family_device {
public:
    korda_mt_t() : family_device(::korda_mt_t::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda_mt_t>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
};

} // namespace korda_mt_t
