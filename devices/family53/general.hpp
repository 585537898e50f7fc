#pragma once
// The general settings and the network settings they hold.

#include "common/protocol_params.hpp"
#include "common/unit.hpp"

namespace ORDIK_MODULE_NS::family53 {

class network_settings : public unit {
public:
    std::wstring name() const override { return L"Настройки связи"; }

    // The lower-level port: type 2 is Modbus.
    protocol::params const& bus() const { return bus_; }
    void set_bus(protocol::params const& p) { bus_ = p; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    protocol::params bus_;
};

class general : public unit {
public:
    std::wstring name() const override { return L"Общие настройки"; }

    network_settings const& net() const { return net_; }
    void set_net(network_settings const& n) { net_ = n; }
    // Two large mimic schemes in place of four small ones.
    bool is_double_msch() const { return false; }
    // Channel number + 1 of the discrete output doubling the piezo sounder; 0 for none.
    unsigned sound_chan() const { return 0; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    network_settings net_;
};

} // namespace ORDIK_MODULE_NS::family53
