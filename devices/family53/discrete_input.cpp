#include "family53/discrete_input.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/record_text.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"

#include "common/device.hpp"

#include <boost/format.hpp>

namespace kit::family53 {

auto const& discrete_input::field_list()
{
    using namespace fields;
    static auto const list = make(
        field(L"nz", &discrete_input::nz_).named(L"Тип контактов").at(bits{18, 7}),
        field(L"limit", &discrete_input::limit_).named(L"Вид сигнализации").at(bits{18, 0, 2}),
        field(L"limit_val", &discrete_input::limit_val_)
            .named(L"Информационное значение уставки")
            .at(ctext{13, LIMIT_VAL_WIDTH})
            .eq(ctext_eq(LIMIT_VAL_WIDTH)),
        field(L"moto", &discrete_input::moto_).named(L"Счетчик моточасов").at(bits{18, 6}),
        // The button in bit 2 and its number less one in bits 3 .. 5.
        field(L"butt", &discrete_input::butt_).at(hand{0, 8}).named(L"Кнопка квитирования внешнего табло", BUTT_CAUSE));
    return list;
}

std::vector<fields::entry_view<discrete_input>> discrete_input::field_views()
{
    return fields::views_after<discrete_input>(input::field_views(), field_list());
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
}

bool discrete_input::do_eq(input const& o) const
{
    auto const* d = dynamic_cast<discrete_input const*>(&o);
    return d && input::do_eq(o) && field_list().equal(*this, *d);
}

void discrete_input::do_pack(byte_t* r, unsigned size) const
{
    if (size < RECORD_SIZE)
        throw std::length_error("discrete_input");
    input::do_pack(r, size);
    field_list().pack(*this, r);
    put_bit(r[18], 2, butt_ > 0);
    put_bits(r[18], 3, 3, butt_ > 0 ? butt_ - 1 : 7);
}

void discrete_input::do_unpack(byte_t const* r, unsigned size)
{
    if (size < RECORD_SIZE)
        throw std::length_error("discrete_input");
    bool const own_alarm = is_alarm();
    input::do_unpack(r, size);
    field_list().unpack(*this, r);
    butt_ = get_bit(r[18], 2) ? get_bits(r[18], 3, 3) + 1 : 0;
    // A button sets the alarm bit whatever the alarm is: the input keeps its own.
    if (butt_ > 0)
        set_alarm(own_alarm);
}

void discrete_input::do_validate(validator& v) const
{
    input::do_validate(v);
    // Written whether the input is on or not.
    fields::check_held(field_list(), *this, *this, v, 0);
    if (!is_enabled() || !moto_)
        return;
    discrete_input const* first = family_of(v.dev()).inps().moto_inp();
    if (first && first != this)
        check(v, false, boost::wformat(L"Счетчик моточасов уже задан для канала %s") % first->name(),
              module_profile().moto_cause);
}

} // namespace kit::family53
