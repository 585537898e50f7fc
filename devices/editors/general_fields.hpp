#pragma once
// What the general settings pages of the КОРДА-42 and КОРДА-53 families share: the units of
// measure the configuration adds, the flags of the user buttons, and the check before a command
// that the connected controller is of the configuration's kind. General is the family's settings
// (eu, set_eu, butt, set_butt); Modif its modification (read, ver().sign, invalid_sign).

#include "common/protocol_params.hpp"
#include "editors/controller_action.hpp"
#include "editors/delay_fields.hpp"
#include "editors/panel_fields.hpp"
#include "platform/dom/element.hpp"
#include "widgets/number_field.hpp"

#include <vector>

class device;
class protocol;

namespace kit {

namespace hl = ::htmlayout;

// The controller's own bus port ("net_type", "net_number", "net_baud", "net_parity",
// "net_stopbits") and the indicator ("light_level", "light_value", "light_delay") of a general
// settings page. General is the family's settings (net_params, light_* and their setters).
struct port_indicator_fields {
    hl::element net_type, net_number, net_baud, net_parity, net_stopbits, light_level, light_value, light_delay;

    explicit port_indicator_fields(const hl::element& panel);
    // The protocols of avail_types and the line tables into the selects; the number fields get the
    // page input behaviour.
    void fill(unsigned avail_types) const;
    // The КОРБАС port's line settings are fixed.
    void update_line() const;

    template <class General>
    void show(const General& g) const
    {
        show_port(g.net_params());
        set_control_value(light_level, hl::value(int(g.light_level())));
        set_control_value(light_value, hl::value(int(g.light_value())));
        set_control_value(light_delay, hl::value(int(g.light_delay())));
    }
    // The port over net (what the page does not show keeps net's value) and the indicator; a
    // field that holds no number reads as 0.
    template <class General>
    void read(General& g, protocol::params net) const
    {
        read_port(net);
        g.set_net_params(net);
        g.set_light_level(unsigned_of(light_level));
        g.set_light_value(unsigned_of(light_value));
        g.set_light_delay(unsigned_of(light_delay));
    }

private:
    void show_port(const protocol::params& p) const;
    void read_port(protocol::params& p) const;
    static unsigned unsigned_of(const hl::element& field);
};

// The enabled and switch flags of the first count user buttons, a box each; a button without its
// box keeps that flag.
template <class General>
void show_button_flags(const std::vector<hl::element>& enabled, const std::vector<hl::element>& tumbler,
                       const General& g, unsigned count)
{
    for (unsigned j = 0; j < count; ++j) {
        if (j < enabled.size())
            set_checked(enabled[j], g.butt(j).is_enabled());
        if (j < tumbler.size())
            set_checked(tumbler[j], g.butt(j).is_tumbler());
    }
}
template <class General>
void read_button_flags(const std::vector<hl::element>& enabled, const std::vector<hl::element>& tumbler, General& g,
                       unsigned count)
{
    for (unsigned j = 0; j < count; ++j) {
        auto b = g.butt(j);
        if (j < enabled.size())
            b.set_enabled(is_checked(enabled[j]));
        if (j < tumbler.size())
            b.set_tumbler(is_checked(tumbler[j]));
        g.set_butt(j, b);
    }
}

// Units first .. first + count - 1, a text field each; a unit without its field is left out.
template <class General>
void show_user_units(const std::vector<hl::element>& fields, const General& g, unsigned first, unsigned count)
{
    for (unsigned i = 0; i < fields.size() && i < count; ++i)
        set_control_value(fields[i], hl::value(g.eu(first + i)));
}
template <class General>
void read_user_units(const std::vector<hl::element>& fields, General& g, unsigned first, unsigned count)
{
    for (unsigned i = 0; i < fields.size() && i < count; ++i)
        g.set_eu(first + i, field_text(fields[i]));
}

// What the general page of the КОРДА-42 and КОРДА-77 families share on its panel: the extra
// units ("extra_units"), the input delays ("delays": the values "on" and "off" and their units),
// the port and indicator, the switch "blocks" and the commands "set_contr_modif" and
// "clear_archive". General is the settings (eu, set_eu, the delays, the port and indicator,
// is_blocks_enabled and their setters, MAX_STD_EU, MAX_EXT_EU).
struct general_page_fields {
    std::vector<hl::element> units, on, off, on_scale, off_scale;
    port_indicator_fields port;
    hl::element blocks, set_contr_modif, clear_archive;

    explicit general_page_fields(const hl::element& panel);
    // The handler follows the delay units, the port, the switch and the commands, and the focus
    // of the delay values, which get the page input behaviour; the port lists the protocols of
    // avail_types.
    void attach(hl::event_handler* handler, unsigned avail_types);
    void detach(hl::event_handler* handler);

    template <class General>
    void show(const General& g) const
    {
        show_user_units(units, g, General::MAX_STD_EU, General::MAX_EXT_EU);
        port.show(g);
        set_checked(blocks, g.is_blocks_enabled());
        show_delays(on, on_scale, g.delays_on());
        show_delays(off, off_scale, g.delays_off());
    }
    // Into g, the port over net.
    template <class General>
    void read(General& g, const protocol::params& net) const
    {
        read_user_units(units, g, General::MAX_STD_EU, General::MAX_EXT_EU);
        g.set_delays_on(read_delays(on, on_scale, g.delays_on()));
        g.set_delays_off(read_delays(off, off_scale, g.delays_off()));
        port.read(g, net);
        g.set_blocks_enabled(is_checked(blocks));
    }

    // The port's line fixed for КОРБАС and the delays put right to their units.
    void update() const;
    // A click on a command runs it on the document's controller after check; false for another
    // element.
    bool run_command(const hl::element& target, ::device& dev, const controller_check& check) const;
    // A change the page follows: the port kind or a delay unit chosen, the switch turned.
    bool is_change(const hl::element& target, unsigned cmd) const;
    // The delay value left, shown again at its unit.
    void on_focus_lost(const hl::element& target) const;
};

// The modification of the controller on the line, read into m (a blank one of the family), must
// carry the configuration's sign; another sign throws Modif::invalid_sign.
template <class Modif, class Sign>
void check_sign(protocol& p, Modif m, const Sign& sign)
{
    m.read(p);
    if (m.ver().sign != sign)
        throw typename Modif::invalid_sign();
}

} // namespace kit
