#include "editors/general_fields.hpp"

#include "editors/enum_options.hpp"
#include "widgets/behaviors.hpp"

#include <algorithm>

namespace kit {

namespace {

template <class Entries>
void fill_table(const Entries& rows, unsigned count, const hl::element& select)
{
    set_keyed_options(select, rows, [](const auto& e) { return e.value; });
    finish_enum_options(select, count);
}

template <class Range>
void fill_table(const Range& table, const hl::element& select)
{
    fill_table(entries(table), unsigned(table.second - table.first), select);
}

} // namespace

port_indicator_fields::port_indicator_fields(const hl::element& panel)
    : net_type(panel.find_first("[name='net_type']")),
      net_number(panel.find_first("[name='net_number']")),
      net_baud(panel.find_first("[name='net_baud']")),
      net_parity(panel.find_first("[name='net_parity']")),
      net_stopbits(panel.find_first("[name='net_stopbits']")),
      light_level(panel.find_first("[name='light_level']")),
      light_value(panel.find_first("[name='light_value']")),
      light_delay(panel.find_first("[name='light_delay']"))
{}

void port_indicator_fields::fill(unsigned avail_types) const
{
    const auto types = protocol_type_definition::serial(avail_types);
    fill_table(types, unsigned(types.size()), net_type);
    fill_table(protocol_baud_definition::all(), net_baud);
    fill_table(protocol_parity_definition::all(), net_parity);
    fill_table(protocol_stopbits_definition::all(), net_stopbits);
    for (const auto& e : {light_level, light_delay, net_number, light_value})
        attach_input_behavior(e);
}

void port_indicator_fields::update_line() const
{
    const bool line = int_value(net_type, -1) != protocol_type_definition::korbus;
    for (const auto& e : {net_baud, net_parity, net_stopbits})
        enable(e, line);
}

void port_indicator_fields::show_port(const protocol::params& p) const
{
    set_control_value(net_type, hl::value(int(p.type().value())));
    set_control_value(net_number, hl::value(int(p.addr())));
    set_control_value(net_baud, hl::value(int(p.baud().value())));
    set_control_value(net_parity, hl::value(int(p.parity().value())));
    set_control_value(net_stopbits, hl::value(int(p.stopbits().value())));
}

void port_indicator_fields::read_port(protocol::params& p) const
{
    p.set_type(protocol::params::type_t(unsigned_of(net_type)));
    p.set_addr(static_cast<unsigned char>(unsigned_of(net_number)));
    p.set_baud(protocol::params::baud_t(unsigned_of(net_baud)));
    p.set_parity(protocol::params::parity_t(unsigned_of(net_parity)));
    p.set_stopbits(protocol::params::stopbits_t(unsigned_of(net_stopbits)));
}

unsigned port_indicator_fields::unsigned_of(const hl::element& field)
{
    return unsigned(std::max(0, int_value(field, 0)));
}

} // namespace kit
