#include "model/discrete_input.hpp"
#include "model/module_profile.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/text.hpp"

#include <boost/format.hpp>

#include <exception>
#include <vector>

namespace kit {

auto sensor_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {elect, {L"elect", L"Электроконтактный"}},
        {namur, {L"namur", L"NAMUR"}},
    };
    return table_range(rows);
}

auto ack_type_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {
        {none, {L"none", L"НЕТ"}},
        {kn1, {L"kn1", L"КН1"}},
        {kn2, {L"kn2", L"КН2"}},
    };
    auto const& own = module_profile().enums.ack_types;
    return own.empty() ? table_range(rows) : table_range(own);
}

discrete_input::discrete_input(discr_input_type dtype)
    : dtype_(dtype),
      made_(dtype),
      sensor_type_(dtype == 2 && module_profile().namur_inputs ? sensor_type_definition::namur
                                                               : sensor_type_definition::elect)
{
    set_enabled(dtype != 2 || !module_profile().namur_inputs);
}

// A discrete input's own fields. Buttons keep the toggle flag where other inputs keep the sensor
// type and contact sense (bit 5 of byte 33 either way, by hand); a signalling acknowledge sets the
// alarm bit of byte 22. The texts and the button lie where the module's record keeps them.
auto const& discrete_input::field_list()
{
    using namespace fields;
    auto button = [](discrete_input const& d) { return d.dtype_ == 1; };
    auto not_button = [](discrete_input const& d) { return d.dtype_ != 1; };
    auto save_int = [](s11n::storage& node, wchar_t const* key, discr_input_type v) { node.put(key, int(v)); };
    auto load_int = [](s11n::storage const& node, wchar_t const* key, discr_input_type& v) {
        int d = int(v);
        if (node.get(key, d))
            v = discr_input_type(d);
    };
    // The acknowledge where the module's record keeps it; a code past its table reads as the first.
    auto const butt_place = as(
        moves([](discrete_input const&) {
            ext_chan_places const& at = module_profile().input_record;
            return std::optional(bits{at.butt_byte, int(at.butt_bit), int(at.butt_bits)});
        }),
        [](tagged_enum<ack_type_definition> const& b) { return checked(b); },
        [](unsigned raw) { return tagged_enum<ack_type_definition>(raw); });
    static auto const list =
        make(field(L"dtype", &discrete_input::dtype_).named(L"Вид канала").stored(save_int, load_int),
             field(L"nz", &discrete_input::nz_).named(L"Тип контактов").when(not_button),
             field(L"limit", &discrete_input::limit_).at(bits{33, 0, 3}).named(L"Уставка"),
             field(L"limit_val", &discrete_input::limit_val_)
                 .named(L"Информационное значение уставки")
                 .at(text{27, 6, true})
                 .eq(text_eq(6)),
             field(L"moto", &discrete_input::moto_).named(L"Счетчик моточасов").at(bits{33, 6}),
             field(L"butt", &discrete_input::butt_).at(butt_place).named(L"Квитирование"),
             field(L"sensor_type", &discrete_input::sensor_type_).named(L"Тип датчика").when(not_button),
             field(L"on_text", &discrete_input::on_text_).named(L"Текст при включении").eq(text_eq(6)),
             field(L"off_text", &discrete_input::off_text_).named(L"Текст при отключении").eq(text_eq(6)),
             field(L"is_tumbler", &discrete_input::tumbler_).named(L"Тумблер (фиксация нажатия)").when(button));
    return list;
}

std::vector<fields::entry_view<discrete_input>> discrete_input::field_views()
{
    return fields::views_after<discrete_input>(input::field_views(), field_list());
}

bool discrete_input::do_eq(input const& o) const
{
    auto p = dynamic_cast<discrete_input const*>(&o);
    return p && input::do_eq(o) && field_list().equal(*this, *p);
}

void discrete_input::do_pack(byte_t* b, unsigned len) const
{
    unsigned const sensor = checked(sensor_type_);
    input::do_pack(b, len);
    field_list().pack(*this, b);
    ext_chan_places const& at = module_profile().input_record;
    fields::text{at.on_text, 6, true}.pack(b, on_text_);
    fields::text{at.off_text, 6, true}.pack(b, off_text_);
    if (dtype_ == 1) {
        put_bit(b[33], 5, tumbler_);
    } else {
        put_bit(b[33], 5, sensor != 0);
        put_bit(b[22], 6, nz_);
    }
    if (checked(butt_) != 0)
        put_bit(b[22], 4, true);
}

void discrete_input::do_unpack(byte_t const* b, unsigned len)
{
    input::do_unpack(b, len);
    field_list().unpack(*this, b);
    ext_chan_places const& at = module_profile().input_record;
    fields::text{at.on_text, 6, true}.unpack(b, on_text_);
    fields::text{at.off_text, 6, true}.unpack(b, off_text_);
    if (dtype_ == 1) {
        tumbler_ = get_bit(b[33], 5);
    } else {
        sensor_type_ = tagged_enum<sensor_type_definition>(get_bit(b[33], 5));
        nz_ = get_bit(b[22], 6);
    }
    // A write sets the alarm bit for the button whatever the record held.
    if (acknowledges())
        set_alarm(true);
}

std::vector<std::wstring> discrete_input::do_unheld(byte_t const* b, unsigned len) const
{
    ext_chan_places const& at = module_profile().input_record;
    if (len <= at.butt_byte)
        return {};
    std::vector<std::wstring> out;
    for (auto const& d : fields::unkept(field_list(), *this, b, len, [&](byte_t* again) { do_pack(again, len); }))
        out.push_back(fields::read_note(*this, d));
    return out;
}

void discrete_input::do_save(s11n::storage& node) const
{
    input::do_save(node);
    field_list().save(*this, node);
}

void discrete_input::do_load(s11n::storage const& node)
{
    input::do_load(node);
    field_list().load(*this, node);
    // A document may say otherwise; the controller takes the button's alarm bit.
    if (acknowledges())
        set_alarm(true);
}

void discrete_input::do_validate(validator& v) const
{
    input::do_validate(v);
    // The record packs by the kind, and a read takes the place's: any other would not read back.
    v.check(dtype_ == made_,
            (boost::wformat(L"Вид канала %s (%d) не совпадает с видом, который задаёт его модуль (%d)") % name()
             % dtype_ % made_)
                .str(),
            this, 0, validator::record::error);
    if (!is_enabled() || !moto_)
        return;
    discrete_input const* first = model_of(v.dev()).inps().moto_inp();
    if (first && first != this)
        v.check(false, (boost::wformat(L"Счетчик моточасов уже задан для канала %s") % first->name()).str(), this, 1,
                validator::record::error);
}

} // namespace kit
