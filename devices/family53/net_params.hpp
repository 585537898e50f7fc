#pragma once
// The network parameters: the channels the controller offers on the network.

#include "common/unit.hpp"

namespace ORDIK_MODULE_NS::family53 {

class net_params : public unit {
public:
    std::wstring name() const override { return L"Сетевые параметры"; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
};

} // namespace ORDIK_MODULE_NS::family53
