/*
 * Carries the settings common to analog and discrete inputs between memory, the byte record and
 * the storage document, and builds the captions shown for an input. One field list drives packing,
 * unpacking, saving, loading and most of the comparison, so an entry added there reaches all of
 * them. Derived classes hook in through the virtual do_ methods and alarm_in_record(). The module
 * number is not a setting: the owning module assigns it through set_num.
 */
#include "model/input.hpp"
#include "model/module_profile.hpp"
#include "model/checks.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "model/fields.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/names.hpp"
#include "model/text.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

namespace kit {

// mod_num_ is left out and stays ~0u in the copy, so the owner must call set_num(mod_num, num)
// before name() is used. A new member has to be added here and in operator= by hand.
input::input(input const& o)
    : unit(o),
      enabled_(o.enabled_),
      posit_(o.posit_),
      meas_(o.meas_),
      del_on_(o.del_on_),
      del_off_(o.del_off_),
      arch_(o.arch_),
      self_(o.self_),
      alarm_(o.alarm_)
{}

// Takes the settings only: neither the unit part nor mod_num_ is assigned, so the target keeps its
// place in its module.
input& input::operator=(input const& o)
{
    enabled_ = o.enabled_;
    posit_ = o.posit_;
    meas_ = o.meas_;
    del_on_ = o.del_on_;
    del_off_ = o.del_off_;
    arch_ = o.arch_;
    self_ = o.self_;
    alarm_ = o.alarm_;
    return *this;
}

void input::set_num(unsigned mod_num, unsigned num)
{
    mod_num_ = mod_num;
    unit::set_num(num);
}

std::wstring input::name() const
{
    return name(mod_num_, num(), is_aout());
}

std::wstring input::name(unsigned mod_num, unsigned num, bool aout)
{
    return input_name(mod_num, num, aout);
}

std::wstring input::full_name() const
{
    // The trimmed copy serves the blank test only; posit_ is appended below with its own spaces.
    if (boost::algorithm::trim_copy(posit_).empty())
        return name();
    return name() + L" - " + posit_;
}

std::wstring input::descr(bool ex) const
{
    std::wstring prefix, suffix;
    if (auto a = dynamic_cast<analog_input const*>(this)) {
        auto const t = a->type().value();
        if (t == analog_input_definition::pn) {
            prefix = module_profile().names.pneumatic;
            suffix = L"ПН";
        } else if (t == analog_input_definition::aout) {
            prefix = L"Аналоговый выход V";
        } else {
            prefix = L"Вход I";
            std::wstring const kind =
                t == analog_input_definition::cur ? (ex ? L"Т" : L"Т/ТА") : std::wstring(a->type().record().shrt);
            suffix = (boost::wformat(L"%s(%s)") % (ex ? L"У" : L"УА") % kind).str();
        }
    } else if (auto d = dynamic_cast<discrete_input const*>(this)) {
        if (d->dtype() == 1) {
            prefix = L"Вход Ф";
        } else if (!module_profile().names.discrete_kinds) {
        } else if (d->dtype() == 2) {
            prefix = L"Вход I";
            suffix = L"ДН";
        } else {
            prefix = L"Вход Д";
        }
    }
    // Numbers are shown from one: a current input with num() 0 gives "Вход I01 УА(Т/ТА)", or "Вход
    // I01 У(Т)" when ex is set. An empty suffix still leaves the space after the number.
    return (boost::wformat(L"%s%02d %s") % prefix % (num() + 1) % suffix).str();
}

bool input::is_dsc(bool only_discrete) const
{
    if (dynamic_cast<discrete_input const*>(this))
        return true;
    if (only_discrete)
        return false;
    auto a = dynamic_cast<analog_input const*>(this);
    return a && a->type().value() == analog_input_definition::cur && a->dsc();
}

// The fields every input has, in documents and in the first 26 bytes of its record. Texts and
// delays compare as the record keeps them; the alarm flag as the record keeps it (by hand). A unit
// is read with the letters the record holds, so that it is written back as the same bytes.
auto const& input::field_list()
{
    using namespace fields;
    // Built once, on the first call. The return type is deduced from this body, so the definition
    // must stay above the methods that call it.
    static auto const list =
        make(field(L"enabled", &input::enabled_).named(L"Активен").at(bits{22, 5}),
             field(L"pos", &input::posit_).named(L"Наименование").at(text{0, POSIT_LEN, true}).eq(text_eq(POSIT_LEN)),
             field(L"meas", &input::meas_).named(L"Единица измерения").at(text{16, MEAS_SIZE}).eq(text_eq(MEAS_SIZE)),
             field(L"del_on", &input::del_on_).at(tenths8{24}).eq(tenths_eq(255)).named(L"Задержка включения"),
             field(L"del_off", &input::del_off_).at(tenths8{25}).eq(tenths_eq(255)).named(L"Задержка отключения"),
             field(L"arch", &input::arch_).named(L"Отключение от архива").at(bits{22, 0}),
             field(L"self", &input::self_).named(L"Самоотключение от опроса").at(bits{22, 2}),
             field(L"alarm", &input::alarm_).named(L"Отключение от сигнализации").at(bits{22, 4}).uncompared());
    return list;
}

std::vector<fields::entry_view<input>> input::field_views()
{
    return fields::views<input>(field_list());
}

bool input::do_eq(input const& o) const
{
    // The list marks the alarm field uncompared because a derived class may override what the
    // record carries for it.
    return alarm_in_record() == o.alarm_in_record() && field_list().equal(*this, o);
}

void input::do_pack(byte_t* b, unsigned) const
{
    // The length is ignored here, so the buffer must have room for the 26 bytes that the list
    // addresses.
    field_list().pack(*this, b);
}

void input::do_unpack(byte_t const* b, unsigned)
{
    field_list().unpack(*this, b);
}

void input::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void input::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void input::do_validate(validator& v) const
{
    // The range checks below run only once the real-valued fields have passed.
    if (!fields::check_reals(field_list(), *this, *this, v, 0))
        return;
    // The record keeps each delay in one byte of tenths of a second.
    if (!enabled_ || is_aout())
        return;
    // 25.5 s makes 255 tenths and passes, while 25.6 s makes 256 and does not fit the byte. The
    // separate test against zero refuses negative delays.
    check(v, del_on_ >= 0 && tenths(del_on_, 256) <= 255, L"Задержка включения должна быть в диапазоне [0 .. 25,5] с",
          0, validator::record::error);
    check(v, del_off_ >= 0 && tenths(del_off_, 256) <= 255,
          L"Задержка отключения должна быть в диапазоне [0 .. 25,5] с", 0, validator::record::error);
}

} // namespace kit
