#pragma once
// Where the controller finds one value on an external Modbus device.

#include "model/field_views.hpp"
#include "model/enums.hpp"
#include "common/protocol_params.hpp"

#include <cstdint>

namespace kit {

struct modbus_addr_space_definition {
    enum value_type { coils, inputs, holding, input_regs };
    using range = std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                            tagged_enum_entry<value_type, default_tag_type> const*>;
    static range all();
    // The tables of discrete values and of register values.
    static range dsc();
    static range an();
};

struct modbus_data_type_definition {
    enum value_type { real, integer };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

class modbus_chan {
public:
    // A register channel starts on the space its record reads back for a channel never given one.
    explicit modbus_chan(bool is_dsc = false)
        : is_dsc_(is_dsc),
          addr_space_(is_dsc ? modbus_addr_space_definition::coils : modbus_addr_space_definition::input_regs)
    {}

    bool is_dsc() const { return is_dsc_; }
    void set_dsc(bool on) { is_dsc_ = on; }
    tagged_enum<modbus_addr_space_definition> addr_space() const { return addr_space_; }
    void set_addr_space(tagged_enum<modbus_addr_space_definition> s) { addr_space_ = s; }
    std::uint16_t addr() const { return addr_; }
    void set_addr(std::uint16_t a) { addr_ = a; }
    tagged_enum<protocol_byteorder_definition> byteorder() const { return byteorder_; }
    void set_byteorder(tagged_enum<protocol_byteorder_definition> b) { byteorder_ = b; }
    tagged_enum<modbus_data_type_definition> data_type() const { return data_type_; }
    void set_data_type(tagged_enum<modbus_data_type_definition> t) { data_type_ = t; }
    bool group_scan_disabled() const { return group_scan_disabled_; }
    void set_group_scan_disabled(bool on) { group_scan_disabled_ = on; }
    bool recalc_scale() const { return recalc_scale_; }
    void set_recalc_scale(bool on) { recalc_scale_ = on; }

    // The address space as the record carries it: the first or second table of the value's kind.
    tagged_enum<modbus_addr_space_definition> record_space() const;

    // The flag byte (bit 4 kept) and the register address.
    void pack(std::uint8_t& flags, std::uint16_t& address) const;
    void unpack(std::uint8_t const& flags, std::uint16_t const& address);

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);

    friend bool operator==(modbus_chan const& a, modbus_chan const& b);

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<modbus_chan>> field_views();

private:
    bool is_dsc_;
    tagged_enum<modbus_addr_space_definition> addr_space_;
    std::uint16_t addr_ = 0;
    tagged_enum<protocol_byteorder_definition> byteorder_;
    tagged_enum<modbus_data_type_definition> data_type_;
    bool group_scan_disabled_ = false;
    bool recalc_scale_ = false;
};

} // namespace kit
