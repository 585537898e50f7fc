#pragma once
// The controller-wide settings of a КОРДА-77: extra units, the input delays, the controller's own
// bus port, the indicator and the permission of locks.

#include "family42/general.hpp"
#include "model/field_views.hpp"
#include "profile.hpp"

#include <vector>

namespace korda77 {

using namespace ::kit;

class general : public family42::general_base {
public:
    general();

    static unsigned pass_addr() { return map.memory.passwords; }

    friend bool operator==(general const& a, general const& b);

    static std::vector<kit::fields::entry_view<general>> field_views();

private:
    friend struct general_fields;

    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
};

} // namespace korda77
