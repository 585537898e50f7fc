/*
 * Moves the settings shared by the general pages between page fields and model values, and answers
 * the questions a page's event handler asks. The element handles are looked up once, at
 * construction. attach then fills the selects, which has to come before values are shown in them,
 * and detach undoes the handler connections. In between, the page passes its events to is_change,
 * run_command and on_focus_lost, and calls update to bring dependent fields into line.
 */
#include "editors/general_fields.hpp"

#include "editors/enum_options.hpp"
#include "widgets/behaviors.hpp"

#include <algorithm>

namespace kit {

namespace {

// Each option is keyed by the entry's value, which is what show_port later sets and read_port
// reads back.
template <class Entries>
void fill_table(const Entries& rows, unsigned count, const hl::element& select)
{
    set_keyed_options(select, rows, [](const auto& e) { return e.value; });
    finish_enum_options(select, count);
}

template <class Range>
void fill_table(const Range& table, const hl::element& select)
{
    // The table is a pair of iterators, so its length is their distance.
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
    // The list is built for the given mask and kept in a local, since both its rows and its size
    // are needed.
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
    // A select with no readable value gives -1, which counts as an ordinary protocol and leaves
    // the line fields enabled.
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

// Overwrites these five settings and leaves the rest of p alone. Greyed line fields are read like
// the others.
void port_indicator_fields::read_port(protocol::params& p) const
{
    p.set_type(protocol::params::type_t(unsigned_of(net_type)));
    // The address is held in one byte, 0 to 255.
    p.set_addr(static_cast<unsigned char>(unsigned_of(net_number)));
    p.set_baud(protocol::params::baud_t(unsigned_of(net_baud)));
    p.set_parity(protocol::params::parity_t(unsigned_of(net_parity)));
    p.set_stopbits(protocol::params::stopbits_t(unsigned_of(net_stopbits)));
}

unsigned port_indicator_fields::unsigned_of(const hl::element& field)
{
    // Without the lower limit a typed -1 would turn into 4294967295 in a 32-bit unsigned.
    return unsigned(std::max(0, int_value(field, 0)));
}

// Delay values and their units are collected in page order into separate lists and always handed
// on in pairs, on with on_scale and off with off_scale.
general_page_fields::general_page_fields(const hl::element& panel)
    : units(panel.find_all("fieldset[name='extra_units'] input")),
      on(panel.find_all("fieldset[name='delays'] input[name='on']")),
      off(panel.find_all("fieldset[name='delays'] input[name='off']")),
      on_scale(panel.find_all("fieldset[name='delays'] widget[name='on']")),
      off_scale(panel.find_all("fieldset[name='delays'] widget[name='off']")),
      port(panel),
      blocks(panel.find_first("[name='blocks']")),
      set_contr_modif(panel.find_first("[name='set_contr_modif']")),
      clear_archive(panel.find_first("[name='clear_archive']"))
{}

// Values report focus, which on_focus_lost needs, while units, port kind, switch and commands
// report behaviour events, which is_change and run_command need. A control added here must be
// added to detach too.
void general_page_fields::attach(hl::event_handler* handler, unsigned avail_types)
{
    for (auto* list : {&on_scale, &off_scale})
        for (auto& e : *list)
            e.attach_event_handler(handler, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto* list : {&on, &off})
        for (auto& e : *list) {
            e.attach_event_handler(handler, hl::HANDLE_FOCUS);
            attach_input_behavior(e);
        }
    for (auto* e : {&port.net_type, &blocks, &set_contr_modif, &clear_archive})
        e->attach_event_handler(handler, hl::HANDLE_BEHAVIOR_EVENT);
    port.fill(avail_types);
}

// Takes the same handler as attach and releases it in the reverse order; the input behaviour stays
// on the fields.
void general_page_fields::detach(hl::event_handler* handler)
{
    for (auto* e : {&clear_archive, &set_contr_modif, &blocks, &port.net_type})
        e->detach_event_handler(handler);
    for (auto* list : {&off, &on, &off_scale, &on_scale})
        for (auto& e : *list)
            e.detach_event_handler(handler);
}

void general_page_fields::update() const
{
    port.update_line();
    reshow_delays(on, on_scale);
    reshow_delays(off, off_scale);
}

// True means only that the target was one of the two commands, not that the command succeeded. The
// check travels inside the action.
bool general_page_fields::run_command(const hl::element& target, ::device& dev, const controller_check& check) const
{
    if (target == set_contr_modif)
        run_controller_action(target, dev, save_modification_action(check));
    else if (target == clear_archive)
        run_controller_action(target, dev, clear_archive_action(check));
    else
        return false;
    return true;
}

// Both the element and the event code must fit: the switch reports a changed button state, the
// port kind and units a changed selection. Typing in a delay value is not reported here.
bool general_page_fields::is_change(const hl::element& target, unsigned cmd) const
{
    auto in = [&target](const std::vector<hl::element>& list) {
        return std::find(list.begin(), list.end(), target) != list.end();
    };
    return (cmd == hl::BUTTON_STATE_CHANGED && target == blocks)
           || (cmd == hl::SELECT_SELECTION_CHANGED && (target == port.net_type || in(on_scale) || in(off_scale)));
}

void general_page_fields::on_focus_lost(const hl::element& target) const
{
    // The field left may belong to either group, so both are tried.
    reshow_left_delay(target, on, on_scale);
    reshow_left_delay(target, off, off_scale);
}

} // namespace kit
