#pragma once
// What the general settings pages of the КОРДА-42 and КОРДА-53 families share: the units of
// measure the configuration adds, the flags of the user buttons, and the check before a command
// that the connected controller is of the configuration's kind. General is the family's settings
// (eu, set_eu, butt, set_butt); Modif its modification (read, ver().sign, invalid_sign).

#include "editors/panel_fields.hpp"
#include "platform/dom/element.hpp"
#include "widgets/number_field.hpp"

#include <vector>

class protocol;

namespace kit {

namespace hl = ::htmlayout;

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
