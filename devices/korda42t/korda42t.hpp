#pragma once
// The КОРДА-42.Т controller: the family's configuration with this type's layout.

#include "profile.hpp"

#include "family42/controller.hpp"

#include <memory>
#include <string>

namespace korda42t {

using namespace ::kit;

class korda42t : public family42::controller {
public:
    using modif = family42::modif;

    korda42t() : controller(::korda42t::profile) {}

    std::unique_ptr<device> clone() const override { return std::make_unique<korda42t>(*this); }
    wchar_t default_pass_char(unsigned level) const override;

protected:
    std::wstring metro_text() const override;
};

} // namespace korda42t
