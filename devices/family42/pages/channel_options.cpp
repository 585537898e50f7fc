/*
 * Fills option lists with a controller's channels, one captioned group per function. The functions
 * walk the model, skip what does not qualify and turn a position into a channel number through the
 * profile's numbering. An option's value is that number plus an offset, fixed at 1 for timers and
 * analog outputs and chosen by the caller elsewhere. The small predicates at the top can be passed
 * as filters or are used by the functions themselves.
 */
#include "family42/pages/channel_options.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "family42/outputs.hpp"
#include "family42/profile.hpp"
#include "family42/regulators.hpp"

namespace kit::family42 {

namespace {

// Null for an input of another class, which the callers below test for.
analog_input const* as_analog_input(input const& in)
{
    return dynamic_cast<analog_input const*>(&in);
}

bool is_out_channel(input const& in)
{
    analog_input const* a = as_analog_input(in);
    return a && a->is_out_channel();
}

} // namespace

// The exact opposite of is_dsc_channel(), so an input passes one of the two and never both.
// is_analog_input() asks the input a different question and may disagree.
bool is_analog_channel(input const& in)
{
    return !in.is_dsc(false);
}

bool is_dsc_channel(input const& in)
{
    return in.is_dsc(false);
}

bool is_analog_input(input const& in)
{
    return in.is_analog();
}

// Inputs that are not analog_input objects pass as well.
bool is_not_aout_kind(input const& in)
{
    analog_input const* a = as_analog_input(in);
    return !a || a->type().value() != analog_input_definition::aout;
}

bool is_pwm_output(output const& o)
{
    return o.is_enabled() && o.type().value() == out_type_definition::pwm;
}

// A regulator that cannot cascade depends on its partner: it drops out when the partner's schema
// is cascad, even though it is enabled itself. The partner is looked up only in that case.
bool is_reg_enabled(regulator const& r, device_model const& dev)
{
    if (!r.is_enabled())
        return false;
    return r.can_casc() || dev.regs()[r.pair_num()].schema().value() != schema_type_definition::cascad;
}

void add_input_options(const hl::element& list, device_model const& dev, int offset, const input_filter& filter)
{
    append_group_caption(list, L"Входы");
    input_modules const& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m) {
        // Inputs before the board's first shown one are not the controller's.
        for (unsigned i = mods[m].start_idx(); i < mods[m].size(); ++i) {
            input const& in = mods[m][i];
            // The filter only narrows the list: output channels and fake inputs are left out
            // whatever it says, and an empty filter accepts the rest. Disabled inputs are still
            // listed, with their state passed on.
            if (is_out_channel(in) || (filter && !filter(in)) || in.is_fake())
                continue;
            // With an offset of 1, channel 0 gets value 1, leaving 0 free for a "none" option.
            append_option(list, in.full_name(), offset + channel::as_inp(m, i, dev.profile().channels).number(),
                          in.is_enabled(), in.is_dsc(false));
        }
    }
}

void add_output_options(int offset, const output_filter& filter, const hl::element& list, device_model const& dev)
{
    append_group_caption(list, L"Выходы");
    output_modules const& mods = dev.outs();
    for (unsigned m = 0; m < mods.size(); ++m) {
        for (unsigned i = 0; i < mods[m].size(); ++i) {
            output const& o = mods[m][i];
            // Unlike with inputs, a given filter replaces the default test entirely.
            // is_pwm_output() can therefore list PWM outputs, but a filter that ignores
            // is_enabled() lets disabled ones in.
            const bool take = filter ? filter(o) : o.is_enabled() && o.type().value() != out_type_definition::pwm;
            if (take)
                append_option(list, o.full_name(), offset + channel::as_out(m, i, dev.profile().channels).number(),
                              o.is_enabled(), true);
        }
    }
}

// Disabled calculated channels are listed too unless the filter rejects them.
void add_calc_options(const hl::element& list, device_model const& dev, int offset, const calc_filter& filter)
{
    append_group_caption(list, L"Расчетные каналы");
    calc_inputs const& calcs = dev.calcs();
    for (unsigned i = 0; i < calcs.size(); ++i) {
        calc_input const& c = calcs[i];
        if (!filter || filter(c))
            append_option(list, c.full_name(), offset + channel::as_calc(i, dev.profile().channels).number(),
                          c.enabled_flag(), false);
    }
}

void add_timer_options(const hl::element& list, device_model const& dev)
{
    append_group_caption(list, L"Таймеры");
    for (unsigned i = 0; i < dev.timer_count(); ++i) {
        channel const c = channel::as_tmr(i, dev.profile().channels);
        // The offset is fixed here, so timer 0 has its channel number plus one as value.
        append_option(list, c.global_name(), c.number() + 1, dev.timer_enabled(i), true);
    }
}

void add_regulator_options(const hl::element& list, device_model const& dev, int offset, const regulator_filter& filter)
{
    // A controller without loops has no such group.
    numbering const& num = dev.profile().channels;
    if (num.timers() <= num.regs)
        return;
    regulator_list const& regs = dev.regs();
    append_group_caption(list, L"Регуляторы");
    for (unsigned i = 0; i < regs.size(); ++i) {
        regulator const& r = regs[i];
        // A loop that cannot cascade also needs the profile's partners_listed. The caller's filter
        // is asked last, so it sees only loops that passed the other tests, and they can all be
        // shown as active below.
        if (!is_reg_enabled(r, dev) || (!r.can_casc() && !dev.profile().partners_listed) || (filter && !filter(r)))
            continue;
        append_option(list, r.name(), offset + channel::as_reg(i, dev.profile().channels).number(), true, true);
    }
}

// Lists the input places that work as outputs, the very ones add_input_options() leaves out, so no
// channel appears in both groups.
void add_analog_output_options(const hl::element& list, device_model const& dev)
{
    append_group_caption(list, L"Аналоговые выходы");
    input_modules const& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m) {
        // Inputs before the board's first shown one are not the controller's.
        for (unsigned i = mods[m].start_idx(); i < mods[m].size(); ++i) {
            input const& in = mods[m][i];
            if (is_out_channel(in))
                append_option(list, in.name(), channel::as_inp(m, i, dev.profile().channels).number() + 1, true, false);
        }
    }
}

} // namespace kit::family42
