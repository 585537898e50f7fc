#include "family53/input.hpp"
#include "family53/modbus_chan.hpp"

#include <boost/format.hpp>

namespace ORDIK_MODULE_NS::family53 {

input::input() = default;

input::input(input const& o)
    : unit(o),
      enabled_(o.enabled_),
      posit_(o.posit_),
      eu_(o.eu_),
      del_on_(o.del_on_),
      del_off_(o.del_off_),
      arch_(o.arch_),
      alarm_(o.alarm_),
      self_(o.self_),
      led_(o.led_),
      alarm_type_(o.alarm_type_),
      alarm_num_(o.alarm_num_),
      modbus_(o.modbus_ ? std::make_unique<modbus_chan>(*o.modbus_) : nullptr)
{}

input& input::operator=(input const& o)
{
    input copy(o);
    std::swap(enabled_, copy.enabled_);
    std::swap(posit_, copy.posit_);
    std::swap(eu_, copy.eu_);
    std::swap(del_on_, copy.del_on_);
    std::swap(del_off_, copy.del_off_);
    std::swap(arch_, copy.arch_);
    std::swap(alarm_, copy.alarm_);
    std::swap(self_, copy.self_);
    std::swap(led_, copy.led_);
    std::swap(alarm_type_, copy.alarm_type_);
    std::swap(alarm_num_, copy.alarm_num_);
    std::swap(modbus_, copy.modbus_);
    return *this;
}

input::~input() = default;

std::wstring input::name(unsigned mod_num, unsigned num)
{
    return (boost::wformat(L"Вход %02d.%02d") % display_mod_num(mod_num) % (num + 1)).str();
}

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

void input::set_modbus(std::unique_ptr<modbus_chan> m)
{
    modbus_ = std::move(m);
}

void input::do_save(s11n::storage&) const
{}

void input::do_load(s11n::storage const&)
{}

bool input::do_eq(input const&) const
{
    return true;
}

void input::do_pack(void*, unsigned) const
{}

void input::do_unpack(void const*, unsigned)
{}

} // namespace ORDIK_MODULE_NS::family53
