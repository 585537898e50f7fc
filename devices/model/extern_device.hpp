#pragma once
// The external devices whose values the external channels take: four, or as many as the module's
// controller polls.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "common/protocol_params.hpp"
#include "common/unit.hpp"

#include <boost/asio/ip/address_v4.hpp>

namespace kit {

class extern_device : public unit {
public:
    static constexpr unsigned DEVNUM_IP = 256;
    // Connectors: the controller's bus or the LAN.
    enum dev_net_type_t { bus = 0, lan = 1 };
    // Bytes of one device in the general settings record.
    static constexpr unsigned RECORD_SIZE = 6;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    boost::asio::ip::address_v4 ip() const { return ip_; }
    void set_ip(boost::asio::ip::address_v4 ip) { ip_ = ip; }
    unsigned addr() const { return addr_; }
    void set_addr(unsigned a) { addr_ = a; }
    tagged_enum<protocol_type_definition> type() const { return type_; }
    void set_type(tagged_enum<protocol_type_definition> t) { type_ = t; }
    dev_net_type_t net_type() const { return net_type_; }
    void set_net_type(dev_net_type_t t) { net_type_ = t; }

    std::wstring name() const override { return name(num()); }
    static std::wstring name(unsigned number);

    // The protocol type the device is polled with: its own on the LAN, the master's on the bus.
    unsigned effective_type(unsigned master_type) const;

    // The 6-byte form the general settings record carries.
    void pack(byte_t* b) const;
    void unpack(byte_t const* b);

    friend bool operator==(extern_device const& a, extern_device const& b);

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<extern_device>> field_views();

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    bool enabled_ = false;
    boost::asio::ip::address_v4 ip_;
    unsigned addr_ = 1;
    tagged_enum<protocol_type_definition> type_;
    dev_net_type_t net_type_ = bus;
};

class extern_devices : public unit {
public:
    static constexpr unsigned MAX_EXT_DEVICES = 4;
    // The most devices a controller polls.
    static constexpr unsigned CAPACITY = 8;

    explicit extern_devices(unsigned count = MAX_EXT_DEVICES);
    extern_devices(extern_devices const& o);
    extern_devices& operator=(extern_devices const& o);

    unsigned size() const { return count_; }
    extern_device& operator[](unsigned i) { return d_[i]; }
    extern_device const& operator[](unsigned i) const { return d_[i]; }

    std::wstring name() const override { return L"Внешние устройства"; }

    friend bool operator==(extern_devices const& a, extern_devices const& b);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    unsigned count_;
    extern_device d_[CAPACITY];
};

} // namespace kit
