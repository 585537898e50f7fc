#include "family53/modbus_chan.hpp"
#include "model/enums.hpp"

#include <stdexcept>

namespace kit::family53 {

void modbus_chan::pack(void* entry, unsigned size, bool new_format) const
{
    if (size < ENTRY_SIZE)
        throw std::length_error("modbus_chan");
    auto* r = static_cast<byte_t*>(entry);
    unsigned const space = checked(addr_space_);
    unsigned const order = checked(byteorder_);
    net_type_t const net = new_format ? net_type_ : rs485;
    switch (net_type_) {
    case rs485: r[0] = byte_t(net_addr_ - 1); break;
    case ethernet: r[0] = net_link_; break;
    default: r[0] = 0; break;
    }
    put_bits(r[1], 0, 2, is_dsc_ ? space : space - 2);
    put_bit(r[1], 5, data_type_.value() != 0);
    put_bit(r[1], 6, group_scan_disabled_);
    if (new_format) {
        put_bits(r[1], 3, 2, order);
        put_bit(r[1], 7, net != rs485);
    } else {
        put_bit(r[1], 7, order != 0);
    }
    pack_u16(r + 2, addr_);
}

void modbus_chan::unpack(void const* entry, unsigned size, bool new_format)
{
    if (size < ENTRY_SIZE)
        throw std::length_error("modbus_chan");
    auto const* r = static_cast<byte_t const*>(entry);
    if (new_format) {
        net_type_ = get_bit(r[1], 7) ? ethernet : rs485;
        byteorder_ = tagged_enum<protocol_byteorder_definition>(get_bits(r[1], 3, 2));
    } else {
        net_type_ = rs485;
        byteorder_ = tagged_enum<protocol_byteorder_definition>(unsigned(get_bit(r[1], 7)));
    }
    if (net_type_ == rs485) {
        net_addr_ = std::uint8_t(r[0] + 1);
        net_link_ = 0;
    } else {
        net_link_ = r[0];
        net_addr_ = 0;
    }
    addr_space_ = tagged_enum<modbus_addr_space_definition>(unsigned(get_bit(r[1], 0)) + (is_dsc_ ? 0u : 2u));
    data_type_ = tagged_enum<modbus_data_type_definition>(unsigned(get_bit(r[1], 5)));
    group_scan_disabled_ = get_bit(r[1], 6);
    addr_ = std::uint16_t(unpack_u16(r + 2));
}

void modbus_chan::save(s11n::storage& node) const
{
    node.put(L"net_type", int(net_type_));
    node.put(L"net_link", int(net_link_));
    node.put(L"net_addr", int(net_addr_));
    node.put(L"addr_space", addr_space_);
    node.put(L"addr", unsigned(addr_));
    node.put(L"data_type", data_type_);
    node.put(L"group_scan_disabled", group_scan_disabled_);
    if (!is_dsc_)
        node.put(L"byteorder", byteorder_);
}

void modbus_chan::load(s11n::storage const& node)
{
    int net = 0;
    node.get(L"net_type", net);
    net_type_ = net == 1 ? ethernet : rs485;
    int link = net_link_, address = net_addr_;
    if (node.get(L"net_link", link))
        net_link_ = std::uint8_t(link);
    if (node.get(L"net_addr", address))
        net_addr_ = std::uint8_t(address);
    node.get(L"addr_space", addr_space_);
    unsigned a = addr_;
    if (node.get(L"addr", a))
        addr_ = std::uint16_t(a);
    node.get(L"data_type", data_type_);
    node.get(L"group_scan_disabled", group_scan_disabled_);
    if (!is_dsc_)
        node.get(L"byteorder", byteorder_);
}

bool operator==(modbus_chan const& a, modbus_chan const& b)
{
    if (a.net_type_ != b.net_type_ || !(a.addr_space_ == b.addr_space_) || a.addr_ != b.addr_)
        return false;
    if (a.net_type_ == modbus_chan::rs485 ? a.net_addr_ != b.net_addr_ : a.net_link_ != b.net_link_)
        return false;
    // The page sets the data type, the byte order and group polling of register values only.
    return a.is_dsc_
           || (a.byteorder_ == b.byteorder_ && a.data_type_ == b.data_type_
               && a.group_scan_disabled_ == b.group_scan_disabled_);
}

} // namespace kit::family53
