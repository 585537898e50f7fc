/*
 * Offers channels as operands of a one-bracket formula and stores the chosen ones as bit masks. An
 * operand travels through the dialog as one number, channel * 9 + k, where k from 0 to 7 is a set
 * point and 8 the channel's own state. The formula keeps two masks per channel, the bits used and
 * the bits inverted. The do_group and do_bracket methods expand masks into list lines through
 * add_channel_items, and do_take folds the numbers back into masks, so both directions must agree
 * on the encoding.
 */
#include "editors/out_formula_editor.hpp"

#include "common/window_utility.hpp"
#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/page_resources.hpp"
#include "editors/panel_fields.hpp"
#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/output.hpp"
#include "model/scale.hpp"
#include "model/scaled_input.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <stdexcept>

namespace kit {

namespace {

constexpr int operands = 9; // eight set points and the channel's own state
// Bits 0 to 7, one per set point; the state bit is left out, so add_channel_items goes on to list
// set points.
constexpr unsigned all_limits = 0xFF;

// A network parameter has no set points, so it is encoded with k = 8: channel number 200 would
// give 200 * 9 + 8 = 1808. It is marked active without asking the device.
formula_item net_item(unsigned k, bool checked)
{
    return {channel::net_name(int(k)), (channel::as_net(int(k)).number()) * operands + 8, true, false, checked};
}

std::wstring calc_name(const calc_input& c)
{
    return c.posit().empty() ? c.name() : c.name() + L" - " + c.posit();
}

// An external channel of nonzero type is offered by its state alone, one of type 0 by its set
// points.
bool is_discrete_extern(const extern_chan& e)
{
    return e.type().value() != 0;
}

// Every input but the analog outputs (unless with_aout), in board order.
template <class F>
void for_each_input(const model_device& dev, F f, bool with_aout = false)
{
    const input_modules& modules = dev.inps();
    // A place in a module may hold a null pointer; it is skipped, so f gets a reference to an
    // existing input.
    for (unsigned k = 0; k < modules.size(); ++k)
        for (unsigned i = 0; i < modules[k].size(); ++i)
            if (const input* in = modules[k][i]; in && (with_aout || !in->is_aout()))
                f(*in);
}

// Guards both directions: listing a channel and taking an operand back. An id outside the
// formula's channels throws before it is turned into a value or used as an index.
void check_id(int id)
{
    if (id < 0 || id >= int(out_formula::channel_count()))
        throw std::out_of_range("Invalid index");
}

} // namespace

// Edits go to the copied formula, which the caller fetches through formula(); the device is
// referenced and must live as long as the dialog.
out_formula_editor::out_formula_editor(platform::win::HWND parent, const model_device& dev, const out_formula& formula,
                                       std::wstring title)
    : formula_dialog(parent, std::move(title)), dev_(dev), formula_(formula)
{}

std::vector<std::wstring> out_formula_editor::do_brackets() const
{
    // The single title makes bracket 0 the only one, which is why get_chan, set_chan and
    // brackets.at are called with 0 below.
    return {L"Формула"};
}

std::vector<std::wstring> out_formula_editor::do_groups() const
{
    // A module without calculated channels offers no group for them; the others keep their values.
    return {L"Входные каналы", has_calc_channels() ? L"Расчетные каналы" : L"", L"Внешние каналы", L"Дискретные выходы",
            L"Сетевые параметры"};
}

void out_formula_editor::add_channel_items(std::vector<formula_item>& list, const std::wstring& name, int id,
                                           std::uint16_t mask, std::uint16_t inverted) const
{
    check_id(id);
    const channel ch(id);
    const bool active = ch.is_enabled(dev_);
    // The state bit wins over any set-point bits in the mask: the channel gets one line, and any
    // inverted bit marks it. Channel 5 gives the value 5 * 9 + 8 = 53.
    if (mask & out_formula::STATE_BIT) {
        list.push_back({name, id * operands + 8, active, false, inverted != 0});
        return;
    }
    // Either pointer may be null, and the set-point check below then passes over it.
    const scaled_input* scaled = ch.scaled(dev_);
    const extern_chan* ext = ch.is_extrn() ? ch.extrn(dev_) : nullptr;
    for (const auto& e : entries(limit_definition::all())) {
        const unsigned v = unsigned(e.value);
        // Mask 0x05 on channel 5 lists set points 0 and 2, with the values 45 and 47.
        if (!((mask >> v) & 1u))
            continue;
        // A set point counts as on when its channel is enabled and, where the channel has its own
        // limits, that limit is enabled too. An active channel with neither scaled nor external
        // data has all its set points on.
        bool on = active;
        if (active && scaled)
            on = scaled->lim(limit_kind(e.value)).is_enabled();
        else if (active && ext)
            on = ext->lim(limit_kind(e.value)).is_enabled();
        list.push_back(
            {name + L" - " + e.record.title, id * operands + int(v), active, !on, ((inverted >> v) & 1u) != 0});
    }
}

std::vector<formula_item> out_formula_editor::do_group(unsigned group) const
{
    std::vector<formula_item> list;
    // The case numbers are positions in the list do_groups returns, so the two must keep the same
    // order; an unknown group yields an empty list.
    switch (group) {
    case 0:
        // Discrete inputs are offered by state, the others by all eight set points. Lines offered
        // in a group start without inversion.
        for_each_input(dev_, [&](const input& in) {
            add_channel_items(list, in.full_name(), channel(in).number(),
                              is_dsc_input(in) ? out_formula::STATE_BIT : all_limits, 0);
        });
        break;
    case 1:
        for (unsigned n = 0; n < dev_.calcs().size(); ++n)
            add_channel_items(list, calc_name(dev_.calcs()[n]), channel::as_calc(int(n)).number(), all_limits, 0);
        break;
    case 2:
        for (unsigned n = 0; n < dev_.exts().size(); ++n) {
            const extern_chan& e = dev_.exts()[n];
            add_channel_items(list, e.full_name(), channel::as_extrn(int(n)).number(),
                              is_discrete_extern(e) ? out_formula::STATE_BIT : all_limits, 0);
        }
        break;
    case 3:
        for (unsigned n = 0; n < dev_.outs().size(); ++n)
            add_channel_items(list, dev_.outs()[n].full_name(), channel::as_out(int(n)).number(),
                              out_formula::STATE_BIT, 0);
        break;
    case 4:
        for (unsigned k = 0; k < out_formula::NET_COUNT; ++k)
            list.push_back(net_item(k, false));
        break;
    default: break;
    }
    return list;
}

std::vector<formula_item> out_formula_editor::do_bracket(unsigned) const
{
    std::vector<formula_item> list;
    // Gives a channel's pair of masks, used bits first and inverted bits second; a zero first mask
    // means the formula does not use the channel.
    const auto term = [&](int id) { return formula_.get_chan(0, unsigned(id)); };
    // A term the groups leave out (an analog output's input, typed into the formula) stays.
    for_each_input(
        dev_,
        [&](const input& in) {
            const int id = channel(in).number();
            // For a discrete input the stored mask is replaced by the state bit, so it shows as
            // one line whatever bits are stored.
            if (const auto t = term(id); t.first)
                add_channel_items(list, in.full_name(), id, is_dsc_input(in) ? out_formula::STATE_BIT : t.first,
                                  t.second);
        },
        true);
    for (unsigned n = 0; n < dev_.calcs().size(); ++n)
        if (const auto t = term(channel::as_calc(int(n)).number()); t.first)
            add_channel_items(list, calc_name(dev_.calcs()[n]), channel::as_calc(int(n)).number(), t.first, t.second);
    for (unsigned n = 0; n < dev_.exts().size(); ++n) {
        const extern_chan& e = dev_.exts()[n];
        if (const auto t = term(channel::as_extrn(int(n)).number()); t.first)
            add_channel_items(list, e.full_name(), channel::as_extrn(int(n)).number(),
                              is_discrete_extern(e) ? out_formula::STATE_BIT : t.first, t.second);
    }
    for (unsigned n = 0; n < dev_.outs().size(); ++n)
        if (const auto t = term(channel::as_out(int(n)).number()); t.first)
            add_channel_items(list, dev_.outs()[n].full_name(), channel::as_out(int(n)).number(),
                              out_formula::STATE_BIT, t.second);
    for (unsigned k = 0; k < out_formula::NET_COUNT; ++k)
        if (const auto t = term(channel::as_net(int(k)).number()); t.first)
            list.push_back(net_item(k, t.second != 0));
    return list;
}

void out_formula_editor::do_take(const std::vector<formula_terms>& brackets)
{
    // Everything is cleared first, because the loop below just adds bits: an operand removed in
    // the dialog would otherwise remain.
    for (unsigned id = 0; id < formula_.size(); ++id)
        formula_.set_chan(0, id, 0, 0);
    for (const auto& [v, inverted] : brackets.at(0)) {
        // Division splits the number again: 47 is channel 5 with bit 1 << 2, and 53 is channel 5
        // with bit 1 << 8.
        const int id = v / operands;
        const unsigned bit = 1u << unsigned(v % operands);
        check_id(id);
        // Operands of one channel arrive separately, so the masks gathered so far are read back
        // and extended: 45 and then 47 build 0x05. If an operand is repeated, its last inversion
        // mark holds.
        const auto t = formula_.get_chan(0, unsigned(id));
        formula_.set_chan(0, unsigned(id), std::uint16_t(t.first | bit),
                          std::uint16_t(inverted ? t.second | bit : t.second & ~bit));
    }
}

} // namespace kit
