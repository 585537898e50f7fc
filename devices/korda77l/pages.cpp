/*
 * Binds the tabs of this device to their editors and gives those editors access to the device.
 * page_makers() maps a tab's name to a function that builds its page; most rows use the plain
 * make_page, while the params and outputs tabs have makers of their own that prepare the markup or
 * choose rules. editable_of is the common way from a generic device to the lists the pages change.
 */
#include "korda77l/pages.hpp"
#include "korda77l/kit_names.hpp"

#include "common/device.hpp"
#include "korda77l/ext_chans_editor.hpp"
#include "korda77l/net_params_editor.hpp"
#include "korda77l/signal_general_editor.hpp"
#include "korda77l/signal_inputs_editor.hpp"
#include "korda77l/signal_params_editor.hpp"
#include "platform/sys/utf8.hpp"
#include "widgets/number_field.hpp"

#include <stdexcept>

// The specialization is declared in the header, since it has to be seen before a first use would
// instantiate the general template.
template <>
korda77l::signal_editable& kit::family77::host_of<korda77l::signal_editable>(::device& dev)
{
    return korda77l::editable_of(dev);
}

namespace korda77l {

namespace {

// The shared markup's firmware and lamp type fields with this controller's values.
std::unique_ptr<editor> make_params_page(::device& dev, htmlayout::element const& root)
{
    if (htmlayout::element version = root.find_first("[needs='fixed_version']")) {
        version.find_first("popup").set_html("<option value=\"0\" selected>" + platform::sys::wide_to_utf8(versions)
                                             + "</option>");
        set_control_value(version, htmlayout::value(0));
    }
    // A button's value is its index in lamp_types: 0 stands for 12 elements, 1 for 24. Reordering
    // that array would change what the page's choice means.
    if (htmlayout::element types = root.find_first("fieldset[name='type'] .checks")) {
        std::string html;
        for (std::size_t i = 0; i < lamp_types.size(); ++i)
            html += "<button type=\"radio\" name=\"type\" value=\"" + std::to_string(i) + "\">"
                    + platform::sys::wide_to_utf8(lamp_types[i]) + "</button>\n";
        types.set_html(html);
    }
    // The editor comes last, over markup that already holds the firmware option and the lamp
    // buttons.
    return std::make_unique<signal_params_editor>(dev, root);
}

std::unique_ptr<editor> make_outputs_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<lamps_editor>(root, make_outputs_model(dev, outputs_row),
                                          lamps_page_rules{.snap_left_times = false, .named_refusals = true});
}

} // namespace

// Default for a device without outputs, so such a class need not override it; korda77l does.
signal_outputs& signal_editable::outs()
{
    throw std::logic_error("no outputs in this signalling controller");
}

signal_editable& editable_of(::device& dev)
{
    // A cross-cast: signal_editable is not derived from the device class, so a static_cast would
    // not compile. The result refers to the same object, which must outlive the reference.
    if (auto* d = dynamic_cast<signal_editable*>(&dev))
        return *d;
    throw std::logic_error("not a signalling controller of the КОРДА-77 group");
}

page_maker_table const& page_makers()
{
    // The keys repeat the names in page_tabs; a new tab needs an entry in both.
    static page_maker_table const makers = {
        {"params", make_params_page},
        {"inputs", make_page<signal_inputs_editor>},
        {"outputs", make_outputs_page},
        {"net_params", make_page<net_params_editor>},
        {"extern_chans", make_page<ext_chans_editor>},
        {"general", make_page<signal_general_editor>},
    };
    return makers;
}

} // namespace korda77l
