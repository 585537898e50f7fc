#include "model/input.hpp"
#include "model/checks.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "model/names.hpp"
#include "model/text.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

namespace ORDIK_MODULE_NS {

input::input(input const& o)
    : unit(o), enabled_(o.enabled_), posit_(o.posit_), meas_(o.meas_), del_on_(o.del_on_), del_off_(o.del_off_),
      arch_(o.arch_), self_(o.self_), alarm_(o.alarm_)
{
}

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

std::wstring input::name() const { return name(mod_num_, num(), is_aout()); }

std::wstring input::name(unsigned mod_num, unsigned num, bool aout) { return input_name(mod_num, num, aout); }

std::wstring input::full_name() const
{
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
            prefix = L"Вход Ш";
            suffix = L"ПН";
        } else if (t == analog_input_definition::aout) {
            prefix = L"Аналоговый выход V";
        } else {
            prefix = L"Вход I";
            std::wstring const kind = t == analog_input_definition::cur ? (ex ? L"Т" : L"Т/ТА")
                                                                        : std::wstring(a->type().record().shrt);
            suffix = (boost::wformat(L"%s(%s)") % (ex ? L"У" : L"УА") % kind).str();
        }
    } else if (auto d = dynamic_cast<discrete_input const*>(this)) {
        if (d->dtype() == 1) {
            prefix = L"Вход Ф";
        } else if (d->dtype() == 2) {
            prefix = L"Вход I";
            suffix = L"ДН";
        } else {
            prefix = L"Вход Д";
        }
    }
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

bool input::do_eq(input const& o) const
{
    return enabled_ == o.enabled_ && same_text(posit_, o.posit_, POSIT_LEN) && same_text(meas_, o.meas_, MEAS_SIZE)
        && tenths(del_on_, 255) == tenths(o.del_on_, 255) && tenths(del_off_, 255) == tenths(o.del_off_, 255)
        && arch_ == o.arch_ && self_ == o.self_ && alarm_in_record() == o.alarm_in_record();
}

void input::do_pack(byte_t* b, unsigned) const
{
    pack_text(b, POSIT_LEN, posit_);
    pack_text(b + 16, MEAS_SIZE, meas_);
    put_bit(b[22], 0, arch_);
    put_bit(b[22], 2, self_);
    put_bit(b[22], 4, alarm_);
    put_bit(b[22], 5, enabled_);
    b[24] = byte_t(tenths(del_on_, 255));
    b[25] = byte_t(tenths(del_off_, 255));
}

void input::do_unpack(byte_t const* b, unsigned)
{
    set_posit(unpack_text(b, POSIT_LEN, true));
    set_meas(unpack_text(b + 16, MEAS_SIZE, true));
    arch_ = get_bit(b[22], 0);
    self_ = get_bit(b[22], 2);
    alarm_ = get_bit(b[22], 4);
    enabled_ = get_bit(b[22], 5);
    del_on_ = float(b[24] / 10.0);
    del_off_ = float(b[25] / 10.0);
}

void input::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"pos", posit_, true);
    node.put(L"meas", meas_, true);
    node.put(L"del_on", del_on_);
    node.put(L"del_off", del_off_);
    node.put(L"arch", arch_);
    node.put(L"self", self_);
    node.put(L"alarm", alarm_);
}

void input::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"pos", posit_);
    node.get(L"meas", meas_);
    node.get(L"del_on", del_on_);
    node.get(L"del_off", del_off_);
    node.get(L"arch", arch_);
    node.get(L"self", self_);
    node.get(L"alarm", alarm_);
}

void input::do_validate(validator& v) const
{
    if (!check_finite({{del_on_, L"Задержка включения"}, {del_off_, L"Задержка отключения"}}, *this, v, 0))
        return;
    // The record keeps each delay in one byte of tenths of a second.
    if (!enabled_ || is_aout())
        return;
    check(v, del_on_ >= 0 && tenths(del_on_, 256) <= 255,
          L"Задержка включения должна быть в диапазоне [0 .. 25,5] с", 0, validator::record::error);
    check(v, del_off_ >= 0 && tenths(del_off_, 256) <= 255,
          L"Задержка отключения должна быть в диапазоне [0 .. 25,5] с", 0, validator::record::error);
}

} // namespace ORDIK_MODULE_NS
