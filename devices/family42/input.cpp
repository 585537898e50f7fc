/*
 * Turns the settings of one channel into its controller record and its document node and back, and
 * names, compares and validates the channel. Shared settings are declared once in head_list() and
 * a contact input's own in field_list(); packing, saving, checks and views all walk these lists.
 * The contact input's overrides run the base version first on the same record or node, then add
 * their own part. The position text, the flags of byte 10 and the LED are packed by hand beside
 * the list, so do_pack() and do_unpack() must change together.
 */
#include "family42/input.hpp"

#include "family42/analog_input.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "family42/input_module.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/text.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <typeinfo>

namespace kit::family42 {

namespace {

analog_input const* as_analog(input const& in)
{
    return dynamic_cast<analog_input const*>(&in);
}

} // namespace

std::wstring input::name(unsigned index, bool aout)
{
    return (boost::wformat(L"%s %02d") % (aout ? L"Аналоговый выход" : L"Вход") % (index + 1)).str();
}

std::wstring input::name(unsigned mod_num, unsigned num, bool aout)
{
    // Module 1, input 0 gives index 12 and so the text "Вход 13".
    return name(mod_num * 12 + num, aout);
}

unsigned input::index() const
{
    // ~0u marks a board whose first channel was not set. With first 24 and num 3 the index is 27;
    // unset, module 1 and num 3 give 15.
    return place_.first != ~0u ? place_.first + num() : mod_num_ * 12 + num();
}

std::wstring input::name() const
{
    analog_input const* a = as_analog(*this);
    return name(index(), a && a->is_out_channel());
}

std::wstring input::full_name() const
{
    // The trim serves the blank test alone; the text is appended as stored, outer spaces included.
    if (boost::algorithm::trim_copy(posit_).empty())
        return name();
    return name() + L" - " + posit_;
}

std::wstring input::descr() const
{
    std::wstring kind;
    if (analog_input const* a = as_analog(*this)) {
        switch (a->type().value()) {
        case analog_input_definition::aout: break;
        case analog_input_definition::aout_inp:
            if (!a->is_analog_out())
                kind = a->dsc() ? L"ТД/В" : L"Т/В";
            break;
        default: kind = a->dsc() ? std::wstring(L"ТД") : a->type().record().shrt;
        }
    } else if (dynamic_cast<discrete_input const*>(this)) {
        kind = L"Д";
    }
    // An empty kind leaves a trailing space, which the trim takes off.
    return boost::algorithm::trim_copy(name() + L" " + kind);
}

bool input::is_enabled() const
{
    // An output channel counts as active even with its flag clear. do_pack() writes this result,
    // so such a channel reads back with enabled_ set.
    analog_input const* a = as_analog(*this);
    return enabled_ || (a && a->is_out_channel());
}

bool input::is_analog() const
{
    analog_input const* a = as_analog(*this);
    return a && !a->is_out_channel();
}

// Without strict the answer may be true for an analog input, so it does not allow a cast to
// discrete_input; moto_inp() takes the carried contact input instead.
bool input::is_dsc(bool strict) const
{
    if (dynamic_cast<discrete_input const*>(this))
        return true;
    analog_input const* a = as_analog(*this);
    return !strict && a && a->emulates_dsc();
}

bool input::is_aout(bool by_mode, bool pure_only) const
{
    analog_input const* a = as_analog(*this);
    if (!a)
        return false;
    switch (a->type().value()) {
    case analog_input_definition::aout: return true;
    // Such a channel counts as an output by its type, unless by_mode asks that it also work as one
    // now; pure_only shuts it out either way.
    case analog_input_definition::aout_inp: return !pure_only && (!by_mode || a->is_analog_out());
    default: return false;
    }
}

bool input::alarm_kept() const
{
    auto const* d = dynamic_cast<discrete_input const*>(this);
    // alarm_ is true when signalling is off, so a button gives true here even with alarm_ false.
    return alarm_ || (d && d->is_button());
}

bool input::do_eq(input const& o) const
{
    // A button input is off alarm signalling in the controller whatever its flag says.
    bool const alarm = alarm_kept();
    // Settings without effect are left out: two inputs both off signalling are equal with LEDs 1
    // and 3. The enabled flag is compared as stored, not through is_enabled().
    return typeid(*this) == typeid(o) && enabled_ == o.enabled_ && same_text(posit_, o.posit_, POSIT_WIDTH)
           && eu_ == o.eu_ && del_on_ == o.del_on_ && del_off_ == o.del_off_ && arch_ == o.arch_
           && alarm == o.alarm_kept() && (alarm || (self_ == o.self_ && (!place_.leds || led_ == o.led_)));
}

// The return type is deduced from the body, so this definition must stay above the functions that
// call it. The list is built on the first call and shared by all inputs, so its lambdas get the
// input as an argument.
auto const& input::head_list()
{
    using namespace fields;
    using I = input;
    // The document says "enabled" of the alarm where the input keeps the flag of its being off.
    auto const put_on = [](s11n::storage& node, wchar_t const* key, bool off) { node.put(key, !off); };
    auto const get_on = [](s11n::storage const& node, wchar_t const* key, bool& off) {
        // Starting from the present state and writing back on a hit leaves the flag alone when the
        // key is absent.
        bool on = !off;
        if (node.get(key, on))
            off = !on;
    };
    // A button input is off alarm signalling whatever its flag says.
    auto const not_button = [](I const& in) {
        auto const* d = dynamic_cast<discrete_input const*>(&in);
        return !(d && d->is_button());
    };
    auto const signalled = [](I const& in) { return !in.alarm_kept(); };
    // The position, the flags of byte 10 and the LED travel by hand in do_pack().
    static auto const list = make(
        field(L"enabled", &I::enabled_).named(L"Активен"),
        field(L"pos", &I::posit_).named(L"Наименование").eq(text_eq(POSIT_WIDTH)),
        field(L"eu", &I::eu_).at(u8{9}).named(L"Единица измерения", eu_cause),
        field(L"del_on", &I::del_on_).at(bits{11, 0, 2}).named(L"Задержка включения", DELAY_ON_CAUSE),
        field(L"del_off", &I::del_off_).at(bits{11, 2, 2}).named(L"Задержка отключения", DELAY_OFF_CAUSE),
        field(L"arch", &I::arch_).named(L"Отключение от архива"),
        child(
            L"alarm", true,
            field(L"enabled", &I::alarm_).named(L"Отключение от сигнализации").stored(put_on, get_on).when(not_button),
            field(L"self", &I::self_).named(L"Самоотключение от опроса").when(signalled),
            by_hand(
                [](I const& in, s11n::storage& alarm) {
                    if (in.place_.leds)
                        alarm.put(L"led", in.led_);
                },
                [](I& in, s11n::storage const& alarm) {
                    // alarm_ true means off, so a missing key sets the flag rather than clearing
                    // it.
                    if (in.place_.missing_alarm_off && alarm.find(L"enabled") == alarm.end())
                        in.alarm_ = true;
                    if (in.place_.leds)
                        alarm.get(L"led", in.led_);
                })));
    return list;
}

std::vector<fields::entry_view<input>> input::head_views()
{
    // The LED sits in a by_hand() pair rather than a field() entry, so its view is built
    // separately and added last.
    auto out = fields::views<input>(head_list());
    // The LED of an input signalled on a board that has them.
    fields::entry_view<input> led;
    led.key = L"alarm/led";
    led.kind = fields::entry_kind::whole;
    led.high = 3;
    led.counts = [](input const& in) { return in.place_.leds && !in.alarm_kept(); };
    led.number = [](input const& in) { return double(in.led_); };
    // The cast drops a fraction: 2.9 becomes 2.
    led.set_number = [](input& in, double v) { in.led_ = unsigned(v); };
    out.push_back(std::move(led));
    return out;
}

void input::do_pack(byte_t* r) const
{
    protocol::encode_str(posit_, r, POSIT_WIDTH);
    head_list().pack(*this, r);
    // arch_ and alarm_ say "off" while the record's bits say "on", hence the negations. An active
    // input with arch_, self_ and alarm_ clear gets bits 0, 4 and 5 set and bit 2 clear.
    put_bit(r[10], 0, !arch_);
    put_bit(r[10], 2, self_);
    put_bit(r[10], 4, !alarm_);
    put_bit(r[10], 5, is_enabled());
    // Without LEDs bits 6 and 7 are left alone here: lim_change_bit() gives bit 7 of such a record
    // to another flag.
    if (place_.leds)
        put_bits(r[10], 6, 2, led_);
}

void input::do_unpack(byte_t const* r)
{
    set_posit(protocol::decode_str(r, POSIT_WIDTH));
    head_list().unpack(*this, r);
    arch_ = !get_bit(r[10], 0);
    self_ = get_bit(r[10], 2);
    alarm_ = !get_bit(r[10], 4);
    enabled_ = get_bit(r[10], 5);
    if (place_.leds)
        led_ = get_bits(r[10], 6, 2);
}

void input::do_save(s11n::storage& node) const
{
    head_list().save(*this, node);
}

void input::do_load(s11n::storage const& node)
{
    head_list().load(*this, node);
}

// Byte 17 holds three settings: the input type in bits 0 to 4, the contacts in bit 6 and the motor
// hours in bit 7. Type 4 with nz_ set thus sets bits 2 and 6.
auto const& discrete_input::field_list()
{
    using namespace fields;
    using D = discrete_input;
    // The set-point text travels by hand: the record fills it with blanks.
    static auto const list =
        make(field(L"nz", &D::nz_).named(L"Тип контактов").at(bits{17, 6}),
             field(L"limit_val", &D::limit_val_).named(L"Информационное значение уставки").eq(text_eq(LIMIT_WIDTH)),
             field(L"moto", &D::moto_).named(L"Счетчик моточасов").at(bits{17, 7}),
             field(L"butt", &D::butt_).at(bits{17, 0, 5}).named(L"Тип входа", BUTT_CAUSE),
             // A button's record keeps no alarm flag.
             blank(L"Аварийная сигнализация", [](D const& d) {
                 return d.is_button() ? std::optional(bits{10, 4}) : std::nullopt;
             }));
    return list;
}

std::vector<fields::entry_view<discrete_input>> discrete_input::field_views()
{
    return fields::views_after<discrete_input>(head_views(), field_list());
}

bool discrete_input::do_eq(input const& o) const
{
    auto const* d = dynamic_cast<discrete_input const*>(&o);
    return d && input::do_eq(o) && nz_ == d->nz_ && same_text(limit_val_, d->limit_val_, LIMIT_WIDTH)
           && moto_ == d->moto_ && butt_ == d->butt_;
}

void discrete_input::do_pack(byte_t* r) const
{
    // The base fills its 12-byte head first; the limit text takes bytes 12 to 16 and the list byte
    // 17, 18 in all. The list must follow the base, as its blank entry for a button covers bit 4
    // of byte 10, which the base has just written.
    input::do_pack(r);
    protocol::encode_str(limit_val_, r + 12, LIMIT_WIDTH);
    field_list().pack(*this, r);
}

void discrete_input::do_unpack(byte_t const* r)
{
    input::do_unpack(r);
    set_limit_val(protocol::decode_str(r + 12, LIMIT_WIDTH));
    field_list().unpack(*this, r);
    // Has to come last: the lambda packs the input anew, so the fields must already hold what r
    // gave them.
    fields::name_unkept(*this, field_list(), *this, r, DSC_SIZE, [&](byte_t* again) { do_pack(again); });
}

void discrete_input::do_save(s11n::storage& node) const
{
    // Both lists write into one node, so their keys must stay distinct.
    input::do_save(node);
    field_list().save(*this, node);
}

void discrete_input::do_load(s11n::storage const& node)
{
    input::do_load(node);
    field_list().load(*this, node);
}

void discrete_input::check_moto(validator& v, bool active) const
{
    if (!active || !moto_)
        return;
    // moto_inp() gives the first counting channel in device order, and that one is not reported.
    // If inputs 3, 5 and 7 count, 5 and 7 each get a record naming input 3.
    discrete_input const* first = inputs_of(v).inps().moto_inp();
    if (first && first != this)
        check(v, false, boost::wformat(L"Счетчик моточасов уже задан для канала %s") % first->name(), 1);
}

bool input::check_head_held(validator& v) const
{
    // Run before the LED check and stored, so that a failure in one does not keep the other from
    // adding its records.
    bool const held = fields::check_held(head_list(), *this, *this, v, 0);
    // The LED travels in two bits whether the input is signalled or not.
    return (!place_.leds || check_range(led_, 0, 3, *this, v, L"Светодиод", 0)) && held;
}

bool discrete_input::check_own_held(validator& v, unit const& owner) const
{
    return fields::check_held(field_list(), *this, owner, v, 0);
}

void discrete_input::do_validate(validator& v) const
{
    // Stops at the first group that fails: a head value out of range also holds back the records
    // on the own fields and the motor-hours check.
    if (!check_head_held(v) || !check_own_held(v, *this))
        return;
    check_moto(v, is_enabled());
}

} // namespace kit::family42
