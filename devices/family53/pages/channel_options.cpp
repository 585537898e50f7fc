#include "family53/pages/channel_options.hpp"

#include "common/protocol_params.hpp"
#include "editors/page_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/modif.hpp"
#include "family53/network.hpp"
#include "family53/output_modules.hpp"
#include "family53/timers.hpp"

namespace ORDIK_MODULE_NS::family53 {

namespace {

void append_caption(const hl::element& list, const wchar_t* title)
{
    if (list)
        hl::element(list).append(hl::element::create("caption", title));
}

} // namespace

bool is_dsc_input(input const& in)
{
    if (auto const* a = dynamic_cast<analog_input const*>(&in))
        return a->is_discrete();
    return dynamic_cast<discrete_input const*>(&in) != nullptr;
}

bool is_analog_input(input const& in)
{
    return !is_dsc_input(in);
}

bool is_discrete_extern(extern_chan const& e)
{
    return e.is_enabled() && e.is_dsc();
}

bool is_analog_extern(extern_chan const& e)
{
    return e.is_enabled() && !e.is_dsc();
}

bool externs_on_modbus(family_device const& dev)
{
    return dev.mod().can_ext_modbus() && dev.net().bus().type().value() == protocol_type_definition::modbus;
}

void add_input_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                       const input_filter& filter)
{
    append_caption(list, L"Входы");
    const input_modules& modules = dev.inps();
    for (unsigned m = 0; m < modules.size(); ++m)
        for (unsigned i = 0; i < modules[m].size(); ++i) {
            const input& in = modules[m][i];
            if (filter && !filter(in))
                continue;
            append_channel_option(list, in.name(), in.posit(), two_columns, channel(in).number() + offset,
                                  in.is_enabled(), is_dsc_input(in));
        }
}

void add_calc_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                      const calc_filter& filter)
{
    append_caption(list, L"Расчетные каналы");
    const calc_inputs& calcs = dev.calcs();
    for (unsigned n = 0; n < calcs.size(); ++n) {
        const calc_input& c = calcs[n];
        if (filter ? !filter(c) : c.type().value() == calc_type_definition::tbl)
            continue;
        append_channel_option(list, c.name(), c.posit(), two_columns, channel(c).number() + offset, c.is_enabled(),
                              false);
    }
}

void add_extern_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                        const extern_filter& filter)
{
    if (externs_on_modbus(dev))
        return;
    append_caption(list, L"Внешние каналы");
    const extern_chans& exts = dev.exts();
    for (unsigned n = 0; n < exts.size(); ++n) {
        const extern_chan& e = exts[n];
        if (!e.is_enabled() || (filter && !filter(e)))
            continue;
        append_channel_option(list, e.name(), e.pos(), two_columns, channel(e).number() + offset, true, e.is_dsc());
    }
}

void add_output_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                        const output_filter& filter)
{
    append_caption(list, L"Выходы");
    const output_modules& modules = dev.outs();
    for (unsigned m = 0; m < modules.size(); ++m)
        for (unsigned i = 0; i < modules[m].size(); ++i) {
            const output& o = modules[m][i];
            if (filter ? !filter(o) : !o.is_enabled() || o.type().value() == out_type_definition::pwm)
                continue;
            append_channel_option(list, o.name(), o.posit(), two_columns, channel(o).number() + offset, o.is_enabled(),
                                  true);
        }
}

void add_timer_options(const hl::element& list, family_device const& dev)
{
    append_caption(list, L"Таймеры");
    const timer_list& timers = dev.timers();
    for (unsigned n = 0; n < timers.size(); ++n)
        append_option(list, timers[n].name(), channel(timers[n]).number() + 1, timers[n].is_enabled(), true);
}

} // namespace ORDIK_MODULE_NS::family53
