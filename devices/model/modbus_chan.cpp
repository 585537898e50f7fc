#include "model/modbus_chan.hpp"
#include "model/bytes.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"

namespace kit {

namespace {

tagged_enum_entry<modbus_addr_space_definition::value_type, default_tag_type> const space_rows[] = {
    {modbus_addr_space_definition::coils, {L"0x1", L"0x1"}},
    {modbus_addr_space_definition::inputs, {L"0x2", L"0x2"}},
    {modbus_addr_space_definition::holding, {L"0x3", L"0x3"}},
    {modbus_addr_space_definition::input_regs, {L"0x4", L"0x4"}},
};

} // namespace

modbus_addr_space_definition::range modbus_addr_space_definition::all()
{
    return table_range(space_rows);
}
modbus_addr_space_definition::range modbus_addr_space_definition::dsc()
{
    return {space_rows, space_rows + 2};
}
modbus_addr_space_definition::range modbus_addr_space_definition::an()
{
    return {space_rows + 2, space_rows + 4};
}

auto modbus_data_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                     tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {real, {L"real", L"Вещественный"}},
        {integer, {L"int", L"Целый"}},
    };
    return table_range(rows);
}

tagged_enum<modbus_addr_space_definition> modbus_chan::record_space() const
{
    using M = modbus_addr_space_definition;
    if (is_dsc_)
        return addr_space_.value() != M::coils ? M::inputs : M::coils;
    return addr_space_.value() != M::holding ? M::input_regs : M::holding;
}

void modbus_chan::pack(std::uint8_t& flags, std::uint16_t& address) const
{
    unsigned const space = checked(addr_space_), order = checked(byteorder_);
    unsigned const first = is_dsc_ ? modbus_addr_space_definition::coils : modbus_addr_space_definition::holding;
    put_bit(flags, 0, space != first);
    put_bit(flags, 1, !is_dsc_);
    put_bits(flags, 2, 2, order);
    put_bit(flags, 5, data_type_.value() != modbus_data_type_definition::real);
    put_bit(flags, 6, group_scan_disabled_);
    put_bit(flags, 7, recalc_scale_);
    address = addr_;
}

void modbus_chan::unpack(std::uint8_t const& flags, std::uint16_t const& address)
{
    is_dsc_ = !get_bit(flags, 1);
    addr_space_ = tagged_enum<modbus_addr_space_definition>(get_bits(flags, 0, 2));
    data_type_ = tagged_enum<modbus_data_type_definition>(get_bit(flags, 5));
    byteorder_ = tagged_enum<protocol_byteorder_definition>(get_bits(flags, 2, 2));
    group_scan_disabled_ = get_bit(flags, 6);
    recalc_scale_ = get_bit(flags, 7);
    addr_ = address;
}

// A Modbus channel in documents. Its flags byte and address are placed by the external channel's
// record (pack); a discrete channel compares no data type, an integer one its rescaling, a real one
// its byte order. Spaces compare as the record keeps them (by hand), so a channel never given its
// kind's space still verifies after a write.
auto const& modbus_chan::field_list()
{
    using namespace fields;
    using D = modbus_data_type_definition;
    auto analog = [](modbus_chan const& c) { return !c.is_dsc_; };
    auto of_type = [](bool integer) {
        return
            [integer](modbus_chan const& c) { return !c.is_dsc_ && (c.data_type_.value() == D::integer) == integer; };
    };
    static auto const list =
        make(field(L"is_dsc", &modbus_chan::is_dsc_).named(L"Тип канала"),
             field(L"addr_space", &modbus_chan::addr_space_).named(L"Функция").uncompared(),
             field(L"addr", &modbus_chan::addr_).named(L"Адрес регистра"),
             field(L"data_type", &modbus_chan::data_type_).named(L"Тип данных").when(analog),
             field(L"byteorder", &modbus_chan::byteorder_).named(L"Порядок байт").when(of_type(false)),
             field(L"recalc_scale", &modbus_chan::recalc_scale_).named(L"Не пересчитывать шкалу").when(of_type(true)),
             field(L"group_scan_disabled", &modbus_chan::group_scan_disabled_).named(L"Отключить групповой опрос"));
    return list;
}

std::vector<fields::entry_view<modbus_chan>> modbus_chan::field_views()
{
    return fields::views<modbus_chan>(field_list());
}

void modbus_chan::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void modbus_chan::load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

bool operator==(modbus_chan const& a, modbus_chan const& b)
{
    return a.record_space() == b.record_space() && modbus_chan::field_list().equal(a, b);
}

} // namespace kit
