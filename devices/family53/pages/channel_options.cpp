/*
 * Fills the lists from which a page picks a channel, one function for each source, such as inputs,
 * calculated channels or outputs. They go through the device's list, drop what the caller's filter
 * or a built-in test rejects, and append options whose value is the channel's number plus an
 * offset. They only append, so a caller that refills a list clears it first. The small predicates
 * at the top serve as such filters and also tell the options which channels are discrete.
 */
#include "family53/pages/channel_options.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/modif.hpp"
#include "family53/network.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family53 {

using ::kit::append_group_caption;

// An analog input counts as discrete when it is set to work as one. An input of neither class
// gives false and so passes is_analog_input.
bool is_dsc_input(const input& in)
{
    if (dynamic_cast<const discrete_input*>(&in))
        return true;
    const auto* a = dynamic_cast<const analog_input*>(&in);
    return a && a->is_discrete();
}

bool is_analog_input(const input& in)
{
    return !is_dsc_input(in);
}

// A disabled external channel passes neither this test nor is_analog_extern, so the two do not
// complement each other as the input tests do.
bool is_discrete_extern(const extern_chan& e)
{
    return e.is_enabled() && e.is_dsc();
}

bool is_analog_extern(const extern_chan& e)
{
    return e.is_enabled() && !e.is_dsc();
}

// Both the firmware and the bus type have to match. When they do, add_extern_options adds nothing,
// not even a caption.
bool externs_on_modbus(const family_device& dev)
{
    return dev.mod().ver().is_from(firmware_version::v1_1) && dev.net().bus().type() == 2;
}

void add_input_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                       const input_filter& filter)
{
    append_group_caption(list, L"Входы");
    const input_modules& modules = dev.inps();
    for (unsigned m = 0; m < modules.size(); ++m)
        for (unsigned i = 0; i < modules[m].size(); ++i) {
            const input& in = modules[m][i];
            // An empty filter lets every input through, disabled ones included.
            if (filter && !filter(in))
                continue;
            // Channel number 7 with offset 1 gets the value 8, and whoever reads the list has to
            // subtract the same offset.
            append_channel_option(list, in.name(), in.posit(), two_columns, channel(in).number() + offset,
                                  in.is_enabled(), is_dsc_input(in));
        }
}

void add_calc_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                      const calc_filter& filter)
{
    append_group_caption(list, L"Расчетные каналы");
    const calc_inputs& calcs = dev.calcs();
    for (unsigned i = 0; i < calcs.size(); ++i) {
        const calc_input& c = calcs[i];
        // A filter replaces the default test and does not add to it: without one the tables are
        // left out, with one they are listed if it accepts them.
        if (filter ? !filter(c) : c.type().value() == calc_type_definition::tbl)
            continue;
        append_channel_option(list, c.name(), c.posit(), two_columns, channel(c).number() + offset, c.is_enabled(),
                              false);
    }
}

void add_extern_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                        const extern_filter& filter)
{
    // A controller that takes network parameters has no external channels.
    if (externs_on_modbus(dev) || !dev.profile().has_ext_chans() || dev.can_nets())
        return;
    append_group_caption(list, L"Внешние каналы");
    const extern_chans& exts = dev.exts();
    for (unsigned i = 0; i < exts.size(); ++i) {
        const extern_chan& e = exts[i];
        // Here the filter only narrows the choice, since disabled channels are dropped in any
        // case. That is why the option below is added with a constant true for enabled.
        if (!e.is_enabled() || (filter && !filter(e)))
            continue;
        append_channel_option(list, e.name(), e.pos(), two_columns, channel(e).number() + offset, true, e.is_dsc());
    }
}

void add_regulator_options(const hl::element& list, const family_device& dev, int offset, bool only_enabled,
                           const regulator_filter& filter)
{
    if (!dev.profile().has_regulators())
        return;
    append_group_caption(list, L"Регуляторы");
    const regulator_list& regs = dev.regs();
    for (unsigned i = 0; i < regs.size(); ++i) {
        const regulator& r = regs[i];
        // The inner loop of a cascade is driven by the outer one; where loops pair up, an odd loop is
        // only ever an outer one.
        const bool outer = i % 2 == 1 && (regs[i - 1].is_casc() || dev.profile().pages.main_loops_listed);
        if (outer || (only_enabled && !r.is_enabled()) || (filter && !filter(r)))
            continue;
        append_option(list, r.name(), channel(r).number() + offset, r.is_enabled(), true);
    }
}

// The offset is fixed at 1, and disabled timers are listed too.
void add_timer_options(const hl::element& list, const family_device& dev)
{
    if (!dev.profile().has_timers())
        return;
    append_group_caption(list, L"Таймеры");
    const timer_list& timers = dev.timers();
    for (unsigned i = 0; i < timers.size(); ++i)
        append_option(list, timers[i].name(), channel(timers[i]).number() + 1, timers[i].is_enabled(), true);
}

void add_analog_output_options(const hl::element& list, const family_device& dev)
{
    append_group_caption(list, L"Аналоговые выходы");
    const output_modules& outs = dev.outs();
    for (unsigned m = 0; m < outs.asize(); ++m)
        for (unsigned i = 0; i < outs.aouts(m).size(); ++i) {
            const analog_output& a = outs.aouts(m)[i];
            append_option(list, a.name(), channel(a).number() + 1, a.is_enabled(), false);
        }
}

void add_output_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                        const output_filter& filter)
{
    append_group_caption(list, L"Выходы");
    const output_modules& outs = dev.outs();
    for (unsigned m = 0; m < outs.size(); ++m)
        for (unsigned i = 0; i < outs[m].size(); ++i) {
            const output& o = outs[m][i];
            // The whole test after the colon is the default: without a filter an output must be
            // enabled and not pwm. A given filter decides alone and may let both through.
            if (filter ? !filter(o) : !o.is_enabled() || o.type().value() == out_type_definition::pwm)
                continue;
            append_channel_option(list, o.name(), o.posit(), two_columns, channel(o).number() + offset, o.is_enabled(),
                                  true);
        }
}

void add_cyclogram_option(const hl::element& list)
{
    // The value follows the offset 1 of the timers and analog outputs, so this entry fits lists
    // filled with that offset.
    append_option(list, L"Циклограмма", channel::as_cycl().number() + 1, false, false);
}

void set_channel_select(const hl::element& list, const channel& ch)
{
    // The bare number fits a list filled with offset 0. In one filled with offset 1, the value 7
    // belongs to channel 6.
    set_select_value(list, ch.number(), ch.global_name());
}

void set_display_pos_range(const family_device& dev, const hl::element& type_list, const hl::element& field)
{
    // A value outside the table is its first entry.
    const tagged_enum<display_type_definition> type(unsigned(int_value(type_list, 0)));
    // A layout whose schemes come with a firmware offers them only from it.
    if (!dev.profile().gates.msch.is_every())
        enable_option(type_list, false, display_type_definition::mnemos, dev.is_msch_supported());
    // A type with no entries still gets an upper limit of 1.
    const unsigned n = std::max(1u, display_type_definition::count(dev, type.value()));
    // The value is read before the limit changes and written back after it, so the field takes it
    // in again under the new limit.
    const hl::value kept = control_value(field);
    hl::element f = field;
    f.set_attribute("maxvalue", std::to_wstring(n));
    set_control_value(f, kept);
}

} // namespace kit::family53
