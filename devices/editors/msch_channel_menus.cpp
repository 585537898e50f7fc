/*
 * Rebuilds a panel's channel menus from the kind of one element. fill_channel_menus works out the
 * kind, fills the channel menu, then the trend menu, and finally the blocking menu for value and
 * button elements. fill_menu serves the first two: regulators, stages and commands come from the
 * control device and end the call early, while the other kinds choose filters for the channel
 * groups of the model device.
 */
#include "editors/msch_channel_menus.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "model/commands.hpp"
#include "model/control_device.hpp"
#include "model/cyclogram.hpp"
#include "model/mimic_element.hpp"
#include "model/model_device.hpp"
#include "model/regulators.hpp"

namespace kit {

namespace {

using K = msch_element_definition;

// One option per stage or command: its name and, when it has one, " - " and its description.
template <class List>
void append_numbered(hl::element menu, List const& list)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        auto const& s = list[n];
        // The option's value is the index in the list, so the third entry is stored as 2.
        append_option(menu, s.pos().empty() ? s.name() : s.name() + L" - " + s.pos(), int(n), s.is_enabled(), false);
    }
}

// The regulator, stage and command cases clear the menu whatever empty_first says and take no
// account of offset; both matter only for the channel groups.
void fill_menu(model_device const& dev, control_device const& control, int kind, hl::element menu, int offset,
               bool empty_first)
{
    if (!menu)
        return;
    auto caption = [&](wchar_t const* text) {
        menu.clear();
        menu.append(hl::element::create("caption", text));
    };
    switch (kind) {
    case K::control:
        caption(L"Регуляторы");
        // Skipped regulators still count in n: with first_reg 100 and only regulators 0 and 2 able
        // to cascade, the values are 100 and 102.
        for (unsigned n = 0; n < control.regs().size(); ++n)
            if (control.regs()[n].can_casc())
                append_option(menu, control.regs()[n].name(), control.profile().first_reg + int(n),
                              control.regs()[n].is_enabled(), false);
        return;
    case K::cyclestage:
        caption(L"Стадии");
        append_numbered(menu, control.cycle());
        return;
    case K::command:
        caption(L"Команды");
        append_numbered(menu, control.cmds());
        return;
    default: break;
    }
    if (empty_first)
        menu.clear();
    // A module that numbers no calculated channels shows no empty group of them.
    bool const calcs = has_calc_channels();
    // Predicates that refuse each entry: icons and streams take no calculated channel, gauges and
    // bars no output.
    auto reject_calc = [](calc_input const&) { return false; };
    auto reject_output = [](output const&) { return false; };
    switch (kind) {
    case K::icon:
    case K::stream:
        add_input_options(menu, dev, offset, false, [](input const& in) { return is_dsc_input(in); });
        if (calcs)
            add_calc_options(menu, dev, offset, false, reject_calc);
        add_extern_options(menu, dev, offset, false, [](extern_chan const& x) { return is_enabled_dsc_extern(x); });
        add_output_options(menu, dev, offset, false);
        break;
    case K::gauge:
    case K::bar:
    case K::complex_bar:
        add_input_options(menu, dev, offset, false, [](input const& in) { return is_analog_input(in); });
        if (calcs)
            add_calc_options(menu, dev, offset, false);
        add_extern_options(menu, dev, offset, false, [](extern_chan const& x) { return is_enabled_analog_extern(x); });
        add_output_options(menu, dev, offset, false, reject_output);
        break;
    // Value and button elements land here, as does the kind -1 of a call without an element.
    default:
        add_input_options(menu, dev, offset, false);
        if (calcs)
            add_calc_options(menu, dev, offset, false);
        add_extern_options(menu, dev, offset, false);
        add_output_options(menu, dev, offset, false);
        break;
    }
    if ((kind == K::value || kind == K::icon) && dev.profile().regulators != 0)
        add_reg_options(menu, dev, offset, true);
}

} // namespace

void fill_channel_menus(model_device const& chans, control_device const& control, msch_element const* e,
                        msch_channel_menus const& menus)
{
    int const kind = e ? int(e->type().value()) : -1;
    fill_menu(chans, control, kind, menus.chans, 0, true);
    if (hl::element trends = menus.trends) {
        trends.clear();
        append_none_option(trends);
        // Channel 0 is stored as 1 here. empty_first stays false, because clearing again would
        // drop the none option just added.
        fill_menu(chans, control, kind, trends, 1, false);
    }
    if (menus.block && (kind == K::value || kind == K::button)) {
        hl::element block = menus.block;
        block.clear();
        append_none_option(block);
        add_output_options(block, chans, 0, false);
    }
}

} // namespace kit
