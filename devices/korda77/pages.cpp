/*
 * Builds the editor pages from a table of tab names and fills popups with the input, output and
 * timer channels of a device. The shared input and timer pages know nothing of this device type,
 * so input_host and timers_profile answer their questions about it. Options carry channel numbers,
 * shifted by a base the caller picks, so whoever reads a choice must take off the same shift.
 */
#include "pages.hpp"

#include "channel.hpp"
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/tab_pages.hpp"
#include "family42/analog_input.hpp"
#include "family42/pages/inputs_editor.hpp"
#include "family42/pages/input_page_host.hpp"
#include "family77/pages/timers_editor.hpp"
#include "general_editor.hpp"
#include "korda77.hpp"
#include "outputs_editor.hpp"
#include "params_editor.hpp"

// One include and one line in the table below for each page.

namespace korda77 {

using family42::analog_input;
using family42::analog_input_definition;
using family42::discrete_input;
using family42::input;

namespace {

// Keeps a reference to the device and reads it at each call, so changed settings show up without a
// new host. The device must outlive the page that owns the host.
class input_host : public family42::input_page_host {
public:
    explicit input_host(korda77& dev) : dev_(dev) {}

    family42::input_host& boards() override { return dev_; }
    unsigned eu_count() const override { return general::MAX_EU; }
    std::wstring eu(unsigned i) const override { return dev_.gen().eu(i); }
    const delays& delays_on() const override { return dev_.gen().delays_on(); }
    const delays& delays_off() const override { return dev_.gen().delays_off(); }
    bool has_lim_change() const override { return false; }
    bool is_box() const override { return dev_.mod().mount() == mount_type_definition::box; }
    bool has_leds() const override { return true; }

private:
    korda77& dev_;
};

// Throws std::bad_cast for a device of another type, as does the const overload.
korda77& device_of(::device& dev)
{
    return dynamic_cast<korda77&>(dev);
}

const korda77& device_of(const ::device& dev)
{
    return dynamic_cast<const korda77&>(dev);
}

std::unique_ptr<editor> make_inputs_page(::device& dev, const htmlayout::element& root)
{
    return std::make_unique<family42::inputs_editor>(dev, root, std::make_unique<input_host>(device_of(dev)));
}

// The lambdas get the device as an argument and capture none, so one constant can serve the pages
// of different devices.
const family77::timers_page_profile timers_profile{
    [](::device& dev) -> family77::timer_list& { return device_of(dev).timers(); },
    [](const htmlayout::element& popup, const ::device& dev) {
        const korda77& d = device_of(dev);
        // Base 0 makes the option value the plain channel number, the form from which the name
        // lambda below builds a channel.
        add_input_options(popup, d, 0);
        // A cabinet-mounted controller offers neither its lamps nor its sound output.
        const bool box = d.mod().mount() == mount_type_definition::box;
        add_output_options(popup, d, 0, [box](const output& o) { return o.is_enabled() && !(box && !o.is_pure()); });
    },
    [](unsigned id) { return channel(int(id)).global_name(); },
    [](const ::device& dev) { return device_of(dev).mod().mount() == mount_type_definition::box; },
};

std::unique_ptr<editor> make_timers_page(::device& dev, const htmlayout::element& root)
{
    return std::make_unique<family77::timers_editor>(dev, root, timers_profile);
}

// The keys repeat the names in tabs, and make_tab_pages is given both, so a new page needs an
// entry in each.
const kit::page_maker_table page_makers = {
    {"params", kit::make_page<params_editor>},   {"inputs", make_inputs_page},
    {"outputs", kit::make_page<outputs_editor>}, {"timers", make_timers_page},
    {"general", kit::make_page<general_editor>},
};

} // namespace

std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root)
{
    return kit::make_tab_pages(tabs, page_makers, dev, root);
}

bool is_output_input(const input& in)
{
    const auto* a = dynamic_cast<const analog_input*>(&in);
    if (!a)
        return false;
    const unsigned kind = a->type().value();
    // An aout_inp channel can work either way, so its present direction decides. is_dsc_channel
    // tests the opposite direction, so such a channel cannot satisfy both.
    return kind == analog_input_definition::aout || (kind == analog_input_definition::aout_inp && a->is_analog_out());
}

bool is_dsc_channel(const input& in)
{
    if (dynamic_cast<const discrete_input*>(&in))
        return true;
    const auto* a = dynamic_cast<const analog_input*>(&in);
    if (!a || !a->dsc())
        return false;
    const unsigned kind = a->type().value();
    return kind == analog_input_definition::cur || (kind == analog_input_definition::aout_inp && !a->is_analog_out());
}

// The filter narrows the list further and runs last, so it gets neither missing nor fake inputs.
// Disabled inputs are listed too, with their state passed along. With base 100, the input with
// index 5 gets the value 105.
void add_input_options(const htmlayout::element& popup, const korda77& dev, int base,
                       const std::function<bool(const input&)>& filter)
{
    kit::append_group_caption(popup, L"Входы");
    const family42::input_modules& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m)
        for (unsigned i = 0; i < mods[m].size(); ++i) {
            const input* in = mods[m].at(i);
            if (!in || in->is_fake() || is_output_input(*in) || (filter && !filter(*in)))
                continue;
            kit::append_option(popup, in->full_name(), base + int(in->index()), in->is_enabled(), is_dsc_channel(*in));
        }
}

void add_output_options(const htmlayout::element& popup, const korda77& dev, int base,
                        const std::function<bool(const output&)>& filter)
{
    kit::append_group_caption(popup, L"Выходы");
    const outputs& outs = dev.outs();
    for (unsigned n = 0; n < outs.size(); ++n) {
        const output& o = outs[n];
        // Here a filter replaces the test for enabled outputs instead of adding to it. One that
        // wants enabled outputs must check that itself, as the filter for the timers page does.
        if (filter ? filter(o) : o.is_enabled())
            kit::append_option(popup, o.full_name(), base + channel(o).number(), o.is_enabled(), true);
    }
}

void add_timer_options(const htmlayout::element& popup, const korda77& dev)
{
    kit::append_group_caption(popup, L"Таймеры");
    const timer_list& timers = dev.timers();
    // The + 1 matches the values of the other two lists when they are filled with base 1.
    for (unsigned i = 0; i < timers.size(); ++i)
        kit::append_option(popup, timers[i].name(), channel::as_tmr(int(i)).number() + 1, timers[i].is_enabled(), true);
}

} // namespace korda77
