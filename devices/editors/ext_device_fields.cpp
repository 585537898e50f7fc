/*
 * Fills and reads the page's fields for external devices, one set of fields per device. Each
 * member list collects the elements of one name, and index i in all of them, as in extern_devices,
 * means the same device. show writes the fields and ends with update_states, which greys those
 * that do not apply. listened and listens cover the two lists of fields that update_states depends
 * on, so a caller knows when to run it again.
 */
#include "editors/ext_device_fields.hpp"

#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/port_fields.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit {

ext_device_fields::ext_device_fields(hl::element const& panel)
    : form_(panel.find_all("[name='ext_form']")),
      dev_(panel.find_all("[name='ext_dev']")),
      net_type_(panel.find_all("[name='ext_net_type']")),
      number_(panel.find_all("[name='ext_net_number']")),
      protocol_(panel.find_all("[name='ext_protocol_type']")),
      ip_(panel.find_all("[name='ext_ip_addr']"))
{
    // Each option carries the protocol's integer value, which read turns back into a type.
    for (hl::element const& e : protocol_)
        set_keyed_options(e, protocol_type_definition::serial(3), [](auto const& t) { return int(t.value); });
    for (hl::element const& e : ip_)
        set_ip_mask(e);
    for (hl::element const& e : number_)
        attach_input_behavior(e);
    std::pair<std::vector<hl::element> const*, wchar_t const*> const titles[] = {
        {&dev_, L"Определяет активность внешнего устройства"},
        {&net_type_, L"Определяет разъем, по которому будет производиться обмен информацией с внешним устройством"},
        {&number_, L"Задает сетевой адрес внешнего устройства"},
        {&protocol_, L"Определяет протокол обмена для Ethernet-интерфейса"},
        {&ip_, L"Задает IP-адрес внешнего устройства для сети Ethernet разъема LAN"},
    };
    for (auto const& [list, title] : titles)
        for (hl::element e : *list)
            e.set_attribute("title", title);
}

std::vector<hl::element> ext_device_fields::listened() const
{
    std::vector<hl::element> out = dev_;
    out.insert(out.end(), net_type_.begin(), net_type_.end());
    return out;
}

bool ext_device_fields::listens(hl::element const& he) const
{
    auto const among = [&he](std::vector<hl::element> const& list) {
        return std::find(list.begin(), list.end(), he) != list.end();
    };
    return among(dev_) || among(net_type_);
}

void ext_device_fields::show(extern_devices const& d)
{
    // Stops at the shorter of page and table. dev_ gives the page's count, so net_type_,
    // protocol_, number_ and ip_ must be at least as long.
    for (std::size_t i = 0; i < dev_.size() && i < d.size(); ++i) {
        extern_device const& x = d[unsigned(i)];
        set_control_value(dev_[i], x.is_enabled());
        set_control_value(net_type_[i], int(x.net_type()));
        set_control_value(protocol_[i], checked_key<protocol_type_definition>(x.type().value()));
        set_control_value(number_[i], int(x.addr()));
        set_ip_value(ip_[i], x.ip());
    }
    update_states();
}

void ext_device_fields::read(extern_devices& d) const
{
    // Fields are read whether enabled or not, so a device on the bus still keeps the protocol and
    // IP address its greyed fields hold.
    for (std::size_t i = 0; i < dev_.size() && i < d.size(); ++i) {
        extern_device& x = d[unsigned(i)];
        x.set_enabled(field_int(dev_[i]) != 0);
        // 0 is the bus; another value, the fallback -1 included, is taken as lan.
        x.set_net_type(field_int(net_type_[i], -1) == 0 ? extern_device::bus : extern_device::lan);
        // With no protocol chosen, the first entry of the table that filled the options is stored.
        int const type = field_int(protocol_[i], -1);
        x.set_type(type < 0 ? protocol_type_definition::serial(3).front().value
                            : protocol::params::type_t(type).value());
        x.set_addr(unsigned(field_int(number_[i], -1)));
        x.set_ip(get_ip_value(ip_[i]));
    }
}

void ext_device_fields::update_states() const
{
    for (std::size_t i = 0; i < dev_.size(); ++i) {
        // Net type 0 greys the protocol and the IP address; the number field is not touched here.
        bool const lan = field_int(net_type_[i]) != 0;
        enable(protocol_[i], lan);
        enable(ip_[i], lan);
        // form_ may be shorter than dev_, so its index is checked.
        if (i < form_.size())
            enable(form_[i], field_int(dev_[i]) != 0);
    }
}

} // namespace kit
