/*
 * Holds the settings every input channel shares and moves them between memory, the stored document
 * and the first 13 bytes of the channel's record. One field list drives saving, loading, packing,
 * unpacking, comparison and range checks; the methods around it add what the list can't express,
 * chiefly the alarm exclusion, which a kind may force, and the optional Modbus channel. Kinds
 * extend this through the virtual do_ methods. The Modbus channel is attached from outside, and
 * loading fills it only if it is already there, so a module must build its inputs before it loads
 * them.
 */
#include "family53/input.hpp"
#include "family53/layout_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/family_device.hpp"
#include "family53/pulse_input.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/network.hpp"
#include "family53/record_text.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"

#include "common/device.hpp"

#include <boost/format.hpp>

#include <cwctype>

namespace kit::family53 {

input::input() : enabled_(!module_profile().channels_start_off)
{}

// The module number is not copied and stays INVALID_NUM, so a copy has to be given its place with
// set_num().
input::input(input const& o) : unit(o)
{
    assign_common(o);
}

input& input::operator=(input const& o)
{
    if (this != &o)
        assign_common(o);
    return *this;
}

input::~input() = default;

void input::assign_common(input const& o)
{
    // The channel is cloned before any member changes, so a failed allocation leaves this input as
    // it was.
    auto m = o.modbus_ ? std::make_unique<modbus_chan>(*o.modbus_) : nullptr;
    enabled_ = o.enabled_;
    posit_ = o.posit_;
    eu_ = o.eu_;
    del_on_ = o.del_on_;
    del_off_ = o.del_off_;
    arch_ = o.arch_;
    alarm_ = o.alarm_;
    self_ = o.self_;
    led_ = o.led_;
    alarm_type_ = o.alarm_type_;
    alarm_num_ = o.alarm_num_;
    modbus_ = std::move(m);
}

std::wstring input::name(unsigned mod_num, unsigned num)
{
    return (boost::wformat(L"Вход %02d.%02d") % display_mod_num(mod_num) % (num + 1)).str();
}

// The first matching case decides: a Modbus analog input is "МА" even when it also works as a
// discrete one. module_code matters only to current inputs, and 20 and 5 give them their own
// labels.
std::wstring input::descr(unsigned module_code) const
{
    std::wstring kind;
    if (auto const* a = dynamic_cast<analog_input const*>(this)) {
        if (modbus())
            kind = L"МА";
        else if (a->is_discrete())
            kind = L"ТД";
        else if (a->type().value() == analog_input_definition::cur && module_code == 20)
            kind = L"Т, ТА";
        else if (a->type().value() == analog_input_definition::cur && module_code == 5)
            kind = L"Т";
        else
            kind = a->type().record().shrt;
    } else if (dynamic_cast<pulse_input const*>(this)) {
        kind = L"И";
    } else {
        kind = modbus() ? L"МД" : L"Д";
    }
    std::wstring text = name() + L" " + kind;
    auto const blank = [](wchar_t c) { return std::iswspace(wint_t(c)) != 0; };
    // An empty abbreviation would leave the separating space at the end; blanks are cut from both
    // ends.
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    return text.substr(first);
}

// Each group of positions starts a new ten: 0-3 give 1-4, 4-8 give 11-15, 9-11 give 21-23 and
// 12-14 give 31-33. Position 9, for example, is 9 + 12 = 21. Larger values come back unchanged.
unsigned input::display_mod_num(unsigned p)
{
    if (p <= 3)
        return p + 1;
    if (p <= 8)
        return p + 7;
    if (p <= 11)
        return p + 12;
    if (p <= 14)
        return p + 19;
    return p;
}

void input::set_num(unsigned mod_num, unsigned num)
{
    mod_num_ = mod_num;
    unit::set_num(num);
}

// Takes ownership; a null pointer makes the input one without Modbus.
void input::set_modbus(std::unique_ptr<modbus_chan> m)
{
    modbus_ = std::move(m);
}

bool input::is_order_unheld(firmware_version const& v) const
{
    // Disabled and discrete inputs pass. Validation reports this condition and the module's
    // do_write() refuses to write on it, so both follow the same rule.
    return enabled_ && modbus_ && !modbus_->is_dsc() && modbus_->byteorder().value() >= 2
           && !v.is_from(module_profile().gates.modbus_entry);
}

namespace {

// A display type in three bits of a record byte, as the layout codes it.
struct display_bits {
    static constexpr bool placed = true;
    unsigned at;
    int first;
    void pack(byte_t* r, display_type const& v) const
    {
        put_bits(r[at], first, 3, display_type_definition::code(display_type_definition::value_type(checked(v))));
    }
    void unpack(byte_t const* r, display_type& v) const
    {
        v = display_type_definition::of_code(get_bits(r[at], first, 3));
    }
    fields::read_place place() const { return {at, first, 3}; }
};

} // namespace

// The settings every input kind shares; the alarm settings sit under the child "alarm", whose
// "enabled" is the opposite of the exclusion flag. The alarm settings are compared by hand.
auto const& input::field_list()
{
    using namespace fields;
    // The document keeps the positive sense: alarm_ true is saved as "enabled" = false. On
    // loading, a missing key leaves the flag unchanged.
    auto save_not = [](s11n::storage& node, wchar_t const* key, bool v) { node.put(key, !v); };
    auto load_not = [](s11n::storage const& node, wchar_t const* key, bool& v) {
        bool on = !v;
        if (node.get(key, on))
            v = !on;
    };
    auto const [led_save, led_load] = stored_where(&family_profile::input_leds);
    // Byte 10 is shared: bit 0 archive, bit 2 self-exclusion, bit 5 enabled, bits 6 and 7 the LED
    // where the layout has one. Bit 4, the alarm exclusion, has no place in the list because
    // do_pack() and do_unpack() handle it. Widths set the ranges: a delay has two bits, so 0 to 3,
    // and the group number five, so 0 to 31.
    static auto const list = make(
        field(L"enabled", &input::enabled_).named(L"Активен").at(bits{10, 5}),
        field(L"pos", &input::posit_).named(L"Наименование").at(ctext{0, 9}).eq(ctext_eq(9)),
        field(L"eu", &input::eu_).at(u8{9}).named(L"Единица измерения", EU_CAUSE),
        field(L"del_on", &input::del_on_).at(bits{11, 0, 2}).named(L"Задержка включения", DELAY_ON_CAUSE),
        field(L"del_off", &input::del_off_).at(bits{11, 2, 2}).named(L"Задержка отключения", DELAY_OFF_CAUSE),
        field(L"arch", &input::arch_).named(L"Отключение от архива").at(bits{10, 0}),
        child(
            L"alarm", true,
            field(L"enabled", &input::alarm_)
                .named(L"Отключение от сигнализации")
                .stored(save_not, load_not)
                .uncompared(),
            field(L"self", &input::self_).named(L"Самоотключение от опроса").at(bits{10, 2}).uncompared(),
            field(L"led", &input::led_)
                .at(where<bits>{{10, 6, 2}, &family_profile::input_leds})
                .stored(led_save, led_load)
                .named(L"Светодиод")
                .uncompared(),
            field(L"type", &input::alarm_type_).at(display_bits{12, 0}).named(L"Принудительная индикация").uncompared(),
            field(L"num", &input::alarm_num_)
                .at(bits{12, 3, 5})
                .named(L"Номер группы")
                .when([](input const& i) { return !i.alarm_; })
                .uncompared()));
    return list;
}

std::vector<fields::entry_view<input>> input::field_views()
{
    return fields::views<input>(field_list());
}

void input::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
    if (modbus_)
        modbus_->save(node.put_child(L"modbus"));
}

void input::do_load(s11n::storage const& node)
{
    // An input without a channel ignores a stored "modbus" child; the module's type and Modbus
    // flag decide whether there is one, not the document.
    field_list().load(*this, node);
    auto it = node.find(L"modbus");
    if (modbus_ && it != node.end())
        modbus_->load(*it);
}

bool input::do_eq(input const& o) const
{
    // The exact types must match, since overrides and the casts they make rely on both sides being
    // the same kind.
    if (typeid(*this) != typeid(o) || !field_list().equal(*this, o))
        return false;
    bool const alarm = packed_alarm();
    if (alarm != o.packed_alarm())
        return false;
    bool const leds_differ = has(&family_profile::input_leds) && led_ != o.led_;
    // Alarm settings count only when neither input is excluded: two excluded inputs with groups 3
    // and 7 are equal. The LED counts only on layouts that record it.
    if (!alarm && (self_ != o.self_ || leds_differ || !(alarm_type_ == o.alarm_type_) || alarm_num_ != o.alarm_num_))
        return false;
    if (bool(modbus_) != bool(o.modbus_))
        return false;
    return !modbus_ || *modbus_ == *o.modbus_;
}

void input::do_pack(byte_t* r, unsigned) const
{
    field_list().pack(*this, r);
    // Written after the list and through packed_alarm(), so that a kind's forced exclusion reaches
    // the record whatever alarm_ says.
    put_bit(r[10], 4, packed_alarm());
}

void input::do_unpack(byte_t const* r, unsigned)
{
    field_list().unpack(*this, r);
    alarm_ = get_bit(r[10], 4);
}

std::vector<std::wstring> input::do_unheld(byte_t const* r, unsigned size) const
{
    std::vector<std::wstring> out;
    // Expects the input to have just been unpacked from the same bytes. Repacking goes through the
    // virtual do_pack(), so a kind's own bytes take part too.
    for (auto const& d : fields::unkept(field_list(), *this, r, size, [&](byte_t* again) { do_pack(again, size); }))
        out.push_back(fields::read_note(*this, d));
    return out;
}

bool input::check_common_held(validator& v) const
{
    return fields::check_held(field_list(), *this, *this, v, 0);
}

void input::do_validate(validator& v) const
{
    // Runs before the enabled test because the module packs disabled inputs as well, and their
    // values must fit the record too.
    if (!check_common_held(v))
        return;
    if (!enabled_)
        return;
    if (!alarm_)
        output::check_alarm(*this, v, alarm_type_, alarm_num_, 0, ALARM_TYPE_CAUSE);
    if (!modbus_)
        return;
    family_device const& d = family_of(v.dev());
    check(v, !is_order_unheld(d.ver()),
          boost::wformat(L"Для версии процессора младше %s порядок байт %s отсутствует")
              % d.profile().gates.modbus_entry.str() % modbus_->byteorder().title(),
          BYTEORDER_CAUSE);
    check(v, modbus_->is_space_held(),
          modbus_->is_dsc() ? L"Значение поля \"Группа\" дискретного входа должно быть 0x1 или 0x2"
                            : L"Значение поля \"Группа\" аналогового входа должно быть 0x3 или 0x4",
          SPACE_CAUSE);
    // An Ethernet channel is checked by its link; other network types need a nonzero bus address.
    if (modbus_->net_type() == modbus_chan::ethernet) {
        d.net().links().check(*this, v, d.is_links_supported(), modbus_->net_link(), LINK_CAUSE);
    } else {
        check(v, modbus_->net_addr() != 0, L"Значение поля \"Адрес на шине\" должно быть в диапазоне от 1 до 255",
              BUS_ADDR_CAUSE);
    }
}

} // namespace kit::family53
