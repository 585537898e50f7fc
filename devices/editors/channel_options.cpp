/*
 * Fills choice lists with the channels of a device. The add functions share one pattern: a caption
 * first, then one option per accepted item, whose value is the device-wide number of the channel
 * plus an offset from the caller. Because the value is built from that number and not from the
 * index within a kind, groups of several kinds can follow one another in one list. The second part
 * gathers units of measurement and rebuilds the popup of a unit dropdown from them.
 */
#include "editors/channel_options.hpp"

#include "editors/page_fields.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/output.hpp"
#include "common/unit.hpp"

#include <algorithm>

namespace kit {

namespace {

// Every input of the device, boards in kind order and inputs in board order.
template <class Each>
void for_each_input_by_kind(model_device const& dev, Each each)
{
    // One full pass over the boards is made per kind, so boards of equal kind keep their device
    // order. If boards 0, 1 and 2 are of kinds EXT, INT and EXT, they are visited as 1, 0, 2.
    // Empty input slots are skipped, so each gets a valid reference.
    const input_modules& boards = dev.inps();
    for (unsigned kind = input_module::INT; kind <= input_module::EXT; ++kind)
        for (unsigned m = 0; m < boards.size(); ++m)
            if (boards[m].kind() == kind)
                for (unsigned i = 0; i < boards[m].size(); ++i)
                    if (const input* in = boards[m][i])
                        each(*in);
}

} // namespace

void append_group_caption(const hl::element& list, const wchar_t* title)
{
    // append needs a non-const element, so it is called on a copy of the handle; the copy refers
    // to the same list in the page. A null list gets no caption.
    if (list)
        hl::element(list).append(hl::element::create("caption", title));
}

bool is_dsc_input(input const& in)
{
    return in.is_dsc(false);
}

bool is_analog_input(input const& in)
{
    return !in.is_dsc(false) && !in.is_aout();
}

void add_input_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                       const input_filter& filter)
{
    append_group_caption(list, L"Входы");
    for_each_input_by_kind(dev, [&](input const& in) {
        // Analog outputs are dropped before the filter is asked, so no filter can bring them back.
        // For the rest, an input with channel number 5 and offset 1 gets the option value 6.
        // Disabled inputs are listed too, with their state passed along.
        if (in.is_aout() || (filter && !filter(in)))
            return;
        append_channel_option(list, in.name(), in.posit(), two_columns, channel(in).number() + offset, in.is_enabled(),
                              in.is_dsc(false));
    });
}

bool is_hand_calc(calc_input const& c)
{
    return c.type().value() == calc_type_definition::hand;
}

bool is_list_hand_calc(calc_input const& c)
{
    return is_hand_calc(c) && c.c_const().list_only();
}

bool is_enabled_pwm_output(output const& o)
{
    return o.is_enabled() && o.type().value() == out_type_definition::pwm;
}

bool is_enabled_dsc_extern(extern_chan const& e)
{
    return e.is_enabled() && e.is_dsc();
}

bool is_enabled_analog_extern(extern_chan const& e)
{
    return e.is_enabled() && !e.is_dsc();
}

bool has_calc_channels()
{
    // Compares where the calculated and the external channels start. If both began at 24, the
    // calculated range would be empty and the result false.
    return channel::as_calc(0).number() < channel::as_extrn(0).number();
}

void add_calc_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                      const calc_filter& filter)
{
    append_group_caption(list, L"Расчетные каналы");
    const calc_inputs& calcs = dev.calcs();
    for (unsigned n = 0; n < calcs.size(); ++n) {
        const calc_input& c = calcs[n];
        // A filter replaces the default test instead of adding to it, so a filter that accepts a
        // table channel puts it in the list. Disabled channels pass the default test.
        if (filter ? !filter(c) : c.type().value() == calc_type_definition::tbl)
            continue;
        append_channel_option(list, c.name(), c.posit(), two_columns, channel::as_calc(int(n)).number() + offset,
                              c.is_enabled(), false);
    }
}

void add_extern_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                        const extern_filter& filter)
{
    append_group_caption(list, L"Внешние каналы");
    const extern_chans& exts = dev.exts();
    for (unsigned n = 0; n < exts.size(); ++n) {
        const extern_chan& e = exts[n];
        if (filter && !filter(e))
            continue;
        append_channel_option(list, e.name(), e.pos(), two_columns, channel::as_extrn(int(n)).number() + offset,
                              e.is_enabled(), e.is_dsc());
    }
}

void add_output_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                        const output_filter& filter)
{
    append_group_caption(list, L"Выходы");
    const outputs& outs = dev.outs();
    for (unsigned n = 0; n < outs.size(); ++n) {
        const output& o = outs[n];
        // The enabled test is part of the default only: a filter that must leave out disabled
        // outputs has to check that itself, as is_enabled_pwm_output does.
        if (filter ? !filter(o) : (!o.is_enabled() || o.type().value() == out_type_definition::pwm))
            continue;
        append_channel_option(list, o.name(), o.posit(), two_columns, channel::as_out(int(n)).number() + offset,
                              o.is_enabled(), true);
    }
}

void add_reg_options(const hl::element& list, model_device const& dev, int offset, bool only_enabled,
                     const reg_filter& filter)
{
    append_group_caption(list, L"Регуляторы");
    for (unsigned n = 0; n < dev.profile().regulators; ++n) {
        const unit* reg = dev.reg(n);
        // Only an even regulator can lead a cascade.
        if (!reg || n % 2 != 0 || (only_enabled && !dev.is_reg_enabled(n)) || (filter && !filter(n)))
            continue;
        // Regulators are numbered from the profile's first_reg, not through channel. With
        // first_reg 60 and offset 1, regulator 2 gets the value 63.
        append_option(list, reg->name(), dev.profile().first_reg + int(n) + offset, dev.is_reg_enabled(n), true);
    }
}

void set_channel_select(const hl::element& list, const channel& ch)
{
    // The number is passed without an offset, unlike the values the add functions build, which
    // matters when the list was filled with an offset other than 0.
    set_select_value(list, ch.number(), ch.global_name());
}

void add_aout_options(const hl::element& list, model_device const& dev)
{
    append_group_caption(list, L"Аналоговые выходы");
    for_each_input_by_kind(dev, [&](input const& in) {
        if (in.is_aout())
            append_option(list, in.name(), channel(in).number() + 1, in.is_enabled(), false);
    });
}

void collect_used_meas(model_device const& dev, std::vector<std::wstring>& units)
{
    // A unit the controller holds alike one listed (a Latin look-alike of its letters) is no new one.
    auto add = [&](const std::wstring& meas) {
        // The first spelling met stays: presets passed in by the caller win over the channels'
        // units, and a lower channel wins over a higher one. Empty units are ignored.
        if (!meas.empty()
            && std::none_of(units.begin(), units.end(), [&](const std::wstring& u) { return held_alike(u, meas); }))
            units.push_back(meas);
    };
    // Outputs have no unit to collect, so the loop ends before the first of them. A number that
    // resolves to no input, calculated or external channel adds nothing.
    for (int n = 0, end = channel::as_out(0).number(); n < end; ++n) {
        const channel ch(n);
        if (const input* in = ch.inp(dev))
            add(in->meas());
        else if (const calc_input* c = ch.calc(dev))
            add(c->meas());
        else if (const extern_chan* e = ch.extrn(dev))
            add(e->meas());
    }
}

void fill_meas_options(const hl::element& dropdown, model_device const& dev)
{
    // "°С" ends in a Cyrillic "С", as the inputs' own unit; "cм" and "кГ/cм2" begin with a Latin
    // "c", "A" is Latin: the controller's own spellings.
    std::vector<std::wstring> units = {L"°С", L"м", L"cм", L"мм",   L"г",   L"кг",     L"т",    L"ч",
                                       L"%",  L"A", L"л",  L"кг/ч", L"т/ч", L"кГ/cм2", L"м3/ч", L"м3"};
    collect_used_meas(dev, units);
    hl::element popup;
    // Takes the first child that is a popup. Without one no options are built, but the length
    // limit below is still set.
    for (unsigned i = 0, n = dropdown.children_count(); i < n && !popup; ++i)
        if (hl::element c = dropdown.child(i); c.get_element_type() == "popup")
            popup = c;
    if (popup) {
        // The list is rebuilt on each call; without clearing, the options would pile up each time
        // a channel is shown.
        popup.clear();
        for (const auto& unit : units) {
            hl::element option = hl::element::create("option", unit);
            popup.append(option);
            option.set_attribute("maxlength", L"6");
        }
    }
    set_maxlength(dropdown, 6);
}

} // namespace kit
