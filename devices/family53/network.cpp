/*
 * Moves the bus's IP links between objects, device memory and saved documents, and describes,
 * saves and validates the controller's network settings that contain them. The links have their
 * own fixed record, whose spare slot bytes carry the MAC address on some firmware, so packing and
 * unpacking must be given the same profile and version. The other settings go through one field
 * list, which drives saving, loading, comparison and the views given to tools. Validation takes
 * its limits, supported features and cause numbers from the device under validation.
 */
#include "family53/network.hpp"
#include "family53/layout_fields.hpp"

#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "model/port_fields.hpp"

#include <boost/format.hpp>
#include "model/storage.hpp"
#include "model/verify_items.hpp"
#include "common/device.hpp"
#include "common/text.hpp"
#include "common/utility.hpp"
#include "model/scale.hpp"
#include "family53/family_device.hpp"

#include <boost/format.hpp>

#include <vector>

namespace kit::family53 {

namespace {

using nmd = network_mode_definition;
nmd::entry const mode_rows[] = {
    {nmd::full, {L"full", L"Компьютер"}},
    {nmd::simple, {L"simple", L"Контроллер"}},
};

using record_type = unit::validator::record::type_t;

// Gives the upper-level port address 1, the lowest address that network_settings::do_validate
// accepts.
protocol::params master_defaults()
{
    protocol::params p;
    p.set_addr(1);
    return p;
}

} // namespace

// Returns the first row and the position past the last one. The end follows the size of mode_rows,
// so a new row needs no change here.
std::pair<nmd::entry const*, nmd::entry const*> network_mode_definition::all()
{
    return {mode_rows, mode_rows + std::size(mode_rows)};
}

// Links -------------------------------------------------------------------------------------------

std::wstring link::name() const
{
    return (boost::wformat(L"%s (#%d)") % utf8_to_utf16(ip_.to_string()) % addr_).str();
}

// Writes only bytes 0-4. Byte 5 of the slot belongs to link_list::pack, which sets it after this
// call.
void link::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    put_ip(r, ip_);
    r[4] = byte_t(addr_);
}

void link::unpack(void const* record, unsigned)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    ip_ = get_ip(r);
    addr_ = r[4];
}

void link::do_save(s11n::storage& node) const
{
    put_address(node, L"ip", ip_);
    node.put(L"addr", addr_);
}

void link::do_load(s11n::storage const& node)
{
    get_address(node, L"ip", ip_);
    node.get(L"addr", addr_);
}

// Tests run from the outside in, and the first failure ends the check, so one bad reference gives
// at most one message. An index past the end always fails, but it is reported only if the module's
// profile asks for it; index 8 is then shown as device 9. That test has to come first because
// links_ is indexed further down.
bool link_list::check(unit const& source, validator& v, bool supported, unsigned index, int cause) const
{
    if (index >= MAX_LINKS) {
        if (module_profile().link_index_error)
            v.check(false, (boost::wformat(L"IP-устройство %d не существует") % (index + 1)).str(), &source, cause);
        return false;
    }
    if (!supported)
        return v.check(false, L"IP-устройства не поддерживаются", &source, cause);
    link const& l = links_[index];
    // Both results are worked out here, but the IP address is judged first: a link with a bad IP
    // address and address 0 gets only the message about the IP address.
    bool const ok_ip = is_valid_ip(utf8_to_utf16(l.ip().to_string()));
    bool const ok_addr = l.addr() >= 1 && l.addr() <= 255;
    if (!ok_ip)
        return v.check(false, L"IP-устройство не задано: недопустимый IP-адрес", &source, cause);
    return v.check(ok_addr, L"IP-устройство не задано: адрес устройства должен быть в диапазоне [1 .. 255]", &source,
                   cause);
}

namespace {

// Firmware from the MAC gate up to the newest layout keeps the MAC address in byte 5 of the first
// six link slots; the newest layout keeps it in the general block.
bool mac_in_links(family_profile const& prof, firmware_version const& ver)
{
    return ver.is_from(prof.gates.mac) && !ver.is_from(prof.new_gate);
}

} // namespace

// Fills all 48 bytes of the record. Each link writes its five bytes, then byte 5 of the slot gets
// either one MAC byte or 0. For example, slot 2 starts at offset 12, so mac[2] goes to offset 17.
// Slots past the MAC's length get 0 there, as do all slots when the version keeps the MAC
// elsewhere.
void link_list::pack(byte_t* r, family_profile const& prof, firmware_version const& ver) const
{
    auto const mac = mac_.to_bytes();
    for (unsigned i = 0; i < MAX_LINKS; ++i) {
        links_[i].pack(r + link::SLOT_SIZE * i, link::SLOT_SIZE);
        r[link::SLOT_SIZE * i + 5] = i < MAX_MAC_BYTES && mac_in_links(prof, ver) ? mac[i] : 0;
    }
}

// Collects the spare byte of the leading slots in any case, and decides only after the loop
// whether those bytes are a MAC address.
void link_list::unpack(byte_t const* r, family_profile const& prof, firmware_version const& ver)
{
    std::array<unsigned char, MAX_MAC_BYTES> mac{};
    for (unsigned i = 0; i < MAX_LINKS; ++i) {
        links_[i].unpack(r + link::SLOT_SIZE * i, link::SLOT_SIZE);
        if (i < MAX_MAC_BYTES)
            mac[i] = r[link::SLOT_SIZE * i + 5];
    }
    // There are three outcomes. Versions that keep the MAC in the slots take the collected bytes.
    // Versions before the MAC gate reset it to the default, unless the profile says an unread MAC
    // is kept. From the newest layout on, mac_ is left as it was, because the slots say nothing
    // about it and overwriting it would lose a value obtained elsewhere.
    if (mac_in_links(prof, ver))
        mac_ = s_mac_address(mac);
    else if (!ver.is_from(prof.new_gate) && !prof.mac_kept_unread)
        mac_ = s_mac_address();
}

void link_list::do_write(protocol& p) const
{
    family_device const& d = family_of(p);
    std::vector<byte_t> record(RECORD_SIZE, 0);
    pack(record.data(), d.profile(), d.ver());
    p.write_mem(d.addr(d.profile().memory.links), record);
}

// The layout is chosen by the connected device's profile and version, as in do_write, so a record
// is read back under the same rule by which it was written.
void link_list::do_read(protocol& p)
{
    family_device const& d = family_of(p);
    std::vector<byte_t> record(RECORD_SIZE, 0);
    p.read_mem(d.addr(d.profile().memory.links), record);
    unpack(record.data(), d.profile(), d.ver());
}

void link_list::do_verify(protocol& p) const
{
    // A fresh list receives the device's links, so the object being verified stays unchanged.
    link_list ctrl;
    ctrl.read(p);
    verify_items(
        *this, MAX_LINKS, [&](unsigned i) { return links_[i] == ctrl.links_[i]; },
        [&](unsigned i) { return links_[i].name(); });
}

void link_list::do_save(s11n::storage& node) const
{
    // The MAC address is saved beside the links with no version test, unlike in the device record,
    // where its place depends on the firmware.
    links_.save(node, L"link");
    put_mac(node, L"mac_addr", mac_);
}

void link_list::do_load(s11n::storage const& node)
{
    links_.load(node, L"link", *this);
    get_mac(node, L"mac_addr", mac_);
}

// Network settings --------------------------------------------------------------------------------

network_settings::network_settings()
    : master_(master_defaults()),
      tcp_mask_(parse_address(L"255.255.255.000")),
      tcp_gate_(default_lan()),
      sntp_ip_(default_lan())
{}

// The list is static and built on the first call, whereas the conditions are functions that ask
// about the profile when they are run. The acknowledgement and the time synchronisation share one
// profile flag, so a layout has both or neither. The links enter as a nested object with their own
// save and load. A setting left out of this list would be missing from the saved document and from
// operator==.
auto const& network_settings::field_list()
{
    using namespace fields;
    // The network mode, acknowledgement and time synchronisation, on layouts that keep them.
    auto const [mode_save, mode_load] = stored_where(&family_profile::network_mode);
    auto const kept = [](network_settings const&) { return has(&family_profile::network_mode); };
    auto const [ack_save, ack_load] = stored_where(&family_profile::ack_and_sync);
    auto const ack_kept = [](network_settings const&) { return has(&family_profile::ack_and_sync); };
    static auto const list =
        make(port(L"net_params", &network_settings::master_), own_host(&network_settings::master_),
             held_byteorder(&network_settings::master_), port(L"bus_params", &network_settings::bus_),
             field(L"net_mode", &network_settings::mode_)
                 .named(L"Устройство верхнего уровня")
                 .stored(mode_save, mode_load)
                 .when(kept),
             field(L"ack_net", &network_settings::ack_)
                 .named(L"Квитирование сетевых устройств")
                 .stored(ack_save, ack_load)
                 .when(ack_kept),
             field(L"time_sync", &network_settings::time_sync_)
                 .named(L"Синхронизация времени устройств")
                 .stored(ack_save, ack_load)
                 .when(ack_kept),
             object(L"links", &network_settings::links_),
             field(L"tcp_mask", &network_settings::tcp_mask_).named(L"Маска").stored(put_address, get_address),
             field(L"tcp_gate", &network_settings::tcp_gate_).named(L"Шлюз").stored(put_address, get_address),
             field(L"use_sntp", &network_settings::use_sntp_).named(L"Использовать sntp"),
             field(L"sntp_ip", &network_settings::sntp_ip_).named(L"IP-адрес сервера").stored(put_address, get_address),
             field(L"time_zone", &network_settings::time_zone_).named(L"Часовой пояс (UTC)"));
    return list;
}

// Passes the list's views on in their order, except that the links entry is preceded by views of
// its parts: the first link's IP address, its device address, then the MAC address. A tool thus
// sees the single values before the object that holds them.
std::vector<fields::entry_view<network_settings>> network_settings::field_views()
{
    std::vector<fields::entry_view<network_settings>> out;
    auto all = fields::views<network_settings>(field_list());
    see_own_host(all, L"net_params");
    see_held_byteorder(all, L"net_params");
    for (auto& v : all) {
        if (v.key != L"links") {
            out.push_back(std::move(v));
            continue;
        }
        // The links keep themselves by hand; of them the first one's IP address, octet by octet,
        // and its device address are seen, as its slot holds them, and the MAC address byte by byte.
        auto add_parts = [&out]<class M>(std::wstring const& key, auto get, auto set) {
            for (auto& e : fields::part_views<M, network_settings>(key, get, set)) {
                e.placed = true;
                out.push_back(std::move(e));
            }
        };
        // M occurs in no parameter of the lambda and cannot be deduced, so each call names the
        // type explicitly.
        add_parts.template operator()<ipv4>(
            L"links/link/ip", [](network_settings const& n) { return n.links_[0].ip(); },
            [](network_settings& n, ipv4 a) { n.links_[0].set_ip(a); });
        // The device address is one number with no parts, so its view is filled in by hand.
        // Numbers travel as double; set_number drops a fraction and needs a value that is not
        // negative, since converting a negative double to unsigned is undefined.
        fields::entry_view<network_settings> a;
        a.key = L"links/link/addr";
        a.kind = fields::entry_kind::whole;
        a.high = 255;
        a.placed = true;
        a.number = [](network_settings const& n) { return double(n.links_[0].addr()); };
        a.set_number = [](network_settings& n, double x) { n.links_[0].set_addr(unsigned(x)); };
        out.push_back(std::move(a));
        add_parts.template operator()<s_mac_address>(
            L"links/mac_addr", [](network_settings const& n) { return n.links_.mac_addr(); },
            [](network_settings& n, s_mac_address const& m) { n.links_.set_mac_addr(m); });
        out.push_back(std::move(v));
    }
    return out;
}

bool operator==(network_settings const& a, network_settings const& b)
{
    return network_settings::field_list().equal(a, b);
}

void network_settings::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void network_settings::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Reports problems without changing any setting. Checks for features the device lacks are skipped,
// and the groups nest: mask, gateway and SNTP server are looked at only if TCP is supported too,
// and the MAC address only where links are. The time zone is stored unsigned but tested as an int,
// so a wrapped 4294967293 counts as -3 and lies within the range.
void network_settings::do_validate(validator& v) const
{
    family_device const& d = family_of(v.dev());
    network_causes const& cause = d.profile().net_causes;
    scale(1, 31).check(*this, v, float(master_.addr()), L"Значение сетевого номера", cause.number, record_type::error);
    check_port_type(master_, *this, v, cause.number);
    bool const sync = d.profile().ack_and_sync;
    if (sync)
        scale(0, 75).check(*this, v, float(time_sync_), L"Период синхронизации времени устройств", cause.sync,
                           record_type::error);
    if (d.is_tcp_supported()) {
        check(v, !master_.tcp_host().is_unspecified(), L"Не задан TCP/IP адрес", cause.tcp, record_type::warning);
        // These are the parameters of the device itself, as opposed to the settings being
        // validated. When it is reached over TCP, a different address in the settings gives a
        // warning that the controller's address will change.
        protocol::params const& own = v.dev().params();
        if (own.is_tcp_avail() && own.use_tcp())
            check(v, own.tcp_host() == master_.tcp_host(), L"Изменяется IP-адрес контроллера", cause.tcp,
                  record_type::warning);
        if (d.is_sntp_supported()) {
            check(v, !tcp_mask_.is_unspecified(), L"Не задана маска", cause.mask, record_type::warning);
            check(v, !tcp_gate_.is_unspecified(), L"Не задан шлюз", cause.gate, record_type::warning);
            if (use_sntp_)
                check(v, !sntp_ip_.is_unspecified(), L"Не задан sntp сервер", cause.sntp, record_type::warning);
        }
    }
    // The record keeps the time zone in a signed byte.
    check_range(int(time_zone_), -128, 127, *this, v, L"Часовой пояс (UTC)", cause.zone);
    if (d.is_links_supported()) {
        links_.validate(v);
        if (d.is_mac_supported())
            check_mac(links_.mac_addr(), *this, v, cause.mac);
    }
    // The record keeps the period in steps of 5 minutes on every bus.
    if (sync)
        check(v, time_sync_ % 5 == 0, L"Синхронизация времени устройств должна быть кратна 5 мин", cause.sync);
}

} // namespace kit::family53
