/*
 * Moves a pulse input between its members, saved storage and the controller's record, and checks
 * its settings. One field list drives saving, loading, comparison and most of the packing, and
 * each override runs the scaled_input part as well. The frequency and the reset channel need
 * conversion, so do_pack and do_unpack handle their bytes by hand and must stay mirror images.
 * Validation uses the same helpers as packing, so both judge these two values alike.
 */
#include "family53/pulse_input.hpp"
#include "family53/channel.hpp"
#include "model/record_step.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"

#include <boost/format.hpp>

#include <cmath>

namespace kit::family53 {

namespace {

// The reset channel lies among the outputs: its record byte counts from the first output.
bool is_output_code(unsigned clear_chan)
{
    // The zero test must come first: with 0, the unsigned subtraction would wrap instead of naming
    // a channel.
    return clear_chan != 0 && channel(int(clear_chan - 1)).is_out();
}

// The frequency in hundredths of a hertz; past the record's 16 bits, or below 0, 0x10000.
unsigned freq_code(real v)
{
    // Adding 0.5 before floor rounds to the nearest hundredth: 12.34 gives 1234. A NaN fails both
    // comparisons below and so also yields 0x10000.
    double const n = std::floor(double(v.rounded()) * 100 + 0.5);
    return n >= 0 && n <= 0xFFFF ? unsigned(n) : 0x10000u;
}

std::wstring freq_refusal(pulse_input const& p, real v)
{
    return (boost::wformat(L"%s: частота %s не помещается в запись контроллера") % p.name() % real_text(v)).str();
}

} // namespace

// The return type is deduced, so this definition has to precede its uses below. The freq and
// clear_chan entries carry no record position.
auto const& pulse_input::field_list()
{
    using namespace fields;
    auto with_total = [](pulse_input const& p) { return p.total_; };
    static auto const list =
        make(field(L"freq", &pulse_input::freq_).real().named(L"Частота"),
             field(L"total", &pulse_input::total_).named(L"Нарастающий итог").at(bits{38, 0}),
             field(L"lim", &pulse_input::lim_).at(u16{43}).named(L"Уставка", 9).when(with_total),
             field(L"clear_chan", &pulse_input::clear_chan_).named(L"Принудительный сброс").when(with_total),
             field(L"filter", &pulse_input::filter_).at(u8{42}).named(L"Время фильтрации").apart());
    return list;
}

std::vector<fields::entry_view<pulse_input>> pulse_input::field_views()
{
    return fields::views_after<pulse_input>(scaled_input::field_views(), field_list());
}

void pulse_input::do_save(s11n::storage& node) const
{
    scaled_input::do_save(node);
    field_list().save(*this, node);
}

void pulse_input::do_load(s11n::storage const& node)
{
    scaled_input::do_load(node);
    field_list().load(*this, node);
}

bool pulse_input::do_eq(input const& o) const
{
    // An input of another type gives null here and compares unequal.
    auto const* p = dynamic_cast<pulse_input const*>(&o);
    return p && scaled_input::do_eq(o) && field_list().equal(*this, *p);
}

void pulse_input::do_pack(byte_t* r, unsigned size) const
{
    // Both refusals come before the first write, so a throw leaves the record untouched.
    unsigned const freq = freq_code(freq_);
    if (freq > 0xFFFF)
        throw exception(freq_refusal(*this, freq_));
    if (clear_chan_ != 0 && !is_output_code(clear_chan_))
        throw exception(boost::wformat(L"%s: канал принудительного сброса %s не является выходом") % name()
                        % channel(int(clear_chan_ - 1)).global_name());
    scaled_input::do_pack(r, size);
    field_list().pack(*this, r);
    pack_u16(r + 39, freq);
    // With outputs starting at channel 8, channel 10 is stored as 11 and written as 3; 0 stays
    // free for none.
    r[41] = byte_t(clear_chan_ ? clear_chan_ - unsigned(channel::codes().outputs.first) : 0);
}

void pulse_input::do_unpack(byte_t const* r, unsigned size)
{
    scaled_input::do_unpack(r, size);
    field_list().unpack(*this, r);
    freq_ = float(unpack_u16(r + 39)) / 100.f;
    clear_chan_ = r[41] ? r[41] + unsigned(channel::codes().outputs.first) : 0u;
}

void pulse_input::do_validate(validator& v) const
{
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    scaled_input::do_validate(v);
    using record = validator::record;
    // Written in use or not.
    if (!check(v, freq_code(freq_) <= 0xFFFF, freq_refusal(*this, freq_), 8, record::error))
        return;
    if (!is_enabled())
        return;
    // The step check compares the value with what do_unpack would restore from its code.
    if (::kit::scale(0.01f, 99.99f).check(*this, v, freq_, L"Значение частоты", 8, record::error))
        check_step(freq_, float(freq_code(freq_)) / 100.f, *this, v, L"Значение частоты", 8);
    if (total_)
        ::kit::scale(1.f, 65535.f).check(*this, v, real(float(lim_)), L"Значение уставки", 9, record::warning);
    // Zero skips the range check and is accepted.
    if (filter_ != 0)
        ::kit::scale(1.f, 25.f).check(*this, v, real(float(filter_)), L"Время фильтрации", 10, record::error);
    if (clear_chan_ != 0) {
        channel const c(int(clear_chan_ - 1));
        std::wstring const prefix = L"Принудительный сброс: ";
        if (c.check(*this, v, 11, prefix, record::error, 0))
            check(v, is_output_code(clear_chan_), prefix + c.global_name() + L" не является выходом", 11);
    }
}

} // namespace kit::family53
