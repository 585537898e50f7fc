/*
 * Converts external devices between members, documents and 6-byte controller records, and checks
 * that their settings can be stored and polled. One static field list drives saving, loading,
 * comparing and the regular part of the record, while the protocol flag and the IP address are
 * packed by hand around it. Validation first asks whether the record can hold a value, then, for
 * enabled devices, whether the protocol in effect accepts the address. The device list keeps all
 * its slots built and numbered, but saves, compares and validates only the first count_.
 */
#include "model/extern_device.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "model/model_device.hpp"
#include "model/names.hpp"
#include "model/scale.hpp"
#include "common/text.hpp"
#include "model/storage.hpp"

#include <boost/asio/ip/address.hpp>
#include <boost/format.hpp>

namespace kit {

using record = unit::validator::record;

std::wstring extern_device::name(unsigned number)
{
    return extern_device_name(number);
}

unsigned extern_device::effective_type(unsigned master_type) const
{
    // The choice matters for address checks: with master type 1 and own type 2, address 40 is out
    // of range on the bus (1..31) but fits on the LAN (1..255).
    return net_type_ != bus ? unsigned(type_.value()) : master_type;
}

// An external device in documents and its 6-byte record; the protocol flag of byte 0 and the
// address are converted by hand.
auto const& extern_device::field_list()
{
    using namespace fields;
    auto save_ip = [](s11n::storage& node, wchar_t const* key, boost::asio::ip::address_v4 const& a) {
        node.put(key, utf8_to_utf16(a.to_string()), true);
    };
    // A text that is no address gives the unspecified one.
    auto load_ip = [](s11n::storage const& node, wchar_t const* key, boost::asio::ip::address_v4& a) {
        std::wstring text;
        // Without the key the address keeps its present value.
        if (node.get(key, text)) {
            boost::system::error_code ec;
            auto const parsed = boost::asio::ip::make_address_v4(utf16_to_utf8(text), ec);
            a = ec ? boost::asio::ip::address_v4() : parsed;
        }
    };
    auto save_net = [](s11n::storage& node, wchar_t const* key, dev_net_type_t n) { node.put(key, int(n)); };
    auto load_net = [](s11n::storage const& node, wchar_t const* key, dev_net_type_t& n) {
        // Starts at 0 so that a get that stores nothing gives bus; any nonzero number reads as
        // lan.
        int net = 0;
        node.get(key, net);
        n = net != 0 ? lan : bus;
    };
    // Built once, on the first call, and shared by all devices. The entries without at(), the
    // address and the protocol, have no place in the record, so pack() and unpack() must handle
    // them. biased8 stores the address less one: 1 becomes 0 and 256 becomes 255.
    static auto const list = make(
        field(L"ext_is_enabled", &extern_device::enabled_).named(L"Внешнее устройство включено").at(bits{0, 7}),
        field(L"ext_ip", &extern_device::ip_).named(L"IP-адрес устройства").stored(save_ip, load_ip),
        field(L"ext_addr", &extern_device::addr_)
            .named(L"Адрес устройства в протоколах КОРБАС/MODBUS")
            .at(biased8{1, 1}),
        field(L"ext_net_type", &extern_device::net_type_).named(L"Разъем").stored(save_net, load_net).at(bits{0, 1}),
        field(L"ext_ptype", &extern_device::type_).named(L"Протокол"));
    return list;
}

std::vector<fields::entry_view<extern_device>> extern_device::field_views()
{
    auto out = fields::views<extern_device>(field_list());
    // The connector is a choice of two; the address stays as it is (a text that is no dotted
    // address reads as none).
    for (auto& v : out)
        if (v.key == L"ext_net_type") {
            v.kind = fields::entry_kind::choice;
            // The rows follow the enumeration's numbers, bus 0 and lan 1, and must stay in that
            // order.
            v.rows = {L"bus", L"lan"};
            v.number = [](extern_device const& d) { return double(d.net_type_); };
            v.set_number = [](extern_device& d, double x) { d.net_type_ = x != 0 ? lan : bus; };
        }
    return out;
}

void extern_device::pack(byte_t* b) const
{
    // Must come before the field list: this assigns the whole byte, while the list then sets only
    // bits 7 and 1 in it. An enabled MODBUS device on the LAN gives 0x01, then 0x83. After the
    // list, it would wipe both bits.
    b[0] = byte_t(unsigned(type_.value()) == 2 ? 0x01 : 0);
    field_list().pack(*this, b);
    auto const bytes = ip_.to_bytes();
    for (unsigned i = 0; i < 4; ++i)
        b[2 + i] = bytes[i];
}

void extern_device::unpack(byte_t const* b)
{
    field_list().unpack(*this, b);
    // One bit tells only two protocols apart, so a device packed with any type but 2 reads back as
    // 1.
    type_ = tagged_enum<protocol_type_definition>(get_bit(b[0], 0) ? 2 : 1);
    ip_ = boost::asio::ip::address_v4({b[2], b[3], b[4], b[5]});
}

bool operator==(extern_device const& a, extern_device const& b)
{
    // Compares the listed fields only; the device's number is not among them, so equal settings in
    // different slots are equal.
    return extern_device::field_list().equal(a, b);
}

void extern_device::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void extern_device::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void extern_device::do_validate(validator& v) const
{
    // Byte 0 tells MODBUS from КОРБАС only; any other protocol would be written as КОРБАС.
    unsigned const own = unsigned(type_.value());
    // Checked even for a disabled device or one on the bus, since pack() writes the protocol bit
    // regardless. On failure the address checks are skipped.
    if (!check(
            v, own == 1 || own == 2,
            (boost::wformat(L"Протокол %s не может храниться в контроллере: допустимы КОРБАС и MODBUS") % type_.title())
                .str(),
            int(num()) + 6))
        return;
    int const cause = int(num()) + 6;
    // The record keeps the address less one in a byte, whether the device is in use or not.
    if (!enabled_) {
        check(v, addr_ >= 1 && addr_ <= 256,
              (boost::wformat(L"Адрес %u не может храниться в контроллере: допустимы 1..256") % addr_).str(), cause);
        return;
    }
    // On the bus the master's protocol sets the range, so changing the master can make an
    // unchanged address invalid. The ranges are narrower than the byte: 256 can be stored but is
    // an error once the device is enabled.
    unsigned const type = effective_type(model_of(v.dev()).master_type());
    if (type == 1)
        scale(1.f, 31.f).check(*this, v, float(addr_), L"Значение сетевого номера протокола КОРБАС", cause,
                               record::error);
    else
        scale(1.f, 255.f)
            .check(*this, v, float(addr_), L"Значение сетевого номера протокола MODBUS", cause, record::error);
}

// A count above the capacity is cut: 12 gives 8. All slots get their numbers, including those past
// the count.
extern_devices::extern_devices(unsigned count) : count_(count < CAPACITY ? count : CAPACITY)
{
    for (unsigned i = 0; i < CAPACITY; ++i)
        d_[i].set_num(i);
}

extern_devices::extern_devices(extern_devices const& o) : unit(o), count_(o.count_)
{
    for (unsigned i = 0; i < CAPACITY; ++i) {
        d_[i] = o.d_[i];
        // Set again after the copy, so slot i carries number i whatever the assignment did with
        // it.
        d_[i].set_num(i);
    }
}

extern_devices& extern_devices::operator=(extern_devices const& o)
{
    // The count is taken over too, so assigning can change size().
    count_ = o.count_;
    for (unsigned i = 0; i < CAPACITY; ++i)
        d_[i] = o.d_[i];
    return *this;
}

bool operator==(extern_devices const& a, extern_devices const& b)
{
    // Lists of different length are never equal; slots past the count do not take part.
    if (a.count_ != b.count_)
        return false;
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.d_[i] == b.d_[i]))
            return false;
    return true;
}

void extern_devices::do_save(s11n::storage& node) const
{
    // Devices past count_ do not reach the document, whatever they hold.
    for (unsigned i = 0; i < count_; ++i)
        d_[i].save(node.put_child(L"extern_device"));
}

void extern_devices::do_load(s11n::storage const& node)
{
    load_list(node, L"extern_device", d_, count_, *this);
}

void extern_devices::do_validate(validator& v) const
{
    // Disabled devices are visited as well, because their protocol and address still have to fit
    // the record.
    for (unsigned i = 0; i < count_; ++i)
        d_[i].validate(v);
}

} // namespace kit
