#include "family53/modbus_chan.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"

#include <stdexcept>

namespace kit::family53 {

modbus_chan::modbus_chan(bool is_dsc)
    : is_dsc_(is_dsc), addr_space_(is_dsc ? modbus_addr_space_definition::coils : modbus_addr_space_definition::holding)
{}

// Byte 0: the bus address - 1 or the network link (by hand); byte 1: bits 0-1 the space within the
// kind, 3-4 (or 7) the byte order, 7 the network (by hand), 5 the data type, 6 group polling off;
// bytes 2-3 the register. The page sets the data type, byte order and group polling of register
// values only.
auto const& modbus_chan::field_list()
{
    using namespace fields;
    auto analog = [](modbus_chan const& c) { return !c.is_dsc_; };
    auto on_bus = [](modbus_chan const& c) { return !c.ethernet_; };
    auto on_net = [](modbus_chan const& c) { return c.ethernet_; };
    auto save_int = [](s11n::storage& node, wchar_t const* key, auto v) { node.put(key, int(v)); };
    auto load_int = [](s11n::storage const& node, wchar_t const* key, auto& v) {
        int x = int(v);
        if (node.get(key, x))
            v = std::remove_reference_t<decltype(v)>(x);
    };
    auto load_net = [](s11n::storage const& node, wchar_t const* key, bool& v) {
        int x = 0;
        node.get(key, x);
        v = x == 1;
    };
    auto save_order = [](modbus_chan const& c, s11n::storage& node) {
        if (!c.is_dsc_)
            node.put(L"byteorder", c.byteorder_);
    };
    auto load_order = [](modbus_chan& c, s11n::storage const& node) {
        if (!c.is_dsc_)
            node.get(L"byteorder", c.byteorder_);
    };
    static auto const list = make(
        field(L"net_type", &modbus_chan::ethernet_).named(L"Тип подключения").stored(save_int, load_net),
        field(L"net_link", &modbus_chan::net_link_).named(L"IP-узел").stored(save_int, load_int).when(on_net),
        field(L"net_addr", &modbus_chan::net_addr_).named(L"Адрес на шине").stored(save_int, load_int).when(on_bus),
        field(L"addr_space", &modbus_chan::addr_space_).named(L"Группа"),
        field(L"addr", &modbus_chan::addr_).named(L"Адрес регистра").at(u16{2}).stored(save_int, load_int),
        field(L"data_type", &modbus_chan::data_type_).named(L"Тип данных").at(bits{1, 5}).when(analog),
        field(L"group_scan_disabled", &modbus_chan::group_scan_disabled_)
            .named(L"Отключить групповой опрос")
            .at(bits{1, 6})
            .when(analog),
        by_hand(save_order, load_order), field(nullptr, &modbus_chan::byteorder_).named(L"Порядок байт").when(analog));
    return list;
}

std::vector<fields::entry_view<modbus_chan>> modbus_chan::field_views()
{
    using namespace fields;
    auto out = views<modbus_chan>(field_list());
    // The byte order is kept by hand, for register values only.
    static auto const order =
        make(field(L"byteorder", &modbus_chan::byteorder_).named(L"Порядок байт").when([](modbus_chan const& c) {
            return !c.is_dsc_;
        }));
    for (auto& v : views<modbus_chan>(order))
        out.push_back(std::move(v));
    return out;
}

void modbus_chan::pack(void* entry, unsigned size, bool new_format) const
{
    if (size < ENTRY_SIZE)
        throw std::length_error("modbus_chan");
    auto* r = static_cast<byte_t*>(entry);
    unsigned const order = checked(byteorder_);
    r[0] = ethernet_ ? net_link_ : byte_t(net_addr_ - 1);
    put_bits(r[1], 0, 2, unsigned(record_space().value()) - (is_dsc_ ? 0u : 2u));
    field_list().pack(*this, r);
    if (new_format) {
        put_bits(r[1], 3, 2, order);
        put_bit(r[1], 7, ethernet_);
    } else {
        put_bit(r[1], 7, order != 0);
    }
}

void modbus_chan::unpack(void const* entry, unsigned size, bool new_format)
{
    if (size < ENTRY_SIZE)
        throw std::length_error("modbus_chan");
    auto const* r = static_cast<byte_t const*>(entry);
    if (new_format) {
        ethernet_ = get_bit(r[1], 7);
        byteorder_ = tagged_enum<protocol_byteorder_definition>(get_bits(r[1], 3, 2));
    } else {
        ethernet_ = false;
        byteorder_ = tagged_enum<protocol_byteorder_definition>(unsigned(get_bit(r[1], 7)));
    }
    net_link_ = ethernet_ ? r[0] : 0;
    net_addr_ = ethernet_ ? 0 : std::uint8_t(r[0] + 1);
    addr_space_ = tagged_enum<modbus_addr_space_definition>(unsigned(get_bit(r[1], 0)) + (is_dsc_ ? 0u : 2u));
    field_list().unpack(*this, r);
}

void modbus_chan::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void modbus_chan::load(s11n::storage const& node)
{
    field_list().load(*this, node);
    // A space of the other kind, which older documents may hold, is the one the controller polls.
    addr_space_ = record_space();
}

bool operator==(modbus_chan const& a, modbus_chan const& b)
{
    return a.is_dsc_ == b.is_dsc_ && modbus_chan::field_list().equal(a, b);
}

} // namespace kit::family53
