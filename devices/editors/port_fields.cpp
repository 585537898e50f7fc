#include "editors/port_fields.hpp"

#include "editors/panel_fields.hpp"

#include <boost/format.hpp>

#include <array>
#include <cstdio>

namespace kit {

namespace {

unsigned baud_key(const protocol_baud_definition::entry& e)
{
    return e.record.rate;
}
unsigned parity_key(const protocol_parity_definition::entry& e)
{
    return e.record.code;
}
unsigned stopbits_key(const protocol_stopbits_definition::entry& e)
{
    return e.record.code;
}

} // namespace

int field_int(const hl::element& field, int def)
{
    const hl::value v = control_value(field);
    if (v.is_bool())
        return v.get(false) ? 1 : 0;
    return int_value(field, def);
}

void serial_fields::fill() const
{
    set_keyed_options(baud, entries(protocol_baud_definition::all()), baud_key);
    set_keyed_options(parity, entries(protocol_parity_definition::all()), parity_key);
    set_keyed_options(stopbits, entries(protocol_stopbits_definition::all()), stopbits_key);
}

void serial_fields::show(const protocol::params& p) const
{
    set_control_value(baud, checked_key<protocol_baud_definition>(entries(protocol_baud_definition::all()),
                                                                  p.baud().value(), baud_key));
    set_control_value(parity, checked_key<protocol_parity_definition>(entries(protocol_parity_definition::all()),
                                                                      p.parity().value(), parity_key));
    set_control_value(stopbits, checked_key<protocol_stopbits_definition>(entries(protocol_stopbits_definition::all()),
                                                                          p.stopbits().value(), stopbits_key));
}

void serial_fields::read(protocol::params& p) const
{
    p.set_baud(enum_of_key<protocol_baud_definition>(baud, baud_key));
    p.set_parity(enum_of_key<protocol_parity_definition>(parity, parity_key));
    p.set_stopbits(enum_of_key<protocol_stopbits_definition>(stopbits, stopbits_key));
}

void fill_time_zones(const hl::element& select)
{
    const hl::element zones = options_of(select);
    for (int h = 0; h <= 12; ++h)
        append_option(zones, (boost::wformat(L"+%02d") % h).str(), h, false, false);
}

void show_time_zone(const hl::element& select, int zone)
{
    const hl::element zones = options_of(select);
    if (!zones.find_first("option[value='" + std::to_string(zone) + "']"))
        append_option(zones, (boost::wformat(L"%+03d") % zone).str(), zone, false, false);
    set_control_value(select, hl::value(zone));
}

void init_mac_edit(const hl::element& e)
{
    hl::value groups{hl::value::array{}};
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            groups.append(hl::value(L"-"));
        groups.append(hl::value::make_map({{hl::value(L"type"), hl::value(L"text")},
                                           {hl::value(L"width"), hl::value(2)},
                                           {hl::value(L"filter"), hl::value(L"0~9A~Fa~f")},
                                           {hl::value(L"leading-zero"), hl::value(true)}}));
    }
    e.xcall("mask", {groups});
}

void show_mac(const hl::element& e, const s_mac_address& mac)
{
    hl::value parts{hl::value::array{}};
    for (unsigned char b : mac.to_bytes())
        parts.append(hl::value((boost::wformat(L"%02X") % unsigned(b)).str()));
    set_control_value(e, parts);
}

s_mac_address read_mac(const hl::element& e)
{
    std::array<unsigned char, s_mac_address::BYTE_CNT> bytes{};
    const hl::value parts = control_value(e);
    for (int i = 0; i < int(bytes.size()) && parts.is_array() && i < parts.length(); ++i) {
        unsigned b = 0;
        if (std::swscanf(parts.get_item(i).get(L"").c_str(), L"%x", &b) == 1)
            bytes[std::size_t(i)] = static_cast<unsigned char>(b);
    }
    return s_mac_address(bytes);
}

} // namespace kit
