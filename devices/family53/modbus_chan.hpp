#pragma once
// The Modbus address of an input that the controller polls over Modbus: on its RS-485 bus or
// through a network link.

#include "model/bytes.hpp"
#include "model/field_views.hpp"
#include "model/modbus_chan.hpp"
#include "common/protocol_params.hpp"

#include <cstdint>
#include <vector>

namespace kit::family53 {

using ::kit::modbus_addr_space_definition;
using ::kit::modbus_data_type_definition;

class modbus_chan {
public:
    enum net_type_t { rs485 = 0, ethernet = 1 };
    static constexpr unsigned ENTRY_SIZE = 4;

    // Starts in the first space of the value's kind.
    explicit modbus_chan(bool is_dsc);

    bool is_dsc() const { return is_dsc_; }
    net_type_t net_type() const { return ethernet_ ? ethernet : rs485; }
    void set_net_type(net_type_t t) { ethernet_ = t == ethernet; }
    std::uint8_t net_link() const { return net_link_; }
    void set_net_link(std::uint8_t v) { net_link_ = v; }
    std::uint8_t net_addr() const { return net_addr_; }
    void set_net_addr(std::uint8_t v) { net_addr_ = v; }
    tagged_enum<modbus_addr_space_definition> addr_space() const { return addr_space_; }
    // The space the record keeps, the one the controller polls.
    tagged_enum<modbus_addr_space_definition> record_space() const
    {
        return tagged_enum<modbus_addr_space_definition>((unsigned(addr_space_.value()) & 1u) + (is_dsc_ ? 0u : 2u));
    }
    // Whether the space is one of the value's kind (the only ones the record holds).
    bool is_space_held() const { return record_space() == addr_space_; }
    void set_addr_space(tagged_enum<modbus_addr_space_definition> s) { addr_space_ = s; }
    std::uint16_t addr() const { return addr_; }
    void set_addr(std::uint16_t v) { addr_ = v; }
    tagged_enum<protocol_byteorder_definition> byteorder() const { return byteorder_; }
    void set_byteorder(tagged_enum<protocol_byteorder_definition> b) { byteorder_ = b; }
    tagged_enum<modbus_data_type_definition> data_type() const { return data_type_; }
    void set_data_type(tagged_enum<modbus_data_type_definition> t) { data_type_ = t; }
    bool group_scan_disabled() const { return group_scan_disabled_; }
    void set_group_scan_disabled(bool on) { group_scan_disabled_ = on; }

    // The 4-byte entry; `new_format` from the firmware that knows network links and byte orders.
    void pack(void* entry, unsigned size, bool new_format) const;
    void unpack(void const* entry, unsigned size, bool new_format);

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);

    friend bool operator==(modbus_chan const& a, modbus_chan const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<modbus_chan>> field_views();

private:
    static auto const& field_list();

    bool is_dsc_;
    bool ethernet_ = false;
    std::uint8_t net_link_ = 0;
    std::uint8_t net_addr_ = 1;
    tagged_enum<modbus_addr_space_definition> addr_space_;
    std::uint16_t addr_ = 0;
    tagged_enum<protocol_byteorder_definition> byteorder_;
    tagged_enum<modbus_data_type_definition> data_type_;
    bool group_scan_disabled_ = false;
};

} // namespace kit::family53
