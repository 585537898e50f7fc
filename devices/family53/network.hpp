#pragma once
// Network settings of a controller (its upper-level port, the bus, TCP/IP, SNTP) and the IP
// devices it reaches on the bus, with its MAC address.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/net_fields.hpp"
#include "model/numbered_items.hpp"
#include "common/mac_address.hpp"
#include "common/protocol_params.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/profile.hpp"

#include <string>
#include <utility>

namespace kit::family53 {

// What sits above the controller on the upper level.
struct network_mode_definition {
    enum value_type { full, simple };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// One IP device of the bus.
class link : public unit {
public:
    static constexpr unsigned SLOT_SIZE = 6;

    // "10.0.0.5 (#3)".
    std::wstring name() const override;

    ipv4 ip() const { return ip_; }
    void set_ip(ipv4 a) { ip_ = a; }
    // The device's address in the bus protocol, 1-255.
    unsigned addr() const { return addr_; }
    void set_addr(unsigned v) { addr_ = v; }
    bool empty() const { return ip_.is_unspecified() || addr_ == 0; }

    // The first 5 bytes of a slot: the address octets, then the device address.
    void pack(void* record, unsigned len) const;
    void unpack(void const* record, unsigned len);

    friend bool operator==(link const& a, link const& b) { return a.ip_ == b.ip_ && a.addr_ == b.addr_; }

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator&) const override {}

private:
    ipv4 ip_;
    unsigned addr_ = 1;
};

class link_list : public unit {
public:
    static constexpr unsigned MAX_LINKS = 8;
    static constexpr unsigned MAX_MAC_BYTES = s_mac_address::BYTE_CNT;
    static constexpr unsigned RECORD_SIZE = link::SLOT_SIZE * MAX_LINKS;

    std::wstring name() const override { return L"IP-устройства"; }

    unsigned size() const { return MAX_LINKS; }
    link& operator[](unsigned i) { return links_[i]; }
    link const& operator[](unsigned i) const { return links_[i]; }
    s_mac_address const& mac_addr() const { return mac_; }
    void set_mac_addr(s_mac_address const& m) { mac_ = m; }

    // A reference to link `index` made by `source`: "IP-устройства не поддерживаются" when the
    // firmware lacks them, else the link must have an IP address and a device address 1-255.
    bool check(unit const& source, validator& v, bool supported, unsigned index, int cause) const;

    // The 48-byte record of a configuration of that version; from the record, the MAC only where
    // that version keeps it there.
    void pack(byte_t* record, family_profile const& prof, firmware_version const& ver) const;
    void unpack(byte_t const* record, family_profile const& prof, firmware_version const& ver);

    friend bool operator==(link_list const& a, link_list const& b) { return a.links_ == b.links_ && a.mac_ == b.mac_; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator&) const override {}

private:
    numbered_items<link, MAX_LINKS> links_;
    s_mac_address mac_;
};

// The port settings, network mode, clock synchronisation, TCP/IP, SNTP and the links; the
// general settings block carries them (general::do_read, general::do_write).
class network_settings : public unit {
public:
    network_settings();

    std::wstring name() const override { return L"Настройки связи"; }

    // The upper-level port: protocol, network address, line, byte order, the controller's IP address.
    protocol::params const& master() const { return master_; }
    void set_master(protocol::params const& p) { master_ = p; }
    // The bus: protocol and line.
    protocol::params const& bus() const { return bus_; }
    void set_bus(protocol::params const& p) { bus_ = p; }
    tagged_enum<network_mode_definition> mode() const { return mode_; }
    void set_mode(tagged_enum<network_mode_definition> v) { mode_ = v; }
    bool is_ack() const { return ack_; }
    void set_ack(bool on) { ack_ = on; }
    // Minutes between clock synchronisations of the network devices; 0 none.
    unsigned time_sync() const { return time_sync_; }
    void set_time_sync(unsigned v) { time_sync_ = v; }
    link_list const& links() const { return links_; }
    link_list& links() { return links_; }
    void set_links(link_list const& l) { links_ = l; }
    ipv4 tcp_mask() const { return tcp_mask_; }
    void set_tcp_mask(ipv4 a) { tcp_mask_ = a; }
    ipv4 tcp_gate() const { return tcp_gate_; }
    void set_tcp_gate(ipv4 a) { tcp_gate_ = a; }
    bool is_use_sntp() const { return use_sntp_; }
    void set_use_sntp(bool on) { use_sntp_ = on; }
    ipv4 sntp_ip() const { return sntp_ip_; }
    void set_sntp_ip(ipv4 a) { sntp_ip_ = a; }
    // Whole hours east of UTC.
    unsigned time_zone() const { return time_zone_; }
    void set_time_zone(unsigned v) { time_zone_ = v; }

    friend bool operator==(network_settings const& a, network_settings const& b);

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<network_settings>> field_views();

private:
    protocol::params master_;
    protocol::params bus_;
    tagged_enum<network_mode_definition> mode_;
    bool ack_ = false;
    unsigned time_sync_ = 0;
    link_list links_;
    ipv4 tcp_mask_;
    ipv4 tcp_gate_;
    bool use_sntp_ = false;
    ipv4 sntp_ip_;
    unsigned time_zone_ = 3;
};

} // namespace kit::family53
