#include "korda77l/comm_settings.hpp"
#include "korda77l/kit_names.hpp"
#include "model/fields/port_places.hpp"
#include "model/fields/record_places.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"
#include "model/bytes.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/port_fields.hpp"
#include "model/net_fields.hpp"
#include "model/scale.hpp"

#include <boost/format.hpp>

namespace korda77l {

namespace {

using type_def = protocol_type_definition;

bool is_modbus(protocol::params const& p)
{
    return p.type().value() == type_def::modbus;
}

// Type, rate, parity and stop bits of a port byte into p; what the byte does not hold stays.
void port_from_byte(protocol::params& p, unsigned char b)
{
    p.set_type(get_bit(b, 0) ? type_def::modbus : type_def::korbus);
    port_line_from(p, b);
}

bool same_line(protocol::params const& a, protocol::params const& b)
{
    return is_modbus(a) == is_modbus(b) && a.baud() == b.baud() && a.parity() == b.parity()
           && a.stopbits() == b.stopbits();
}

// Step counts and scales as the block holds them: 50 steps of 0.1 s are not 1 step of 5 s.
bool same_steps(delays const& a, delays const& b)
{
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i)
        if (a[i].count() != b[i].count() || a[i].is_coarse() != b[i].is_coarse())
            return false;
    return true;
}

} // namespace

// IP devices --------------------------------------------------------------------------------------

std::wstring link::name() const
{
    return (boost::wformat(L"%s (#%d)") % ip_.to_string().c_str() % addr_).str();
}

// A device in documents and its record; the address octets are packed by hand.
auto const& link::field_list()
{
    using namespace fields;
    auto save_ip = [](s11n::storage& node, wchar_t const* key, address const& a) {
        std::string const ip = a.to_string();
        node.put(key, std::wstring(ip.begin(), ip.end()));
    };
    // A text that is no address gives none.
    auto load_ip = [](s11n::storage const& node, wchar_t const* key, address& a) {
        std::wstring ip;
        if (node.get(key, ip)) {
            boost::system::error_code ec;
            address const parsed = boost::asio::ip::make_address_v4(std::string(ip.begin(), ip.end()), ec);
            a = ec ? address() : parsed;
        }
    };
    static auto const list = make(field(L"ip", &link::ip_).stored(save_ip, load_ip).named(L"IP-адрес"),
                                  field(L"addr", &link::addr_).at(u8{4}).named(L"Сетевой номер"));
    return list;
}

std::vector<fields::entry_view<link>> link::field_views()
{
    return fields::views<link>(field_list());
}

bool operator==(link const& a, link const& b)
{
    return link::field_list().equal(a, b);
}

void link::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

bool link::check_held(unit const& owner, validator& v, int cause) const
{
    return fields::check_held(field_list(), *this, owner, v, cause);
}

void link::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void link_records::pack(link const& l, std::uint8_t* r)
{
    put_ip(r, l.ip());
    link::field_list().pack(l, r);
}

void link_records::unpack(link& l, std::uint8_t const* r)
{
    l.set_ip(get_ip(r));
    link::field_list().unpack(l, r);
}

std::vector<fields::entry_view<link_list>> link_list::field_views()
{
    std::vector<fields::entry_view<link_list>> out;
    for (auto const& e : link::field_views())
        out.push_back(fields::view_detail::lift<link_list, link>(e, [](link_list& l) -> link& { return l[0]; },
                                                                 link_records::tag, {}));
    return out;
}

bool link_list::check(unit const& u, validator& v, bool allowed, unsigned index, int cause) const
{
    if (!allowed) {
        v.add({validator::record::error, L"IP-устройства не поддерживаются", &u, cause});
        return false;
    }
    if (index < MAX_LINKS && !(*this)[index].empty())
        return true;
    v.add({validator::record::error, L"IP-устройство не задано", &u, cause});
    return false;
}

// Communication settings --------------------------------------------------------------------------

// The settings in document order; the block, the controller's IP address and the IP devices are
// packed by hand.
struct comm_fields {
    static auto const& list()
    {
        using namespace fields;
        auto const line_of = [](protocol::params const& p) { return port_byte(p); };
        auto const line_from = [](byte_t b, protocol::params& p) { port_from_byte(p, b); };
        // The block keeps the controller's number less one.
        auto const addr_of = [](protocol::params const& p) { return p.addr() - 1; };
        auto const addr_from = [](byte_t b, protocol::params& p) { p.set_addr((unsigned char)(b + 1)); };
        static auto const l = make(
            object(L"del_on", &comm_settings::del_on_), object(L"del_off", &comm_settings::del_off_),
            port(L"net_params", &comm_settings::master_), port(L"bus_params", &comm_settings::bus_),
            field(L"ack_net", &comm_settings::ack_).named(L"Квитирование сетевых устройств"),
            field(L"time_sync", &comm_settings::time_sync_).named(L"Синхронизация времени устройств"),
            object(L"links", &comm_settings::links_),
            placed_only(&comm_settings::master_, port_whole(1, line_of, line_from), L"Параметры порта верхнего уровня"),
            placed_only(&comm_settings::master_, port_whole(0, addr_of, addr_from), L"Сетевой номер"),
            placed_only(&comm_settings::bus_, port_whole(2, line_of, line_from), L"Параметры порта шины"));
        return l;
    }
};

std::vector<fields::entry_view<comm_settings>> comm_settings::field_views()
{
    auto all = fields::views<comm_settings>(comm_fields::list());
    see_own_host(all, L"net_params");
    return all;
}

comm_settings::comm_settings(signal_profile const& p) : profile_(&p), links_(p)
{
    master_.set_addr(1);
    master_.set_baud(protocol_baud_definition::b2400);
    bus_.set_baud(protocol_baud_definition::b2400);
}

bool comm_settings::is_korbus_bus() const
{
    return bus_.type().value() == type_def::korbus;
}

std::vector<unsigned char> comm_settings::pack() const
{
    std::vector<unsigned char> b(BLOCK_SIZE, 0);
    comm_fields::list().pack(*this, b.data());
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        b[4 + i] = del_on_[i].count();
        b[8 + i] = del_off_[i].count();
        put_bit(b[12], int(i), del_on_[i].is_coarse());
        put_bit(b[12], int(4 + i), del_off_[i].is_coarse());
    }
    return b;
}

void comm_settings::unpack(std::vector<unsigned char> const& b, bool tcp_avail)
{
    comm_fields::list().unpack(*this, b.data());
    master_.set_tcp_avail(tcp_avail);
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        del_on_[i] = {b[4 + i], get_bit(b[12], int(i))};
        del_off_[i] = {b[8 + i], get_bit(b[12], int(4 + i))};
    }
    fields::name_unkept(*this, comm_fields::list(), *this, b.data(), unsigned(b.size()), [&](byte_t* again) {
        std::vector<unsigned char> const mine = pack();
        std::copy(mine.begin(), mine.end(), again);
    });
}

bool comm_settings::same_in_controller(comm_settings const& o) const
{
    return master_.addr() == o.master_.addr() && same_line(master_, o.master_) && same_line(bus_, o.bus_)
           && master_.tcp_host() == o.master_.tcp_host() && same_steps(del_on_, o.del_on_)
           && same_steps(del_off_, o.del_off_) && links_ == o.links_;
}

// The controller's own address is the block's, whether or not the program reaches it over TCP/IP.
bool operator==(comm_settings const& a, comm_settings const& b)
{
    return same_port(a.master_, b.master_) && a.master_.tcp_host() == b.master_.tcp_host()
           && same_steps(a.del_on_, b.del_on_) && same_steps(a.del_off_, b.del_off_) && same_port(a.bus_, b.bus_)
           && a.ack_ == b.ack_ && a.time_sync_ == b.time_sync_ && a.links_ == b.links_;
}

void comm_settings::do_write(protocol& p) const
{
    p.write_mem(profile_->comm_addr, pack());
    unsigned char ip[4];
    put_ip(ip, master_.tcp_host());
    p.write_mem(profile_->ip_addr, ip, 4);
    links_.write(p);
}

// The controller is reachable over TCP: its device's parameters say so, and its own address is
// read with the block.
void comm_settings::do_read(protocol& p)
{
    if (device* dev = p.dev()) {
        protocol::params params = dev->params();
        params.set_tcp_avail(true);
        dev->set_params(params);
    }
    std::vector<unsigned char> b(BLOCK_SIZE, 0);
    p.read_mem(profile_->comm_addr, b);
    unpack(b, true);
    unsigned char ip[4];
    p.read_mem(profile_->ip_addr, ip, 4);
    master_.set_tcp_host(get_ip(ip));
    link_list l(*profile_);
    l.read(p);
    links_ = l;
}

// What the controller keeps of the settings: documents keep ack, the synchronisation period and
// the port names and time-outs besides.
void comm_settings::do_verify(protocol& p) const
{
    comm_settings ctrl(*profile_);
    ctrl.read(p);
    if (!same_in_controller(ctrl))
        throw verify_error(*this, L"");
}

void comm_settings::do_save(s11n::storage& node) const
{
    comm_fields::list().save(*this, node);
}

void comm_settings::do_load(s11n::storage const& node)
{
    comm_fields::list().load(*this, node);
}

void comm_settings::do_validate(validator& v) const
{
    using type = validator::record::type_t;
    scale(1, 31).check(*this, v, float(master_.addr()), L"Значение сетевого номера", 1, type::error);
    check_port_type(master_, *this, v, 1);
    check_port_type(bus_, *this, v, 1);
    scale(0, 75).check(*this, v, float(time_sync_), L"Период синхронизации времени устройств", 2, type::error);
    v.check(master_.tcp_host().to_uint() != 0, L"Не задан TCP/IP адрес", this, 3, type::warning);
    for (unsigned i = 0; i < links_.size(); ++i)
        links_[i].check_held(*this, v, LINK_CAUSE + int(i));
}

} // namespace korda77l
