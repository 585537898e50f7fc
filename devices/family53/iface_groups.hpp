#pragma once
// The trend, bar-graph and analog-value screen groups.

#include "common/unit.hpp"

namespace ORDIK_MODULE_NS::family53 {

class iface_groups : public unit {
public:
    std::wstring name() const override { return L"Интерфейсные группы"; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
};

} // namespace ORDIK_MODULE_NS::family53
