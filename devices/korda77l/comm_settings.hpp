#pragma once
// The communication settings of a КОРДА-77 group signalling controller: the input delays, the
// upper-level (ИНТЕРФЕЙС) and lower-level (ШИНА, LAN) protocol parameters, the controller's own IP
// address and the IP devices of the lower level.

#include "common/protocol_params.hpp"
#include "common/unit.hpp"
#include "family77/record_list.hpp"
#include "family77/signal_profile.hpp"
#include "korda77l/profile.hpp"
#include "model/delay.hpp"
#include "model/field_views.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class link : public list_entry {
public:
    using address = protocol::params::address;

    std::wstring name() const override;

    address ip() const { return ip_; }
    void set_ip(address a) { ip_ = a; }
    unsigned addr() const { return addr_; }
    void set_addr(unsigned a) { addr_ = a; }
    bool empty() const { return ip_.to_uint() == 0 || addr_ == 0; }

    friend bool operator==(link const& a, link const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<link>> field_views();

    // Records of owner with `cause` for each value the device's record cannot hold; true when it
    // holds them all.
    bool check_held(unit const& owner, validator& v, int cause) const;

private:
    friend struct link_records;
    static auto const& field_list();

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    address ip_;
    unsigned addr_ = 0;
};

struct link_records {
    static constexpr unsigned record_size = map.link_record;
    static constexpr wchar_t const* tag = L"link";
    // The address in bytes 0-3, the device number in byte 4.
    static void pack(link const& l, std::uint8_t* r);
    static void unpack(link& l, std::uint8_t const* r);
};

class link_list : public record_list<link_list, link, link_records, map.links> {
public:
    static constexpr unsigned MAX_LINKS = max_entries, RECORD_SIZE = link_records::record_size;

    explicit link_list(signal_profile const& p) : record_list(p.links_addr, MAX_LINKS) {}

    std::wstring name() const override { return L"IP-устройства"; }

    // The entries of a device, seen through the first.
    static std::vector<kit::fields::entry_view<link_list>> field_views();

    // An error of `u` with `cause` unless IP devices are allowed and device `index` has an
    // address and a device number.
    bool check(unit const& u, validator& v, bool allowed, unsigned index, int cause) const;
};

class comm_settings : public unit {
public:
    static constexpr unsigned BLOCK_SIZE = map.comm_block;
    // The cause of the record about IP device i's number the record cannot hold: LINK_CAUSE + i.
    static constexpr int LINK_CAUSE = 4;

    explicit comm_settings(signal_profile const& p);

    std::wstring name() const override { return L"Настройки связи"; }

    delays const& delays_on() const { return del_on_; }
    void set_delays_on(delays const& d) { del_on_ = d; }
    delays const& delays_off() const { return del_off_; }
    void set_delays_off(delays const& d) { del_off_ = d; }
    protocol::params const& master() const { return master_; }
    void set_master(protocol::params const& p) { master_ = p; }
    protocol::params const& bus() const { return bus_; }
    void set_bus(protocol::params const& p) { bus_ = p; }
    bool is_ack() const { return ack_; }
    void set_ack(bool on) { ack_ = on; }
    unsigned time_sync() const { return time_sync_; }
    void set_time_sync(unsigned v) { time_sync_ = v; }
    link_list const& links() const { return links_; }
    void set_links(link_list const& l) { links_ = l; }
    // The lower level speaks КОРБАС.
    bool is_korbus_bus() const;

    // The 13-byte block at the communication address.
    std::vector<unsigned char> pack() const;
    // Master and bus parameters over their own: what the block does not hold (the TCP host, the
    // bus address, the timeouts and byte order) stays.
    void unpack(std::vector<unsigned char> const& block, bool tcp_avail);
    // What the block, the controller's address and the IP devices carry.
    bool same_in_controller(comm_settings const& o) const;

    friend bool operator==(comm_settings const& a, comm_settings const& b);

    static std::vector<kit::fields::entry_view<comm_settings>> field_views();

private:
    friend struct comm_fields;

    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    signal_profile const* profile_;
    delays del_on_, del_off_;
    protocol::params master_, bus_;
    bool ack_ = false;
    unsigned time_sync_ = 0;
    link_list links_;
};

} // namespace korda77l
