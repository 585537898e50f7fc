/*
 * Moves one network input between the page's controls and a net_input, which carries an enabled
 * mark and a kind of value.
 */
#include "korda77l/net_params_editor.hpp"
#include "korda77l/kit_names.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "korda77l/pages.hpp"
#include "widgets/number_field.hpp"

namespace korda77l {

net_params_editor::net_params_editor(::device& dev, const hl::element& root)
    : signal_list_page(dev, root), type_(root.find_first(".editor [name='type']"))
{
    // The options must be in place before show_fields selects one of them by its number.
    set_enum_options(extern_chan_type_definition::all(), type_);
}

void net_params_editor::show_fields(const net_input& in)
{
    unit_.set_enabled(in.is_enabled());
    set_control_value(type_, hl::value(int(in.type().value())));
}

// Builds the item from a default net_input, not from the one shown, so nothing but these two
// fields comes back from the page.
net_input net_params_editor::read_item() const
{
    net_input in;
    in.set_enabled(unit_.is_enabled());
    in.set_type(read_enum<extern_chan_type_definition>(type_));
    return in;
}

} // namespace korda77l
