#pragma once
// The КОРДА-42.НТМ controller: the family's configuration with this type's layout.

#include "family42/controller.hpp"
#include "profile.hpp"

#include <memory>
#include <string>

namespace korda42ntm {

using namespace ::kit;

class korda42ntm : public family42::controller {
public:
    using modif = family42::modif;

    korda42ntm() : controller(::korda42ntm::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda42ntm>(*this); }

protected:
    std::wstring metro_text() const override;
};

} // namespace korda42ntm
