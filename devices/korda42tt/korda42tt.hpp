#pragma once
// The КОРДА-42.ТТ controller: the family's configuration with this type's layout.

#include "profile.hpp"

#include "family42/controller.hpp"

#include <memory>
#include <string>

namespace korda42tt {

using namespace ::kit;

class korda42tt : public family42::controller {
public:
    using modif = family42::modif;

    korda42tt() : controller(::korda42tt::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda42tt>(*this); }

protected:
    std::wstring metro_text() const override;
};

} // namespace korda42tt
