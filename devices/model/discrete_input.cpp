#include "model/discrete_input.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/text.hpp"

#include <boost/format.hpp>

namespace ORDIK_MODULE_NS {

auto sensor_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {elect, {L"elect", L"Электроконтактный"}},
        {namur, {L"namur", L"NAMUR"}},
    };
    return table_range(rows);
}

auto ack_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                             tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {none, {L"none", L"НЕТ"}},
        {kn1, {L"kn1", L"КН1"}},
        {kn2, {L"kn2", L"КН2"}},
    };
    return table_range(rows);
}

discrete_input::discrete_input(discr_input_type dtype)
    : dtype_(dtype), sensor_type_(dtype == 2 ? sensor_type_definition::namur : sensor_type_definition::elect)
{
    set_enabled(dtype != 2);
}

bool discrete_input::do_eq(input const& o) const
{
    auto p = dynamic_cast<discrete_input const*>(&o);
    if (!p || !input::do_eq(o) || dtype_ != p->dtype_ || !(limit_ == p->limit_) || !same_text(limit_val_, p->limit_val_, 6)
        || moto_ != p->moto_ || !(butt_ == p->butt_) || !same_text(on_text_, p->on_text_, 6)
        || !same_text(off_text_, p->off_text_, 6))
        return false;
    // Buttons keep the toggle flag where other inputs keep the sensor type and contact sense.
    if (dtype_ == 1)
        return tumbler_ == p->tumbler_;
    return nz_ == p->nz_ && sensor_type_ == p->sensor_type_;
}

void discrete_input::do_pack(byte_t* b, unsigned len) const
{
    unsigned const lim = checked(limit_), butt = checked(butt_), sensor = checked(sensor_type_);
    input::do_pack(b, len);
    if (dtype_ == 1) {
        put_bit(b[33], 5, tumbler_);
    } else {
        put_bit(b[33], 5, sensor != 0);
        put_bit(b[22], 6, nz_);
    }
    put_bits(b[33], 0, 3, lim);
    pack_text(b + 27, 6, limit_val_);
    put_bit(b[33], 6, moto_);
    put_bits(b[33], 3, 2, butt);
    if (butt != 0)
        put_bit(b[22], 4, true);
    pack_text(b + 34, 6, on_text_);
    pack_text(b + 40, 6, off_text_);
}

void discrete_input::do_unpack(byte_t const* b, unsigned len)
{
    input::do_unpack(b, len);
    if (dtype_ == 1) {
        tumbler_ = get_bit(b[33], 5);
    } else {
        sensor_type_ = tagged_enum<sensor_type_definition>(get_bit(b[33], 5));
        nz_ = get_bit(b[22], 6);
    }
    limit_ = limit_kind(get_bits(b[33], 0, 3));
    set_limit_val(unpack_text(b + 27, 6, true));
    moto_ = get_bit(b[33], 6);
    butt_ = tagged_enum<ack_type_definition>(get_bits(b[33], 3, 2));
    set_on_text(unpack_text(b + 34, 6, true));
    set_off_text(unpack_text(b + 40, 6, true));
}

void discrete_input::do_save(s11n::storage& node) const
{
    input::do_save(node);
    node.put(L"dtype", int(dtype_));
    node.put(L"nz", nz_);
    put_enum(node, L"limit", limit_);
    node.put(L"limit_val", limit_val_, true);
    node.put(L"moto", moto_);
    put_enum(node, L"butt", butt_);
    put_enum(node, L"sensor_type", sensor_type_);
    node.put(L"on_text", on_text_, true);
    node.put(L"off_text", off_text_, true);
    node.put(L"is_tumbler", tumbler_);
}

void discrete_input::do_load(s11n::storage const& node)
{
    input::do_load(node);
    int d = int(dtype_);
    if (node.get(L"dtype", d))
        dtype_ = discr_input_type(d);
    node.get(L"nz", nz_);
    get_enum(node, L"limit", limit_);
    node.get(L"limit_val", limit_val_);
    node.get(L"moto", moto_);
    get_enum(node, L"sensor_type", sensor_type_);
    get_enum(node, L"butt", butt_);
    node.get(L"on_text", on_text_);
    node.get(L"off_text", off_text_);
    node.get(L"is_tumbler", tumbler_);
}

void discrete_input::do_validate(validator& v) const
{
    input::do_validate(v);
    if (!is_enabled() || !moto_)
        return;
    discrete_input const* first = model_of(v.dev()).inps().moto_inp();
    if (first && first != this)
        v.check(false, (boost::wformat(L"Счетчик моточасов уже задан для канала %s") % first->name()).str(), this, 1,
                validator::record::error);
}

} // namespace ORDIK_MODULE_NS
