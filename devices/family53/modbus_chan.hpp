#pragma once
// The Modbus address of an input that the controller polls over Modbus.

#include "common/s11n/storage.hpp"

#include <cstdint>

namespace ORDIK_MODULE_NS::family53 {

class modbus_chan {
public:
    enum net_type_t { rs485 = 0, ethernet = 1 };

    explicit modbus_chan(bool is_dsc) : is_dsc_(is_dsc) {}

    bool is_dsc() const { return is_dsc_; }
    net_type_t net_type() const { return net_type_; }
    void set_net_type(net_type_t t) { net_type_ = t; }
    std::uint8_t net_link() const { return net_link_; }
    void set_net_link(std::uint8_t v) { net_link_ = v; }
    std::uint8_t net_addr() const { return net_addr_; }
    void set_net_addr(std::uint8_t v) { net_addr_ = v; }
    std::uint16_t addr() const { return addr_; }
    void set_addr(std::uint16_t v) { addr_ = v; }

    friend bool operator==(modbus_chan const&, modbus_chan const&) = default;

private:
    bool is_dsc_;
    net_type_t net_type_ = rs485;
    std::uint8_t net_link_ = 0;
    std::uint8_t net_addr_ = 1;
    std::uint16_t addr_ = 0;
};

} // namespace ORDIK_MODULE_NS::family53
