#include "model/extern_device.hpp"
#include "model/model_device.hpp"
#include "model/names.hpp"
#include "model/scale.hpp"
#include "common/text.hpp"

#include <boost/asio/ip/address.hpp>

namespace ORDIK_MODULE_NS {

using record = unit::validator::record;

std::wstring extern_device::name(unsigned number) { return extern_device_name(number); }

unsigned extern_device::effective_type(unsigned master_type) const
{
    return net_type_ != bus ? unsigned(type_.value()) : master_type;
}

void extern_device::pack(byte_t* b) const
{
    b[0] = byte_t((unsigned(type_.value()) == 2 ? 0x01 : 0) | (net_type_ == lan ? 0x02 : 0) | (enabled_ ? 0x80 : 0));
    b[1] = byte_t(addr_ - 1);
    auto const bytes = ip_.to_bytes();
    for (unsigned i = 0; i < 4; ++i)
        b[2 + i] = bytes[i];
}

void extern_device::unpack(byte_t const* b)
{
    type_ = tagged_enum<protocol_type_definition>(get_bit(b[0], 0) ? 2 : 1);
    net_type_ = get_bit(b[0], 1) ? lan : bus;
    enabled_ = get_bit(b[0], 7);
    addr_ = b[1] + 1u;
    ip_ = boost::asio::ip::address_v4({b[2], b[3], b[4], b[5]});
}

bool operator==(extern_device const& a, extern_device const& b)
{
    return a.enabled_ == b.enabled_ && a.ip_ == b.ip_ && a.addr_ == b.addr_ && a.net_type_ == b.net_type_
        && a.type_ == b.type_;
}

void extern_device::do_save(s11n::storage& node) const
{
    node.put(L"ext_is_enabled", enabled_);
    node.put(L"ext_ip", utf8_to_utf16(ip_.to_string()), true);
    node.put(L"ext_addr", addr_);
    node.put(L"ext_net_type", int(net_type_));
    put_enum(node, L"ext_ptype", type_);
}

void extern_device::do_load(s11n::storage const& node)
{
    node.get(L"ext_is_enabled", enabled_);
    std::wstring ip;
    if (node.get(L"ext_ip", ip)) {
        boost::system::error_code ec;
        auto const a = boost::asio::ip::make_address_v4(utf16_to_utf8(ip), ec);
        ip_ = ec ? boost::asio::ip::address_v4() : a;
    }
    node.get(L"ext_addr", addr_);
    int net = 0;
    node.get(L"ext_net_type", net);
    net_type_ = net != 0 ? lan : bus;
    get_enum(node, L"ext_ptype", type_);
}

void extern_device::do_validate(validator& v) const
{
    if (!enabled_)
        return;
    unsigned const type = effective_type(model_of(v.dev()).master_type());
    int const cause = int(num()) + 6;
    if (type == 1)
        scale(1.f, 31.f).check(*this, v, float(addr_), L"Значение сетевого номера протокола КОРБАС", cause,
                               record::error);
    else
        scale(1.f, 255.f).check(*this, v, float(addr_), L"Значение сетевого номера протокола MODBUS", cause,
                                record::error);
}

extern_devices::extern_devices()
{
    for (unsigned i = 0; i < MAX_EXT_DEVICES; ++i)
        d_[i].set_num(i);
}

extern_devices::extern_devices(extern_devices const& o) : unit(o)
{
    for (unsigned i = 0; i < MAX_EXT_DEVICES; ++i) {
        d_[i] = o.d_[i];
        d_[i].set_num(i);
    }
}

extern_devices& extern_devices::operator=(extern_devices const& o)
{
    for (unsigned i = 0; i < MAX_EXT_DEVICES; ++i)
        d_[i] = o.d_[i];
    return *this;
}

bool operator==(extern_devices const& a, extern_devices const& b)
{
    for (unsigned i = 0; i < extern_devices::MAX_EXT_DEVICES; ++i)
        if (!(a.d_[i] == b.d_[i]))
            return false;
    return true;
}

void extern_devices::do_save(s11n::storage& node) const
{
    for (auto const& d : d_)
        d.save(node.put_child(L"extern_device"));
}

void extern_devices::do_load(s11n::storage const& node)
{
    unsigned i = 0;
    for (auto it = node.begin(); it != node.end() && i < MAX_EXT_DEVICES; ++it)
        if (it->name() == L"extern_device")
            d_[i++].load(*it);
}

void extern_devices::do_validate(validator& v) const
{
    for (auto const& d : d_)
        d.validate(v);
}

} // namespace ORDIK_MODULE_NS
